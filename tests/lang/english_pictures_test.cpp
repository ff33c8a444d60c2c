// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics screens in English, pixel for pixel: each one equals a
// picture with only the English texts drawn where the Czech ones stand.
#include <gtest/gtest.h>

#include "../front/front_kit.h"
#include "front/save_load.h"
#include "play/game_run.h"
#include "world/translate.h"

namespace {

struct InEnglish {
  InEnglish() { UseLanguage("en"); }
  ~InEnglish() { UseLanguage(kOwnLanguage); }
};

struct Text {
  int x, y, colour, size;
  std::string_view text;
};

// A black picture with these texts on it, drawn as the game draws text.
Surface Drawn(const std::vector<Text>& texts) {
  TestGame t;
  Graphics& g = t.game->graphics;
  EXPECT_EQ(g.EnterGraphics(), 0);
  g.ClearGraphics();
  for (const Text& text : texts) {
    g.SetPenColour(text.colour);
    g.SetFont(0, 0, text.size);
    g.DrawText(text.x, text.y, text.text);
  }
  return t.game->screen.surface;
}

// The pixels of the rectangle that differ between the two pictures.
int Differing(const Surface& a, const Surface& b, int left, int top, int right, int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) n += a.At(x, y) != b.At(x, y);
  }
  return n;
}

int Centred(std::string_view text, int size) {
  return 320 - 4 * size * static_cast<int>(text.size());
}

}  // namespace

TEST(EnglishPictures, TheEndingAfterTheLastLevel) {
  InEnglish english;
  TestGame t;
  ASSERT_EQ(t.game->graphics.EnterGraphics(), 0);
  t.Keys({kEnter});
  RunScreen([&] { ShowGameEnding(*t.game); });
  const Surface expected = Drawn({
      {Centred("T H E   E N D", 2), 150, 14, 2, "T H E   E N D"},
      {Centred("The last level is behind me.", 1), 200, 15, 1, "The last level is behind me."},
      {Centred("The chopper is taking me home.", 1), 220, 15, 1, "The chopper is taking me home."},
      {Centred("Congratulations, agent!", 1), 260, 10, 1, "Congratulations, agent!"},
      {Centred("Press Enter", 1), 330, 7, 1, "Press Enter"},
  });
  EXPECT_EQ(Differing(t.game->screen.surface, expected, 0, 0, 639, 479), 0);
}

TEST(EnglishPictures, TheSaveAndLoadBoxesTitlesAndEmptySlots) {
  InEnglish english;
  for (const bool save : {true, false}) {
    TestGame t;
    ASSERT_EQ(t.game->graphics.EnterGraphics(), 0);
    t.Keys({Ch('x')});
    RunScreen([&] { save ? RunSaveScreen(*t.front) : RunLoadScreen(*t.front); });
    const std::string_view title = save ? "Save" : "Load";
    std::vector<Text> texts = {{323 - 8 * static_cast<int>(title.size()), 153, 10, 2, title}};
    std::vector<std::string> slots;
    for (int i = 0; i < 10; ++i) slots.push_back(std::to_string(i) + ". Empty");
    for (int i = 0; i < 10; ++i) texts.push_back({176, 181 + 16 * i, 15, 1, slots[i]});
    const Surface expected = Drawn(texts);
    // Inside the box's inner frame, where only the texts stand on black.
    EXPECT_EQ(Differing(t.game->screen.surface, expected, 163, 146, 467, 340), 0) << title;
  }
}
