// SPDX-License-Identifier: GPL-2.0-or-later
// The game tick: its order, its key commands, the laid bomb, the wheel and the
// airport, on a small board set up by each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_kit.h"
#include "play/game_tick.h"
#include "play/game_view.h"
#include "test_kit.h"
#include "trace_kit.h"
#include "view/sprites.h"

namespace {

RawKey Extended(uint8_t scanCode) { return RawKey{0, scanCode}; }
RawKey Char(char c) { return RawKey{static_cast<uint8_t>(c), 0}; }

struct Tick : ::testing::Test {
  TestGame t{TracingOptions()};
  Game& g = *t.game;
  GameState& s = g.state;

  void SetUp() override {
    g.graphics.EnterGraphics();
    // A walled field with the player at (10, 10) on level 1.
    for (int x = 0; x < 64; ++x) {
      g.board.Set(x, 1, Tile::Wall);
      g.board.Set(x, 46, Tile::Wall);
    }
    for (int y = 1; y < 47; ++y) {
      g.board.Set(0, y, Tile::Wall);
      g.board.Set(63, y, Tile::Wall);
    }
    s.level = 1;
    s.lives = 2;
    s.playerX = s.prevX = s.backX = s.startX = 10;
    s.playerY = s.prevY = s.backY = s.startY = 10;
    s.tickDelay = 100;
    s.levelText = "Test";
    s.diamondsNeeded = 5;
    s.bombFuse = 3;
    s.samuraiAlive = 0;
    s.samuraiX = s.samuraiY = 1000;
    t.device->ClearTrace();
  }
  // Keys read one per tick, then a long quiet spell.
  void Press(const std::vector<RawKey>& keys) {
    t.Keys(keys);
    Quiet();
  }
  void Quiet() { t.device->QueueKeys({}, 1000000); }
  std::vector<TickResult> Ticks(int n) {
    std::vector<TickResult> out;
    for (int i = 0; i < n; ++i) out.push_back(GameTick(g));
    return out;
  }
  std::vector<std::string> Events() const { return TraceEvents(*t.device); }
  int Count(const std::string& event) const { return CountEvents(*t.device, event); }
  int Find(const std::string& e, int from = 0) const { return FindEvent(*t.device, e, from); }
  bool CellShows(int x, int y, SpriteId id) const { return ::CellShows(g.graphics, x, y, id); }
};

TEST_F(Tick, RunOverAndRestartLeaveBeforeAnythingHappens) {
  s.runOver = 1;
  s.restartLevel = 1;
  EXPECT_EQ(GameTick(g), TickResult::ToMenu);
  s.runOver = 0;
  EXPECT_EQ(GameTick(g), TickResult::ToLevelSetUp);
  EXPECT_TRUE(Events().empty());
}

TEST_F(Tick, QuietTickRedrawsOnlyThePlayersCellsAndWaitsTheDelay) {
  s.prevX = 11;
  Quiet();
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) g.graphics.SetPixel(x, y, 9);
  EXPECT_EQ(GameTick(g), TickResult::Continue);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool drawn = y == 10 && (x == 10 || x == 11);
      if (!drawn) {
        ASSERT_EQ(g.graphics.GetPixel(10 * x + 5, 10 * y + 5), 9) << x << ", " << y;
      }
    }
  EXPECT_TRUE(CellShows(10, 10, SpriteId::Player));
  EXPECT_EQ(g.graphics.GetPixel(115, 105), 0);  // the cell left behind is wiped
  EXPECT_EQ(Count("wait 100"), 1);
  EXPECT_EQ(t.device->NowMs(), 100);
}

TEST_F(Tick, ZeroDelayStillLetsTimePass) {
  s.tickDelay = 0;
  Quiet();
  Ticks(3);
  EXPECT_EQ(t.device->NowMs(), 3);
}

struct DelayCase {
  int16_t start;
  std::vector<RawKey> keys;
  int16_t expected;
};

TEST_F(Tick, HomeAndEndChangeTheDelayWithinOneAndAThousand) {
  const DelayCase cases[] = {
      {100, {Char('O')}, 90},
      {100, {Char('G')}, 110},
      {100, {Extended(79)}, 90},                 // End
      {100, {Extended(71), Extended(71)}, 120},  // Home twice
      {25, {Char('O'), Char('O'), Char('O'), Char('O')}, 1},
      {995, {Char('G'), Char('G')}, 1000},
      {2000, {Char('x')}, 1000},  // any key brings an odd delay into range
      {-5, {Char('x')}, 1},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start));
    s.tickDelay = c.start;
    t.Keys(c.keys);
    int reads = 0;
    for (const RawKey& k : c.keys) reads += k.character == 0 ? 2 : 1;
    for (int i = 0; i < reads; ++i) EXPECT_EQ(GameTick(g), TickResult::Continue);
    EXPECT_EQ(s.tickDelay, c.expected);
  }
}

TEST_F(Tick, MinusAndPlusSwitchTheSound) {
  t.Keys({Char('-')});
  Ticks(1);
  EXPECT_EQ(g.settings.sound, 0);
  t.Keys({Char('+')});
  Ticks(1);
  EXPECT_EQ(g.settings.sound, 1);
}

TEST_F(Tick, F1ShowsTheKeyHelp) {
  t.Keys({Extended(59)});
  Ticks(2);
  EXPECT_EQ(g.graphics.messageShown,
            "Q - Konec, Esc - Harakiry, Sipky - Pohyb, Home - Rychl.-, End - Rychl.+");
}

TEST_F(Tick, QuitEndsTheRunWithNoLivesLeft) {
  const std::vector<std::vector<RawKey>> ways = {{Char('q')}, {Char('Q')}, {Extended(81)}};
  for (const auto& keys : ways) {
    SCOPED_TRACE(keys.size() == 1 && keys[0].character ? "letter" : "Page Down");
    s.runOver = 0;
    s.lives = 2;
    s.immortal = 1;
    t.device->ClearTrace();
    t.Keys(keys);
    TickResult r = GameTick(g);
    if (keys[0].character == 0) {
      EXPECT_EQ(r, TickResult::Continue);  // the 0 of the extended key
      r = GameTick(g);
    }
    EXPECT_EQ(r, TickResult::ToMenu);
    EXPECT_EQ(s.runOver, 1);
    EXPECT_EQ(s.lives, 0);
    EXPECT_EQ(s.immortal, 0);
    EXPECT_EQ(g.graphics.messageShown, "Kdyz konec, tak konec, ale od rozehrany hry se neutika!");
    const int copyright = Find("message " + std::string(kCopyrightLine));
    EXPECT_GE(copyright, 0);
    EXPECT_GT(Find("message Kdyz konec, tak konec, ale od rozehrany hry se neutika!"), copyright);
    EXPECT_EQ(g.console.TextColour(), 15);
    EXPECT_EQ(g.console.Background(), 0);
  }
}

TEST_F(Tick, SpaceLaysABombOnlyWhenOneIsInStockAndNoneTicks) {
  s.bombs = 2;
  s.bombFuse = 10;
  t.Keys({Char(' ')});
  Ticks(1);
  EXPECT_EQ(s.bombTicking, 1);
  EXPECT_EQ(s.bombs, 1);
  EXPECT_EQ(s.bombX, 10);
  EXPECT_EQ(s.bombY, 10);
  EXPECT_EQ(s.bombCountdown, 10);
  EXPECT_EQ(g.graphics.messageShown, "Rychle pryc! Za chvili to bouchne!");

  // A second space while it ticks changes nothing but the countdown.
  s.playerX = 12;
  g.graphics.messageShown.clear();
  t.Keys({Char(' ')});
  Ticks(1);
  EXPECT_EQ(s.bombs, 1);
  EXPECT_EQ(s.bombX, 10);
  EXPECT_EQ(s.bombCountdown, 9);
  EXPECT_NE(g.graphics.messageShown, "Rychle pryc! Za chvili to bouchne!");

  // With no bombs in stock a space does nothing either.
  s.bombTicking = 0;
  s.bombs = 0;
  t.Keys({Char(' ')});
  Ticks(1);
  EXPECT_EQ(s.bombTicking, 0);
  EXPECT_EQ(s.bombs, 0);
}

TEST_F(Tick, LaidBombCountsDownDrawnOverItsCellThenExplodes) {
  s.bombs = 1;
  s.bombFuse = 2;
  s.tickDelay = 120;
  g.board.Set(10, 10, Tile::Airport);  // the cell keeps its tile under the bomb
  s.diamondsNeeded = 99;
  t.Keys({Char(' ')});
  Quiet();
  Ticks(1);  // lays the bomb
  s.playerX = s.prevX = 12;
  t.device->ClearTrace();
  Ticks(1);  // countdown 1
  EXPECT_EQ(s.bombCountdown, 1);
  EXPECT_TRUE(CellShows(10, 10, SpriteId::TickingBomb));
  EXPECT_EQ(g.board.Get(10, 10), Tile::Airport);
  EXPECT_EQ(Events().front(), "tone 15");
  EXPECT_GT(Find("silence"), Find("tone 115"));  // the fuse is silenced by the tick's end
  EXPECT_EQ(t.device->SoundingHz(), 0);

  t.device->ClearTrace();
  Ticks(1);  // countdown 0: the fuse sweep, then the blast
  EXPECT_EQ(s.bombCountdown, 0);
  EXPECT_EQ(s.bombTicking, 0);
  const int lastFuseTone = Find("tone 16", Find("tone 115"));
  ASSERT_GE(lastFuseTone, 0);
  const int blast = Find("tone 50", lastFuseTone);  // the explosion's bang
  EXPECT_GT(blast, lastFuseTone);
  EXPECT_LT(blast, Find("wait 120"));  // the tick's own wait comes later
}

TEST_F(Tick, LaidBombStaysInSightAfterThePlayerStepsOffIt) {
  // The cell the player left is wiped every tick; a bomb lying there is
  // painted again so that it does not vanish from the screen.
  s.bombTicking = 1;
  s.bombCountdown = 5;
  s.bombX = 10;
  s.bombY = 10;
  s.playerX = 11;  // prevX stays on the bomb's cell
  Quiet();
  Ticks(1);
  EXPECT_TRUE(CellShows(10, 10, SpriteId::TickingBomb));
  EXPECT_TRUE(CellShows(11, 10, SpriteId::Player));
  // On the player's own cell the player is painted over it.
  s.playerX = 10;
  Ticks(1);
  EXPECT_TRUE(CellShows(10, 10, SpriteId::Player));
}

TEST_F(Tick, WheelTurnsTwoTicksAfterAnArrowAndStopsOnASpace) {
  s.hasWheel = 1;
  t.Keys({Extended(77)});  // Right, read over the first two ticks
  // A space during the fifth tick's wait, counted from the scan code's read.
  t.device->QueueKeys({Char(' ')}, 250);
  Quiet();
  std::vector<int> xs;
  for (int i = 0; i < 7; ++i) {
    GameTick(g);
    xs.push_back(s.playerX);
  }
  EXPECT_EQ(xs, (std::vector<int>{10, 10, 11, 12, 13, 13, 13}));
  EXPECT_EQ(s.prevX, 13);
  EXPECT_TRUE(CellShows(13, 10, SpriteId::Player));
  EXPECT_FALSE(CellShows(12, 10, SpriteId::Player));
  EXPECT_EQ(s.bombTicking, 0);
}

TEST_F(Tick, WheelRollsOntoAWallOnlyThroughTheRules) {
  // Rolling left into the wall at column 0: the rules refuse the move.
  s.hasWheel = 1;
  s.playerX = s.prevX = 2;
  s.lastKey = Key::Left;
  Quiet();
  Ticks(3);
  EXPECT_GE(s.playerX, 1);
  EXPECT_FALSE(CellShows(0, 10, SpriteId::Player));
}

struct EdgeCase {
  int16_t x, y;
  uint8_t key;
  int16_t endX, endY;  // after four ticks
};

TEST_F(Tick, WheelStopsAtAnOpenEdgeOfTheBoard) {
  // No frame of walls: the roll must end on the board's last cell, as a step does.
  const EdgeCase cases[] = {
      {1, 20, Key::Left, 0, 20},
      {64, 20, Key::Right, 65, 20},
      {20, 1, Key::Up, 20, 0},
      {20, 46, Key::Down, 20, 48},  // the hidden row 48 is still on the board
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + " " + char(c.key));
    g.board.Clear();
    s.hasWheel = 1;
    s.playerX = s.prevX = s.backX = c.x;
    s.playerY = s.prevY = s.backY = c.y;
    s.lastKey = c.key;
    Quiet();
    Ticks(4);
    EXPECT_EQ(s.playerX, c.endX);
    EXPECT_EQ(s.playerY, c.endY);
    EXPECT_EQ(s.lastKey, c.key);  // still rolling, held by the edge
  }
}

TEST_F(Tick, SamuraiStepsBeforeTheWheelPushesAStoneBesideIt) {
  // The samurai goes from (20, 20) up-right to (21, 19) and bounces there on
  // the cells as they are; the stone the rolling player pushes onto (22, 19)
  // comes later in the tick and cannot turn it yet.
  s.samuraiAlive = 1;
  s.samuraiX = s.samuraiPrevX = s.samuraiStartX = 20;
  s.samuraiY = s.samuraiPrevY = s.samuraiStartY = 20;
  s.hasWheel = 1;
  s.playerX = s.prevX = 24;
  s.playerY = s.prevY = 19;
  s.lastKey = Key::Left;
  g.board.Set(23, 19, Tile::Stone);
  Quiet();
  Ticks(1);
  EXPECT_EQ(s.samuraiX, 21);
  EXPECT_EQ(s.samuraiY, 19);
  EXPECT_EQ(g.board.Get(22, 19), Tile::Stone);
  EXPECT_EQ(s.playerX, 23);
  EXPECT_EQ(s.samuraiNE, 1);
  EXPECT_EQ(s.samuraiNW, 0);
}

TEST_F(Tick, PlayerIsDrawnAfterTheSamuraisStep) {
  // The samurai leaves (10, 10) as the player rolls onto it from the left: the
  // samurai's wipe of its old cell comes first, so the player stays visible.
  s.hasWheel = 1;
  s.immortal = 1;
  s.playerX = s.prevX = 9;
  s.lastKey = Key::Right;
  s.samuraiAlive = 1;
  s.samuraiX = s.samuraiPrevX = s.samuraiStartX = 10;
  s.samuraiY = s.samuraiPrevY = s.samuraiStartY = 10;
  Quiet();
  Ticks(1);
  EXPECT_EQ(s.playerX, 10);
  EXPECT_TRUE(CellShows(10, 10, SpriteId::Player));
  if (s.samuraiX != 10 || s.samuraiY != 10) {
    EXPECT_TRUE(CellShows(s.samuraiX, s.samuraiY, SpriteId::Samurai));
  }
}

TEST_F(Tick, AirportWithEnoughDiamondsFliesAwayBeforeTheWait) {
  g.board.Set(10, 10, Tile::Airport);
  s.diamonds = 5;
  Quiet();
  EXPECT_EQ(GameTick(g), TickResult::ToLevelSetUp);
  EXPECT_EQ(Count("wait 100"), 0);
  EXPECT_EQ(Count("tone 30"), 65);
  EXPECT_EQ(g.graphics.messageShown,
            "Slava! Sebral vsechny diamanty a jsem na letisti. Za chvili je tady vrtulnik.");
}

TEST_F(Tick, AirportWithTooFewDiamondsKeepsTheLevelGoing) {
  g.board.Set(10, 10, Tile::Airport);
  s.diamonds = 4;
  Quiet();
  EXPECT_EQ(GameTick(g), TickResult::Continue);
  EXPECT_EQ(Count("wait 100"), 1);
  EXPECT_EQ(Count("tone 30"), 0);
}

TEST_F(Tick, Level50AirportWaitsForTheSatansDefeat) {
  s.level = 50;
  g.settings.flights = 0;  // the flight from hell is shown anyway
  g.board.Set(10, 10, Tile::Airport);
  s.diamonds = 5;
  Quiet();
  EXPECT_EQ(GameTick(g), TickResult::Continue);
  g.board.Set(28, 16, Tile::SatanDefeated);
  EXPECT_EQ(GameTick(g), TickResult::ToLevelSetUp);
  EXPECT_EQ(Count("tone 30"), 65);
}

struct TriggerCase {
  int16_t x, y;
  uint8_t key;
  int16_t samuraiX, samuraiY;
};

TEST_F(Tick, Level50TriggerCellsCallTheSamurai) {
  const TriggerCase cases[] = {
      {28, 36, 'P', 1, 45},  {28, 38, 'H', 30, 45}, {53, 45, 'M', 38, 32},
      {54, 14, 'K', 1, 3},   {54, 14, 'M', 20, 20},  // the wrong key leaves it where it was
      {28, 37, 'P', 20, 20},                         // and so does another cell
  };
  s.level = 50;
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + " " + char(c.key));
    g.board.Clear();
    s.playerX = s.prevX = s.backX = c.x;
    s.playerY = s.prevY = s.backY = c.y;
    s.samuraiAlive = 0;
    s.samuraiX = s.samuraiY = 20;
    s.samuraiNE = 0;
    s.samuraiSW = 1;
    g.graphics.SetPixel(205, 205, 9);
    t.Keys({RawKey{c.key, 0}});
    Ticks(1);
    EXPECT_EQ(s.samuraiX, c.samuraiX);
    EXPECT_EQ(s.samuraiY, c.samuraiY);
    EXPECT_EQ(s.samuraiAlive, 0);
    EXPECT_EQ(s.samuraiSW, 1);
    if (c.samuraiX != 20) {
      EXPECT_EQ(g.graphics.GetPixel(205, 205), 0);  // old cell redrawn
    }
  }
}

struct CodeKeyCase {
  int16_t level;
  std::vector<RawKey> keys;
  bool opens;
};

TEST_F(Tick, CAndF9OpenTheCodeBoxExceptInHell) {
  const CodeKeyCase cases[] = {
      {1, {Char('C')}, true},   {1, {Char('c')}, true},      {1, {Extended(67)}, true},  // F9
      {50, {Char('c')}, false}, {50, {Extended(67)}, false},
  };
  for (const CodeKeyCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    s.level = c.level;
    t.device->ClearTrace();
    t.Keys(c.keys);
    t.Keys({RawKey{13, 0}});  // ends the code line, or is read by a tick
    Ticks(c.keys[0].character == 0 ? 2 : 1);
    EXPECT_EQ(Count("message Kdyz svindlovat, tak svindlovat, ale poctive to neni."),
              c.opens ? 1 : 0);
    if (!c.opens) Ticks(1);  // the Enter, left for the next tick
    EXPECT_EQ(s.codeText, "");
  }
}

TEST_F(Tick, PreviewStepsOnAtEachEnterAndEndsAtTheFiftieth) {
  s.previewRun = 1;
  s.previewCount = 48;
  t.Keys({RawKey{13, 0}});
  t.device->QueueKeys({RawKey{13, 0}}, 150);  // after the first tick's wait
  EXPECT_EQ(GameTick(g), TickResult::Continue);
  EXPECT_EQ(s.previewCount, 49);
  EXPECT_EQ(s.restartLevel, 1);
  EXPECT_EQ(GameTick(g), TickResult::ToLevelSetUp);
  s.restartLevel = 0;
  EXPECT_EQ(GameTick(g), TickResult::ToMenu);
  EXPECT_EQ(s.previewCount, 50);
  EXPECT_EQ(s.previewRun, 0);
}

TEST_F(Tick, TickLoopRunsUntilALeavingCause) {
  Press({Char('x'), Char('y'), Char('q')});
  EXPECT_EQ(RunTickLoop(g), TickResult::ToMenu);
  EXPECT_EQ(s.lastKey, 'q');
  EXPECT_EQ(Count("wait 100"), 3);
}

TEST_F(Tick, CodeTextIsClearedAfterEveryKey) {
  s.codeText = "ABC";
  t.Keys({Char('x')});
  Ticks(1);
  EXPECT_EQ(s.codeText, "");
}

}  // namespace

// Whole runs of vant02-headless on a small level file written by the test.
namespace {

struct Run : ::testing::Test {
  TempFolder dir;

  void SetUp() override {
    LevelBlock first;
    first.map = {std::string(64, '2')};
    for (int y = 1; y < 47; ++y) first.map.push_back("2" + std::string(62, ' ') + "2");
    first.map.push_back(std::string(64, '2'));
    first.map[5] = "2   4 5 6" + std::string(54, ' ') + "2";
    first.diamondsNeeded = 1;
    first.tickDelay = 50;  // 100 ms at the default 66 MHz
    first.bombs = 3;
    first.text = "Prvni uroven";
    first.bombFuse = 6;  // long enough to reach the airport
    LevelBlock second = first;
    second.text = "Druha uroven";
    dir.Write("KVOL2.DAT", LevelFileText({first, second}));
  }
  static int Count(const std::string& trace, const std::string& event) {
    int n = 0;
    size_t at = 0;
    while ((at = trace.find(" " + event + "\n", at)) != std::string::npos) {
      ++n;
      ++at;
    }
    return n;
  }
};

TEST_F(Run, NewGameLandsCollectsLaysABombAndFliesToLevelTwo) {
  // Enter starts a new game; the arrival takes 49 steps of 90 ms.
  const HeadlessRun run =
      RunHeadless(dir.Path(), "Enter wait:5000 Right Right Space Right Right wait:200");
  EXPECT_EQ(run.Field("ended"), "script");
  EXPECT_EQ(run.Field("level"), "2");
  EXPECT_EQ(run.Field("lives"), "2");
  EXPECT_EQ(run.Field("levelText"), "Druha uroven");
  EXPECT_EQ(run.Field("bombs"), "3");  // every level starts with its own stock
  const std::string& trace = run.trace;
  const size_t landing = trace.find(" message Tak do akce!\n");
  const size_t diamond = trace.find(" message Hura! Sezral jsem diamant cislo 1!\n");
  const size_t bomb = trace.find(" message Rychle pryc! Za chvili to bouchne!\n");
  const size_t away = trace.find(
      " message Slava! Sebral vsechny diamanty a jsem na letisti. Za chvili je tady vrtulnik.\n");
  const size_t next = trace.find(" message Druha uroven\n");
  ASSERT_NE(landing, std::string::npos);
  ASSERT_NE(diamond, std::string::npos);
  ASSERT_NE(bomb, std::string::npos);
  ASSERT_NE(away, std::string::npos);
  ASSERT_NE(next, std::string::npos);
  EXPECT_LT(landing, diamond);
  EXPECT_LT(diamond, bomb);
  EXPECT_LT(bomb, away);
  EXPECT_LT(away, next);
  // The level's 50 ms a tick, doubled at the default 66 MHz.
  EXPECT_GT(Count(trace, "wait 100"), 4);
}

TEST_F(Run, QuitAndPageDownEndTheRunWithNoLivesLeft) {
  for (const char* quit : {"\"q\"", "PgDn"}) {
    SCOPED_TRACE(quit);
    const HeadlessRun run = RunHeadless(dir.Path(), std::string("Enter wait:5000 ") + quit);
    EXPECT_EQ(run.Field("lives"), "0");
    EXPECT_EQ(run.Field("runOver"), "1");
    EXPECT_EQ(run.Field("mode"), "text");  // back at the main menu
    EXPECT_NE(run.trace.find(" message Kdyz konec, tak konec, ale od rozehrany hry se neutika!\n"),
              std::string::npos);
  }
}

}  // namespace
