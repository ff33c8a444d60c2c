// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/samurai.h"

#include <gtest/gtest.h>

#include "board_kit.h"
#include "test_kit.h"
#include "trace_kit.h"

namespace {

// Checks the samurai that crosses the board diagonally: how it bounces off obstacles, when it
// costs a life and how it is removed. The bounce table lays a sketch around it, makes one
// SamuraiStep and compares heading, position and previous position. The threat tests make no step:
// they call WardTest and PlayerTest directly on a samurai placed by hand, then look at lives,
// restart flag, level and remarks. The game state keeps the heading in four flags, which the
// helpers here turn into one Dir value and back.
enum class Dir { NE, SE, SW, NW };

// Writes all four flags, so setting a new heading also clears the old one.
void SetDir(GameState& s, Dir d) {
  s.samuraiNE = d == Dir::NE;
  s.samuraiSE = d == Dir::SE;
  s.samuraiSW = d == Dir::SW;
  s.samuraiNW = d == Dir::NW;
}

// The check does not end the test: with no flag set it reports a failure and still returns NW, and
// with several set the first in the order NE, SE, SW wins.
Dir GetDir(const GameState& s) {
  EXPECT_EQ(s.samuraiNE + s.samuraiSE + s.samuraiSW + s.samuraiNW, 1) << "exactly one flag";
  if (s.samuraiNE) return Dir::NE;
  if (s.samuraiSE) return Dir::SE;
  if (s.samuraiSW) return Dir::SW;
  return Dir::NW;
}

const char* Name(Dir d) {
  switch (d) {
    case Dir::NE:
      return "NE";
    case Dir::SE:
      return "SE";
    case Dir::SW:
      return "SW";
    default:
      return "NW";
  }
}

// Leaves samuraiPrevX and samuraiPrevY alone, so the step test can tell that SamuraiStep itself
// recorded the cell it left.
void PlaceSamurai(Game& game, int x, int y, Dir d) {
  game.state.samuraiX = static_cast<int16_t>(x);
  game.state.samuraiY = static_cast<int16_t>(y);
  game.state.samuraiAlive = 1;
  SetDir(game.state, d);
}

// The samurai stands at the centre "s" of a 5 x 5 sketch laid at (8, 8).
struct StepCase {
  const char* name;
  // Row 2, column 2 falls on (10, 10); columns add to x and rows to y, so row 0, column 3 is (11,
  // 8).
  std::vector<std::string> sketch;
  Dir from;
  // The heading after the whole step, including a bounce made on arrival. In the "second bounce"
  // case the samurai moves NE to (11, 9), finds the wall at (11, 8) above it and ends with SE,
  // while dx and dy are still 1 and -1.
  Dir to;
  int dx, dy;  // where it stands after the step, relative to its start
};

class SamuraiStepRules : public ::testing::TestWithParam<StepCase> {};

TEST_P(SamuraiStepRules, BouncesThenSteps) {
  const StepCase& c = GetParam();
  TestGame t;
  // The parameter is const, so the marker s, which is no tile here, is blanked out in a copy.
  std::vector<std::string> rows = c.sketch;
  for (auto& r : rows) {
    for (char& ch : r) {
      if (ch == 's') ch = ' ';
    }
  }
  Sketch(*t.game, 8, 8, rows);
  PlaceSamurai(*t.game, 10, 10, c.from);
  SamuraiStep(*t.game);
  const GameState& s = t.game->state;
  EXPECT_STREQ(Name(GetDir(s)), Name(c.to)) << c.name;
  EXPECT_EQ(s.samuraiX, 10 + c.dx) << c.name;
  EXPECT_EQ(s.samuraiY, 10 + c.dy) << c.name;
  EXPECT_EQ(s.samuraiPrevX, 10);
  EXPECT_EQ(s.samuraiPrevY, 10);
}

// "2" is a wall; each bounce's case has the one obstacle that makes it.
INSTANTIATE_TEST_SUITE_P(
    Table, SamuraiStepRules,
    ::testing::Values(
        StepCase{"free NE", {"     ", "     ", "  s  ", "     ", "     "}, Dir::NE, Dir::NE, 1, -1},
        StepCase{"NE below a wall",
                 {"     ", "  2  ", "  s  ", "     ", "     "},
                 Dir::NE,
                 Dir::SE,
                 1,
                 1},
        StepCase{"NW below a wall",
                 {"     ", "  2  ", "  s  ", "     ", "     "},
                 Dir::NW,
                 Dir::SW,
                 -1,
                 1},
        StepCase{"SE above a wall",
                 {"     ", "     ", "  s  ", "  2  ", "     "},
                 Dir::SE,
                 Dir::NE,
                 1,
                 -1},
        StepCase{"SW above a wall",
                 {"     ", "     ", "  s  ", "  2  ", "     "},
                 Dir::SW,
                 Dir::NW,
                 -1,
                 -1},
        StepCase{"NE left of a wall",
                 {"     ", "     ", "  s2 ", "     ", "     "},
                 Dir::NE,
                 Dir::NW,
                 -1,
                 -1},
        StepCase{"NW right of a wall",
                 {"     ", "     ", " 2s  ", "     ", "     "},
                 Dir::NW,
                 Dir::NE,
                 1,
                 -1},
        StepCase{"SE left of a wall",
                 {"     ", "     ", "  s2 ", "     ", "     "},
                 Dir::SE,
                 Dir::SW,
                 -1,
                 1},
        StepCase{"SW right of a wall",
                 {"     ", "     ", " 2s  ", "     ", "     "},
                 Dir::SW,
                 Dir::SE,
                 1,
                 1},
        // The wall above turns it down-right, the wall beside then down-left.
        StepCase{"corner", {"     ", "  2  ", "  s2 ", "     ", "     "}, Dir::NE, Dir::SW, -1, 1},
        // The wall on the right turns it up-left, the one on the left back up-right:
        // it climbs into the wall.
        StepCase{"one-wide corridor",
                 {" 2 2 ", " 2 2 ", " 2s2 ", " 2 2 ", " 2 2 "},
                 Dir::NE,
                 Dir::NE,
                 1,
                 -1},
        // The wall above turns it down, the wall below back up.
        StepCase{"walls above and below",
                 {"     ", "  2  ", "  s  ", "  2  ", "     "},
                 Dir::NE,
                 Dir::NE,
                 1,
                 -1},
        // The diagonal cell is never tested: it steps onto the stone.
        StepCase{"diagonal obstacle",
                 {"     ", "   K ", "  s  ", "     ", "     "},
                 Dir::NE,
                 Dir::NE,
                 1,
                 -1},
        // Walkable tiles do not bounce: diamond, ward, key, detonator.
        StepCase{"pass-through tiles",
                 {"     ", "  5  ", " /sB ", "  T  ", "     "},
                 Dir::NE,
                 Dir::NE,
                 1,
                 -1},
        // A trigger's value 333 is 77 in its low byte: no obstacle.
        StepCase{"satan trigger",
                 {"     ", "  ;  ", "  s  ", "     ", "     "},
                 Dir::NE,
                 Dir::NE,
                 1,
                 -1},
        // The bounce after the move: it arrives under a wall and turns down-right.
        StepCase{"second bounce",
                 {"   2 ", "     ", "  s  ", "     ", "     "},
                 Dir::NE,
                 Dir::SE,
                 1,
                 -1}));

TEST(SamuraiRim, NeverLeavesTheBoard) {
  struct Start {
    int x, y;
    Dir d;
  };
  // Each start faces off the board, from the four corners and from one cell on each side, so the
  // very first step already needs a bounce.
  const Start starts[] = {{0, 0, Dir::NW},  {65, 0, Dir::NE}, {0, 48, Dir::SW},  {65, 48, Dir::SE},
                          {30, 0, Dir::NE}, {0, 20, Dir::SW}, {65, 20, Dir::SE}, {30, 48, Dir::SW}};
  for (const Start& st : starts) {
    TestGame t;
    PlaceSamurai(*t.game, st.x, st.y, st.d);
    // At one cell a step, 500 steps are enough to cross the 66 columns more than seven times.
    for (int i = 0; i < 500; ++i) {
      SamuraiStep(*t.game);
      ASSERT_TRUE(Board::OnBoard(t.game->state.samuraiX, t.game->state.samuraiY))
          << "start " << st.x << "," << st.y << " " << Name(st.d) << " step " << i;
    }
  }
}

constexpr const char* kWardRemark = "Do riti! Samuraj odkrabloval meho sverenece. Je po me!";
constexpr const char* kGuardRemark = "To je vcudu! Dostala me straz! Je po me!";
constexpr const char* kImmortalRemark = "Jeste ze jsem nesmrtelnej, jinak bych byl mrtvej!";

// A game on level 3 with the samurai at (20, 20) and the player far away.
struct ThreatGame {
  ThreatGame() : t(TracingOptions(1234)) {
    t.game->settings.sound = 0;
    GameState& s = t.game->state;
    s.level = 3;
    s.lives = 2;
    // Twenty cells away both across and down, so the player does not disturb the ward tests; the
    // player tests move him close themselves.
    s.playerX = 40;
    s.playerY = 40;
    PlaceSamurai(*t.game, 20, 20, Dir::NE);
  }
  TestGame t;
};

TEST(SamuraiThreats, WardInTheBlockCostsOneLife) {
  struct Case {
    int dx, dy;
    bool fires;
  };
  // The nine offsets from -1 to 1 make up the block around the samurai, its own cell included. The
  // last four lie two cells off in at least one direction and must not fire.
  const Case cases[] = {{-1, -1, true}, {0, -1, true}, {1, -1, true}, {-1, 0, true}, {0, 0, true},
                        {1, 0, true},   {-1, 1, true}, {0, 1, true},  {1, 1, true},  {2, 0, false},
                        {0, -2, false}, {2, 2, false}, {-2, 1, false}};
  for (const Case& c : cases) {
    // A new game for each offset, since a lost life, the restart flag and the ward would carry
    // over into the next one.
    ThreatGame g;
    g.t.game->board.Set(20 + c.dx, 20 + c.dy, Tile::Ward);
    WardTest(*g.t.game);
    const GameState& s = g.t.game->state;
    EXPECT_EQ(s.lives, c.fires ? 1 : 2) << c.dx << "," << c.dy;
    EXPECT_EQ(s.restartLevel, c.fires ? 1 : 0) << c.dx << "," << c.dy;
    EXPECT_EQ(s.level, c.fires ? 2 : 3) << "the level set-up adds one back";
    EXPECT_EQ(Contains(Remarks(*g.t.device), kWardRemark), c.fires) << c.dx << "," << c.dy;
  }
}

TEST(SamuraiThreats, SeveralWardsCostOneLife) {
  ThreatGame g;
  // Eight wards fill the block around (20, 20), with the samurai in the gap. Lives go from 2 to 1,
  // so the loss is per test, not per ward.
  Sketch(*g.t.game, 19, 19, {"BBB", "B B", "BBB"});
  WardTest(*g.t.game);
  EXPECT_EQ(g.t.game->state.lives, 1);
  EXPECT_EQ(g.t.game->board.Get(19, 19), Tile::Ward) << "the test removes no ward";
}

TEST(SamuraiThreats, PlayerNextToTheSamurai) {
  struct Case {
    int dx, dy;
    bool fires;
  };
  // The reach is one cell, diagonals included: (1, 1) puts the player at (21, 21) and fires, (2,
  // 0) puts him at (22, 20) and does not.
  const Case cases[] = {{1, 1, true},   {-1, -1, true}, {1, -1, true}, {0, 1, true},
                        {0, 0, true},   {2, 0, false},  {0, 2, false}, {-2, 0, false},
                        {0, -2, false}, {2, 2, false}};
  for (const Case& c : cases) {
    ThreatGame g;
    g.t.game->state.playerX = static_cast<int16_t>(20 + c.dx);
    g.t.game->state.playerY = static_cast<int16_t>(20 + c.dy);
    PlayerTest(*g.t.game);
    EXPECT_EQ(g.t.game->state.lives, c.fires ? 1 : 2) << c.dx << "," << c.dy;
    EXPECT_EQ(Contains(Remarks(*g.t.device), kGuardRemark), c.fires) << c.dx << "," << c.dy;
  }
}

TEST(SamuraiThreats, ImmortalPlayerSeesBothRemarksAndKeepsHisLifeExceptInHell) {
  // On level 50 immortality does not save the life; 49 checks that this exception does not begin a
  // level too early.
  for (int level : {3, 49, 50}) {
    ThreatGame g;
    GameState& s = g.t.game->state;
    s.level = static_cast<int16_t>(level);
    s.immortal = 1;
    s.playerX = 21;
    s.playerY = 19;
    PlayerTest(*g.t.game);
    const auto remarks = Remarks(*g.t.device);
    ASSERT_GE(remarks.size(), 2u);
    EXPECT_EQ(remarks[0], kGuardRemark);
    EXPECT_EQ(remarks[1], kImmortalRemark);
    EXPECT_EQ(s.lives, level == 50 ? 1 : 2) << "level " << level;
    EXPECT_EQ(s.restartLevel, level == 50 ? 1 : 0) << "level " << level;
  }
}

TEST(SamuraiThreats, WardAndPlayerInOneTickTakeTwoLivesButRestartTheSameLevel) {
  ThreatGame g;
  GameState& s = g.t.game->state;
  // The ward at (19, 20) and the player at (21, 21) both lie within the samurai's reach, so both
  // tests fire and two lives go. The second loss must not lower the level again: 3 becomes 2, not
  // 1.
  g.t.game->board.Set(19, 20, Tile::Ward);
  s.playerX = 21;
  s.playerY = 21;
  WardTest(*g.t.game);
  PlayerTest(*g.t.game);
  EXPECT_EQ(s.lives, 0);
  EXPECT_EQ(s.restartLevel, 1);
  EXPECT_EQ(s.level, 2) << "lowered once: the set-up brings level 3 back";
  const auto remarks = Remarks(*g.t.device);
  EXPECT_TRUE(Contains(remarks, kWardRemark));
  EXPECT_TRUE(Contains(remarks, kGuardRemark));
}

TEST(SamuraiThreats, ParkedSamuraiThreatensNobody) {
  // 1000, 1000 after its death; 100, 100 after a saved game without one,
  // where a player just killed by a blast also stands.
  for (int at : {1000, 100}) {
    ThreatGame g;
    GameState& s = g.t.game->state;
    // At 100 the samurai shares the player's cell, yet nothing may happen. The cleared flag is not
    // what prevents it, as the next test shows; the position off the board is.
    s.samuraiX = s.samuraiY = static_cast<int16_t>(at);
    s.samuraiAlive = 0;
    s.playerX = s.playerY = 100;
    g.t.game->board.Set(0, 0, Tile::Ward);
    WardTest(*g.t.game);
    PlayerTest(*g.t.game);
    EXPECT_EQ(s.lives, 2) << at;
    EXPECT_EQ(s.restartLevel, 0) << at;
  }
}

TEST(SamuraiThreats, DeadSamuraiPlacedOnTheBoardStillThreatens) {
  ThreatGame g;
  GameState& s = g.t.game->state;
  // PlayerTest goes by position and not by this flag, so a samurai out of play has to be parked
  // off the board.
  s.samuraiAlive = 0;
  s.playerX = 21;
  s.playerY = 20;
  PlayerTest(*g.t.game);
  EXPECT_EQ(s.lives, 1);
}

TEST(SamuraiDeath, RemovesItWithRemarkAndSound) {
  for (int sound : {1, 0}) {
    TestGame t(TracingOptions(1234));
    t.game->settings.sound = static_cast<int16_t>(sound);
    PlaceSamurai(*t.game, 12, 12, Dir::SE);
    const int64_t start = t.device->NowMs();
    SamuraiDies(*t.game);
    const GameState& s = t.game->state;
    EXPECT_EQ(s.samuraiX, 1000);
    EXPECT_EQ(s.samuraiY, 1000);
    EXPECT_EQ(s.samuraiAlive, 0);
    EXPECT_EQ(t.game->graphics.messageShown, "Spica! Strazce zhebnul! Uz nebude opruzovat!");
    // The setting doubles as the expected number of tones: one with sound on, none with sound off.
    EXPECT_EQ(CountEvents(*t.device, "tone 35"), sound) << "sound " << sound;
    EXPECT_EQ(t.device->NowMs() - start, 500) << "the wait comes in any case";
    // No tone may be left sounding once the call returns, whatever the setting.
    EXPECT_EQ(t.device->SoundingHz(), 0);
  }
}

}  // namespace
