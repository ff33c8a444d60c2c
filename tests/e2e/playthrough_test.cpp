// SPDX-License-Identifier: GPL-2.0-or-later
// A player's sessions through the whole program: the first levels flown one
// after the other, and a new game after a game over.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/headless/key_script.h"
#include "play/game_run.h"
#include "play/game_tick.h"
#include "test_kit.h"

namespace {

std::string Solution(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "solutions/%02d.keys", level);
  return ShippedFile(name);
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Plays the first level of a level file from its set-up with the keys of a
// script, tick by tick, until the script is used up.
struct PlayedLevel {
  explicit PlayedLevel(const std::vector<LevelBlock>& level, const std::string& keys)
      : t(Options(keys)), game(*t.game) {
    t.folder.Write("KVOL2.DAT", LevelFileText(level));
    game.settings = Settings{};
    game.settings.flights = 0;
    game.state.lives = 2;
    LevelSetUp(game);
    try {
      while (GameTick(game) == TickResult::Continue) {
      }
    } catch (const HeadlessStop&) {
    }
  }
  static HeadlessOptions Options(const std::string& keys) {
    HeadlessOptions o;
    const KeyScript script = ParseKeyScript(keys);
    EXPECT_TRUE(script.Ok()) << script.error;
    o.script = script.groups;
    return o;
  }
  // The colours of cell (x, y) on the screen that differ from colour.
  int PixelsNot(int x, int y, uint8_t colour) const {
    int n = 0;
    for (int py = 10 * y; py < 10 * y + 10; ++py) {
      for (int px = 10 * x; px < 10 * x + 10; ++px) n += game.screen.surface.At(px, py) != colour;
    }
    return n;
  }
  TestGame t;
  Game& game;
};

TEST(Playthrough, ABombDefusedByTheDetonatorLeavesNoPictureBehind) {
  LevelBlock b;
  b.map = {"PPPPPPPPPP", "P4  T    P", "P        P", "P        P", "P      Z P", "PPPPPPPPPP"};
  b.bombs = 1;
  b.bombFuse = 30;
  // A bomb laid at (2, 1), then the detonator at (4, 1) pressed from (3, 1):
  // the charge's blast ends the countdown and the bomb is gone.
  const PlayedLevel played({b}, "Right Space Right Right Tab Tab Tab");
  const GameState& s = played.game.state;
  ASSERT_EQ(s.detonatorUsed, 1);
  ASSERT_EQ(s.bombTicking, 0);
  ASSERT_EQ(played.game.board.Get(7, 4), Tile::Empty) << "the charge went off";
  EXPECT_EQ(played.game.board.Get(2, 1), Tile::Empty);
  EXPECT_EQ(played.PixelsNot(2, 1, 0), 0) << "the dead bomb is not left drawn on its cell";
  EXPECT_EQ(s.bombs, 0);
}

// The shipped game folder, as a player has it.
void ShippedFolder(const TempFolder& dir) {
  dir.Write("KVOL2.DAT", ShippedFile("KVOL2.DAT"));
  dir.Write("VANT02.TXT", ShippedFile("VANT02.TXT"));
}

TEST(Playthrough, TheFirstFiveLevelsFlownInOneGame) {
  TempFolder dir;
  ShippedFolder(dir);
  std::string script = "Enter\n";
  for (int level = 1; level <= 5; ++level) {
    const std::string keys = Solution(level);
    ASSERT_FALSE(keys.empty()) << "solution of level " << level;
    script += keys + "\n";
  }
  const HeadlessRun run = RunHeadless(dir.Path(), script + "wait:6000 Tab");
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(run.Field("level"), "6");
  EXPECT_EQ(run.Field("lives"), "2") << "no life lost on the way";
  EXPECT_EQ(Count(run.trace, "message Slava! Sebral vsechny diamanty"), 5u * 2u)
      << "each airport's remark and its departure";
  EXPECT_EQ(Count(run.trace, "message Tak do akce!"), 6u) << "six landings, levels 1 to 6";
  EXPECT_EQ(Count(run.trace, "message Nasazuji dalsi zivot!"), 0u);
  EXPECT_EQ(run.Field("levelText").substr(0, 4), "6 - ");
}

TEST(Playthrough, ANewGameAfterAGameOverStartsAfresh) {
  TempFolder dir;
  ShippedFolder(dir);
  // Three lives given up with Esc end the game; the menu's Enter starts anew.
  const std::string threeLosses =
      "Enter wait:6000 Down Esc wait:6000 Right Esc wait:6000 Esc wait:4000";
  const HeadlessRun over = RunHeadless(dir.Path(), threeLosses + " Tab");
  EXPECT_EQ(over.Field("mode"), "text") << "back in the menu";
  EXPECT_EQ(over.Field("lives"), "-1");
  EXPECT_EQ(Count(over.trace, "message Nasazuji dalsi zivot!"), 3u);
  EXPECT_NE(over.TextRow(25).find("(c) 1996"), std::string::npos) << over.TextRow(25);

  const HeadlessRun again = RunHeadless(dir.Path(), threeLosses + " Enter wait:6000 Tab");
  EXPECT_EQ(again.Field("mode"), "graphics");
  EXPECT_EQ(again.Field("level"), "1");
  EXPECT_EQ(again.Field("lives"), "2");
  EXPECT_EQ(again.Field("immortal"), "0");
  EXPECT_EQ(again.Field("diamonds"), "0");
  EXPECT_EQ(Count(again.trace, "message Tak do akce!"), 2u)
      << "each game lands by helicopter once; the restarts after a loss do not";
}

}  // namespace
