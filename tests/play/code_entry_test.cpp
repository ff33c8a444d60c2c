// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/code_entry.h"

#include <gtest/gtest.h>

#include <functional>

#include "board_kit.h"
#include "test_kit.h"
#include "trace_kit.h"
#include "view/png.h"

namespace {

// A game on level 10 with known stocks, a samurai and sound off.
struct CodeGame {
  CodeGame() : t(TracingOptions(1234)) {
    t.game->settings.sound = 0;
    GameState& s = t.game->state;
    s.level = 10;
    s.lives = 2;
    s.bombs = 1;
    s.blueKeys = 2;
    s.brownKeys = 3;
    s.diamonds = 4;
    s.diamondsNeeded = 9;
    s.hasWheel = 0;
    s.samuraiX = 30;
    s.samuraiY = 30;
    s.samuraiAlive = 1;
  }
  // The keys are queued before the call because CodeEntry reads them itself and returns only after
  // the carriage return.
  void Enter(const std::string& text) {
    t.Type(text + "\r");
    CodeEntry(*t.game);
  }
  TestGame t;
};

// The fields a code may change, as one comparable record.
struct Fields {
  int level, lives, bombs, blueKeys, brownKeys, diamonds, hasWheel, ghost, immortal, restartLevel,
      previewRun, samuraiAlive;
  // Every field is compared, so a code that also changes something it should not fails its case.
  bool operator==(const Fields&) const = default;
};

// The values are matched to Fields by position and nearly all are plain ints, so a swapped pair
// would still compile. Keep this order the same as the declaration.
Fields Read(const GameState& s) {
  return {s.level,    s.lives, s.bombs,    s.blueKeys,     s.brownKeys,  s.diamonds,
          s.hasWheel, s.ghost, s.immortal, s.restartLevel, s.previewRun, s.samuraiAlive};
}

// GoogleTest finds this through the namespace of Fields and prints named values on a failure
// instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Fields& f) {
  return o << "level " << f.level << " lives " << f.lives << " bombs " << f.bombs << " blue "
           << f.blueKeys << " brown " << f.brownKeys << " diamonds " << f.diamonds << " wheel "
           << f.hasWheel << " ghost " << f.ghost << " immortal " << f.immortal << " restart "
           << f.restartLevel << " preview " << f.previewRun << " samurai " << f.samuraiAlive;
}

// One row of the table: before prepares the game, and change is applied to a copy of its fields to
// form the expectation. Whatever change leaves alone must stay as it was.
struct CodeCase {
  const char* typed;
  std::function<void(GameState&)> before;  // state to start from, beyond CodeGame's
  std::function<void(Fields&)> change;     // what the code changes
};

void Nothing(GameState&) {}
// Diamonds go to 9, which is the diamondsNeeded that CodeGame sets, while the other stocks get
// fixed amounts.
void Stocks(Fields& f) {
  f.lives = 990;
  f.bombs = 1000;
  f.blueKeys = 1000;
  f.brownKeys = 1000;
  f.diamonds = 9;
}

// The codes that switch something appear once for each starting value. The wheel shows the rule
// best: 0 becomes 1, 1 becomes 0, and 2 becomes 1, so it is not a plain flip between zero and
// nonzero.
TEST(CodeEntry, EachCodeDoesItsOwnThing) {
  const CodeCase cases[] = {
      {"QX7 OTTER", Nothing, [](Fields& f) { f.samuraiAlive = 0; }},
      {"QX7 PURPLE CAMEL", Nothing, [](Fields& f) { f.hasWheel = 1; }},
      {"QX7 PURPLE CAMEL", [](GameState& s) { s.hasWheel = 1; }, [](Fields& f) { f.hasWheel = 0; }},
      {"QX7 PURPLE CAMEL", [](GameState& s) { s.hasWheel = 2; }, [](Fields& f) { f.hasWheel = 1; }},
      {"QX7 BRASS LANTERN WALK", Nothing,
       [](Fields& f) {
         f.level = 0;
         f.previewRun = 1;
       }},
      {"QX7 J",
       [](GameState& s) {
         // Both are switched on first, since from CodeGame's own state their clearing could not be
         // seen.
         s.ghost = 1;
         s.immortal = 1;
       },
       [](Fields& f) {
         f.ghost = 0;
         f.immortal = 0;
       }},
      {"QX7 OLD Z BARNS", Nothing,
       [](Fields& f) {
         Stocks(f);
         f.ghost = 1;
         f.immortal = 1;
       }},
      {"QX7 FERN", Nothing,
       [](Fields& f) {
         // CodeGame starts on 10. The level jump test below counts level + 1 as the level set up
         // next, so 8 leads to level 9.
         f.level = 8;
         f.restartLevel = 1;
       }},
      {"QX7 RED WINDOW GLOBE", Nothing, [](Fields& f) { f.ghost = 1; }},
      {"QX7 RED WINDOW GLOBE", [](GameState& s) { s.ghost = 1; }, [](Fields& f) { f.ghost = 0; }},
      {"QX7 CLOCKTOWER", Nothing, [](Fields& f) { f.immortal = 1; }},
      {"QX7 CLOCKTOWER", [](GameState& s) { s.immortal = 1; }, [](Fields& f) { f.immortal = 0; }},
      {"QX7 PINEWOOD", Nothing, Stocks},
      {"QX7 TOUCAN", Nothing, [](Fields& f) { f.restartLevel = 1; }},
      // Small letters are made capitals first.
      {"qx7 Pinewood", Nothing, Stocks},
      {"qx7 toucan", Nothing, [](Fields& f) { f.restartLevel = 1; }},
      // An extra blank, a near miss or nothing changes nothing.
      {" QX7 PINEWOOD", Nothing, [](Fields&) {}},
      {"QX7 PINEWOOD ", Nothing, [](Fields&) {}},
      {"QX7  PINEWOOD", Nothing, [](Fields&) {}},
      {"QX7 TOUCANS", Nothing, [](Fields&) {}},
      {"QX7 LOBSTERS", Nothing, [](Fields&) {}},
      {"", Nothing, [](Fields&) {}},
  };
  for (const CodeCase& c : cases) {
    // A new game for each case, so that no switch or stock carries over into the next.
    CodeGame g;
    c.before(g.t.game->state);
    // Taken after before has run and ahead of the typing, so it holds the exact starting point.
    Fields expected = Read(g.t.game->state);
    c.change(expected);
    g.Enter(c.typed);
    EXPECT_EQ(Read(g.t.game->state), expected) << "typed \"" << c.typed << "\"";
    // The text is kept in capitals whether or not it matched a code.
    EXPECT_EQ(g.t.game->state.codeText, UpperCased(c.typed));
  }
}

// Only two characters count, so "123" is read as 12 and leaves state.level at 11. A leading blank,
// a sign or $ for hexadecimal is accepted, while a stray character, even a trailing blank, makes
// the number 0. From 50 up the result is 1, but zero and negative numbers pass through: "-3"
// leaves state.level at -4.
TEST(CodeEntry, LevelJumpReadsTwoCharactersAsANumber) {
  struct Case {
    const char* after;
    int level;  // the level set up next
  };
  const Case cases[] = {
      {"07", 7},  {"7", 7},   {"49", 49}, {"50", 1}, {"99", 1}, {"123", 12}, {" 7", 7},
      {"+7", 7},  {"$A", 10}, {"$f", 15}, {"ab", 0}, {"7x", 0}, {"7 ", 0},   {"", 0},
      {"-3", -3}, {"1", 1},   {"$", 0},   {"--", 0}, {"00", 0}, {"48", 48},  {"9Z", 0},
  };
  for (const Case& c : cases) {
    CodeGame g;
    g.Enter(std::string("qx7 lobsters ") + c.after);
    const GameState& s = g.t.game->state;
    EXPECT_EQ(s.restartLevel, 1) << c.after;
    EXPECT_EQ(s.level + 1, c.level) << "after \"" << c.after << "\"";
  }
}

TEST(CodeEntry, OtterWithoutSamuraiStillSpeaksAndSounds) {
  CodeGame g;
  g.t.game->settings.sound = 1;
  GameState& s = g.t.game->state;
  // Cell 1000 is far beyond the 64 columns of the board, so the code must cope with a samurai that
  // has no place on it.
  s.samuraiX = s.samuraiY = 1000;
  s.samuraiAlive = 0;
  g.Enter("QX7 OTTER");
  EXPECT_TRUE(Contains(Remarks(*g.t.device), "Spica! Strazce zhebnul! Uz nebude opruzovat!"));
  EXPECT_EQ(CountEvents(*g.t.device, "tone 35"), 1);
}

TEST(CodeEntry, OtterWipesTheSamuraisPicture) {
  CodeGame g;
  // Paint the samurai's cell as the tick would have left it.
  g.t.game->graphics.SetFill(SolidPattern, 13);
  // Cells are 10 pixels wide and high, so the samurai at (30, 30) covers 300 to 309 both ways;
  // (305, 305), checked below, lies well inside.
  g.t.game->graphics.FillBar(300, 300, 309, 309);
  g.Enter("QX7 OTTER");
  EXPECT_EQ(g.t.game->screen.surface.At(305, 305), 0) << "the dead samurai is not left drawn";
}

TEST(CodeEntry, UpperCasedTouchesOnlyLetters) {
  // The characters @, ` and { sit right beside the letter ranges and catch a bound that is off by
  // one; \x80 and \xff are negative where char is signed.
  EXPECT_EQ(UpperCased("az AZ 09 -+$ \x80\xff{}`@"), "AZ AZ 09 -+$ \x80\xff{}`@");
}

// Keeps a copy of the picture each time the program shows one.
class SnapshotDevice : public HeadlessDevice {
 public:
  using HeadlessDevice::HeadlessDevice;
  // The surface is copied because the program goes on drawing into the same screen after the call.
  void Show(const Screen& screen) override { shots.push_back(screen.surface); }
  std::vector<Surface> shots;
};

// Both corners are included, so 200 to 209 by 250 to 259 is 100 pixels.
int CountColour(const Surface& s, int x1, int y1, int x2, int y2, int colour) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += s.At(x, y) == colour;
  }
  return n;
}

TEST(CodeEntry, BoxTitleAndEchoThenWipedAway) {
  TempFolder folder;
  SnapshotDevice device(TracingOptions(1234));
  Game game(device, folder.Path());
  game.graphics.EnterGraphics();
  game.state.level = 5;
  // Row 25 covers pixel rows 250 to 259, which lie under the box, so there is something to restore
  // when it closes.
  for (int x = 0; x < 64; ++x) game.board.Set(x, 25, Tile::Wall);
  device.QueueKeys({RawKey{'a', 0}, RawKey{'b', 0}});
  // Enter is queued apart from the letters so that a picture with both of them echoed is shown
  // before the box closes.
  device.QueueKeys({RawKey{'\r', 0}}, 10);
  CodeEntry(game);
  // This must stop the test, as back() on an empty vector is undefined.
  ASSERT_FALSE(device.shots.empty());
  // The last picture before Enter: the box with its title and the echo.
  const Surface& open = device.shots.back();
  // Written for a person to look at; no check depends on it.
  WritePng(::testing::TempDir() + "code_box.png", open.pixels.data(), Surface::Width,
           Surface::Height);
  EXPECT_EQ(open.At(300, 242), 14) << "outer yellow frame";
  EXPECT_EQ(open.At(300, 243), 12) << "light red frame";
  EXPECT_EQ(open.At(300, 244), 14) << "inner yellow frame";
  EXPECT_EQ(open.At(300, 295), 0) << "black inside";
  EXPECT_GT(CountColour(open, 248, 250, 391, 265, 10), 20) << "the green title";
  // The area is 16 by 16, room for two characters of 8 by 16; the count is a loose minimum, so the
  // exact letter shapes do not matter.
  EXPECT_GT(CountColour(open, 176, 272, 191, 287, 8), 4) << "the echo of \"ab\"";
  EXPECT_EQ(game.graphics.messageShown, "Kdyz svindlovat, tak svindlovat, ale poctive to neni.");
  // Afterwards the board under it is drawn again.
  const Surface& now = game.screen.surface;
  EXPECT_EQ(CountColour(now, 160, 242, 470, 242, 14), 0) << "frame gone";
  EXPECT_EQ(CountColour(now, 176, 272, 191, 287, 8), 0) << "echo gone";
  // This is the cell in column 20 of the wall row; were it left blank, all 100 of its pixels would
  // be black.
  EXPECT_LT(CountColour(now, 200, 250, 209, 259, 0), 100) << "the wall under the box is back";
  EXPECT_EQ(game.state.codeText, "AB");
}

}  // namespace
