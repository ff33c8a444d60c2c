// SPDX-License-Identifier: GPL-2.0-or-later
// The message line, the status bar and the bomb countdown field.
#include <gtest/gtest.h>

#include <string>

#include "board_kit.h"
#include "play/game_view.h"
#include "test_kit.h"
#include "trace_kit.h"
#include "view/sprites.h"

namespace {

// Compares the text strips at the top and bottom of the screen with the same text drawn alone on a
// second game's surface. A test calls ShowMessage, ShowCountMessage, DrawStatusBar or
// ShowBombCountdown on g, and ShowsText then repeats the expected text on ref and compares one
// rectangle. PaintAll lays a marker colour beforehand where a test must prove that pixels were
// left alone. The trace is emptied after graphics mode is entered, so Events lists only what the
// calls themselves produced.
struct Strips : ::testing::Test {
  TestGame t{TracingOptions()};
  Game& g = *t.game;
  // A second screen on which the expected texts are drawn alone.
  TestGame ref;

  void SetUp() override {
    g.graphics.EnterGraphics();
    ref.game->graphics.EnterGraphics();
    g.state.level = 1;
    t.device->ClearTrace();
  }
  int Pixel(int x, int y) const { return g.graphics.GetPixel(x, y); }
  // True when every pixel of the rectangle has the colour.
  bool Plain(int x1, int y1, int x2, int y2, int colour) const {
    return PlainRect(g.graphics, x1, y1, x2, y2, colour);
  }
  // "" when the rectangle shows text drawn at (x, y) in pen on background, else
  // the first differing pixel.
  std::string ShowsText(int x1, int y1, int x2, int y2, int x, int y, const std::string& text,
                        int pen, int background) {
    Graphics& r = ref.game->graphics;
    r.SetFill(SolidPattern, background);
    // Covers the whole reference screen, which wipes the text of the previous comparison.
    r.FillBar(0, 0, 639, 479);
    r.SetPenColour(pen);
    r.SetFont(0, 0, 1);
    r.DrawText(x, y, text);
    // Only this rectangle is compared, so it has to reach beyond the text if stray pixels beside
    // it are to be found.
    for (int py = y1; py <= y2; ++py)
      for (int px = x1; px <= x2; ++px)
        if (Pixel(px, py) != r.GetPixel(px, py)) {
          return "pixel (" + std::to_string(px) + ", " + std::to_string(py) + ") is " +
                 std::to_string(Pixel(px, py)) + ", not " + std::to_string(r.GetPixel(px, py));
        }
    return "";
  }
  std::string Shows(int px, int py, SpriteId id) const {
    return SpriteMismatch(g.graphics, px, py, SpriteFor(id));
  }
  void PaintAll(int colour) {
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) g.graphics.SetPixel(x, y, colour);
  }
  std::vector<std::string> Events() const { return TraceEvents(*t.device); }
};

TEST_F(Strips, MessageIsCentredBlackOnACyanStrip) {
  PaintAll(9);
  const std::string text = "Tam je vysoka zed! Tu neprelezu ani za boha! Kdybych tak mel bombu.";
  ShowMessage(g, text);
  // A character is 8 pixels wide, so half the text is 4 per character: 67 characters start at 320
  // - 268 = 52.
  EXPECT_EQ(ShowsText(0, 0, 639, 9, 320 - 4 * static_cast<int>(text.size()), 1, text, 0, 3), "");
  EXPECT_TRUE(Plain(0, 10, 639, 10, 9));  // row 1 of the board is untouched
  EXPECT_EQ(g.graphics.messageShown, text);
  EXPECT_EQ(Events().back(), "message " + text);
}

TEST_F(Strips, EmptyTextGivesAPlainStripAndEightyCharactersFillIt) {
  ShowMessage(g, "");
  EXPECT_TRUE(Plain(0, 0, 639, 9, 3));
  // 80 characters of 8 pixels are exactly the 640 of the strip, so centring gives x = 0.
  const std::string eighty(80, 'W');
  ShowMessage(g, eighty);
  EXPECT_EQ(ShowsText(0, 0, 639, 9, 0, 1, eighty, 0, 3), "");
  EXPECT_NE(Pixel(1, 4), 3);  // the first W starts at the left edge
}

TEST_F(Strips, OverlongTextIsCutAt255Characters) {
  std::string text(300, 'x');
  // Index 254 is the 255th character, the last one kept; a cut one place too early would lose the
  // A.
  text[254] = 'A';
  ShowMessage(g, text);
  EXPECT_EQ(g.graphics.messageShown, std::string(254, 'x') + "A");
}

TEST_F(Strips, Level50MessageIsYellowOnRedButCountMessageStaysCyan) {
  g.state.level = 50;
  ShowMessage(g, "Pekla");
  EXPECT_EQ(ShowsText(0, 0, 639, 9, 300, 1, "Pekla", 14, 4), "");
  // Still on level 50: the count message does not take the level's colours.
  ShowCountMessage(g, "Hura! Sezral jsem diamant cislo ", 7, 1, "!");
  const std::string text = "Hura! Sezral jsem diamant cislo 7!";
  EXPECT_EQ(ShowsText(0, 0, 639, 9, 320 - 4 * static_cast<int>(text.size()), 1, text, 0, 3), "");
  EXPECT_EQ(g.graphics.messageShown, text);
}

TEST_F(Strips, RemarksOffPaintNothing) {
  PaintAll(9);
  g.settings.remarks = 0;
  ShowMessage(g, "Nic");
  // The 0 after the number is the message's own flag, and it suppresses both the strip and the
  // trace event.
  ShowCountMessage(g, "A je to! ", 3, 0, " diamantu.");
  EXPECT_TRUE(Plain(0, 0, 639, 9, 9));
  EXPECT_EQ(g.graphics.messageShown, "");
  EXPECT_TRUE(Events().empty());
  // The count message obeys its own flag, not the setting.
  ShowCountMessage(g, "A je to! ", -3, 1, " diamantu.");
  // The remarks setting is still 0 here, so the flag alone let this through. A negative number
  // keeps its sign.
  EXPECT_EQ(g.graphics.messageShown, "A je to! -3 diamantu.");
}

// The second number in the text is needed minus diamonds and is not held at zero: 4 - 7 gives -3,
// which follows the fixed dash as "- -3".
struct BarCase {
  int16_t diamonds, needed;
  const char* text;
};

TEST_F(Strips, StatusBarShowsTheDiamondsAndHowManyAreMissing) {
  const BarCase cases[] = {
      {0, 12, "- 0  zbyva - 12"},
      {5, 5, "- 5  zbyva - 0"},
      {7, 4, "- 7  zbyva - -3"},
      {-2, 0, "- -2  zbyva - 2"},
      {-30000, 30000, "- -30000  zbyva - 60000"},  // worked out without 16-bit wrap
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.text);
    DrawStatusBar(g, 0, 0, 0, c.diamonds, 0, 0, c.needed, 0);
    // The longest text has 23 characters and would reach x = 276, but the bomb sprite begins at
    // 270, so the comparison stops at 269.
    EXPECT_EQ(ShowsText(93, 470, 269, 479, 93, 471, c.text, 15, 0), "");
  }
}

TEST_F(Strips, StatusBarShowsEveryStockBesideItsSprite) {
  PaintAll(9);
  // The first five values run from right to left on the bar: brown keys, blue keys, bombs,
  // diamonds, lives. They all differ, so two swapped values would show.
  DrawStatusBar(g, 12, -1, 3, 0, 2, 0, 0, 0);
  EXPECT_EQ(Shows(23, 470, SpriteId::Player), "");
  EXPECT_EQ(Shows(80, 470, SpriteId::Diamond), "");
  EXPECT_EQ(Shows(270, 470, SpriteId::Bomb), "");
  EXPECT_EQ(Shows(348, 470, SpriteId::BlueKey), "");
  EXPECT_EQ(Shows(415, 470, SpriteId::BrownKey), "");
  EXPECT_EQ(ShowsText(33, 470, 79, 479, 35, 471, "- 2", 15, 0), "");
  EXPECT_EQ(ShowsText(281, 470, 347, 479, 283, 471, "- 3", 15, 0), "");
  EXPECT_EQ(ShowsText(359, 470, 414, 479, 361, 471, "- -1", 15, 0), "");
  EXPECT_EQ(ShowsText(426, 470, 475, 479, 428, 471, "- 12", 15, 0), "");
  // No pill and no wheel: the first 22 pixels are black; x = 0 and the
  // countdown field from x = 476 are not touched, nor is row 469.
  EXPECT_TRUE(Plain(1, 470, 22, 479, 0));
  EXPECT_TRUE(Plain(0, 470, 0, 479, 9));
  EXPECT_TRUE(Plain(476, 470, 639, 479, 9));
  EXPECT_TRUE(Plain(0, 469, 639, 469, 9));
}

TEST_F(Strips, StatusBarShowsThePillAndTheWheelOnlyWhenTheyApply) {
  DrawStatusBar(g, 0, 0, 0, 0, 0, 1, 0, 1);
  EXPECT_EQ(Shows(1, 470, SpriteId::ImmortalityPill), "");
  EXPECT_EQ(Shows(12, 470, SpriteId::Wheel), "");
  // Any value but 1 shows neither.
  DrawStatusBar(g, 0, 0, 0, 0, 0, 2, 0, 2);
  EXPECT_TRUE(Plain(1, 470, 22, 479, 0));
}

TEST_F(Strips, StatusBarFromTheStateTakesTheLow16BitsOfTheWideStocks) {
  // 65536 is one full turn of 16 bits, so only the 4 remains.
  g.state.brownKeys = 65536 + 4;
  g.state.blueKeys = 70000;  // low 16 bits: 4464
  g.state.lives = -1;
  DrawStatusBar(g);
  EXPECT_EQ(ShowsText(426, 470, 475, 479, 428, 471, "- 4", 15, 0), "");
  EXPECT_EQ(ShowsText(359, 470, 414, 479, 361, 471, "- 4464", 15, 0), "");
  EXPECT_EQ(ShowsText(33, 470, 79, 479, 35, 471, "- -1", 15, 0), "");
}

TEST_F(Strips, CountdownShowsTheNumberAndSweepsTheFuseWithoutSilence) {
  g.settings.sound = 0;  // the fuse sounds whatever the setting
  PaintAll(9);
  ShowBombCountdown(g, 0);
  EXPECT_EQ(ShowsText(615, 470, 639, 479, 615, 471, "0", 15, 0), "");
  EXPECT_TRUE(Plain(476, 470, 614, 479, 9));
  std::vector<std::string> expected;
  // 101 tones up and 101 down, with 115 sounded twice at the turn.
  for (int hz = 15; hz <= 115; ++hz) expected.push_back("tone " + std::to_string(hz));
  for (int hz = 115; hz >= 15; --hz) expected.push_back("tone " + std::to_string(hz));
  EXPECT_EQ(Events(), expected);
  // The sweep leaves a tone sounding; after the last request, for 15, the device reports 19.
  EXPECT_EQ(t.device->SoundingHz(), 19);
}

TEST_F(Strips, PlayScreenStripsMatchTheirReferencePicture) {
  g.state.level = 1;
  // The wall lies in row 0, under the message strip. The message has to be drawn after it, or the
  // wall would cut into the strip.
  g.board.Set(3, 0, Tile::Wall);
  DrawCell(g, 3, 0);
  ShowMessage(g, "Hups! Posunul jsem kamen. Snad jsem si tim neucpal nejaky dulezity vchod!");
  DrawStatusBar(g, 1, 2, 3, 4, 2, 1, 10, 1);
  g.graphics.SetPenColour(15);
  // ShowBombCountdown paints only from x = 615, so the label is drawn separately; its 17
  // characters end at x = 611.
  g.graphics.DrawText(476, 471, "Cas do vybuchu T-");
  ShowBombCountdown(g, 17);
  EXPECT_EQ(CompareWithReference(g.screen.surface, "strips"), "");
}

}  // namespace
