// SPDX-License-Identifier: GPL-2.0-or-later
// Every shipped level can be won: its solution, replayed from the level's
// set-up, flies the player out from the airport without a life lost (level
// 50: with the Satan defeated first). The shipped file also passes the checker.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "levels/solution_replay.h"
#include "test_kit.h"
#include "tools/levelkit/loaded_level.h"
#include "tools/levelkit/reach.h"

namespace {

class LevelSolution : public ::testing::TestWithParam<int> {};

TEST_P(LevelSolution, WinsTheLevel) {
  const int level = GetParam();
  EXPECT_EQ(Replay(level), "") << "level " << level;
}

// The checker's search lets the player do more than the game does, so every
// cell a winning route stands on lies within its reach.
TEST_P(LevelSolution, StaysWithinTheCheckersReach) {
  const int level = GetParam();
  const auto loaded = LoadLevelOf(SourceDataDir(), "KVOL2.DAT", level);
  ASSERT_TRUE(loaded);
  const Reach reach = ReachOf(*loaded, std::nullopt);
  EXPECT_EQ(Replay(level,
                   [&](const Game& game) {
                     const int x = game.state.playerX, y = game.state.playerY;
                     if (!Board::OnBoard(x, y) || reach.cells.Has(x, y)) return std::string();
                     return "the player stands on (" + std::to_string(x) + ", " +
                            std::to_string(y) + "), out of the search's reach";
                   }),
            "")
      << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelSolution, ::testing::Range(1, 51),
                         [](const ::testing::TestParamInfo<int>& param) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Level%02d", param.param);
                           return std::string(name);
                         });

TEST(ShippedLevels, PassTheChecker) {
  const std::string checker = std::string(VANT02_HEADLESS);
  const std::string tool =
      (std::filesystem::path(checker).parent_path() / "vant02-levelcheck").string();
  TempFolder work;
  const std::string command =
      tool + " " + SourceDataDir() + "/KVOL2.DAT > " + work.File("out.txt") + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string out = ReadWholeFile(work.File("out.txt"));
  // Every shipped level is sound, and every puzzle it names is necessary.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_EQ(out, "");
}

TEST(LevelChecker, ReportsWhereALevelIsBroken) {
  const std::string tool =
      (std::filesystem::path(VANT02_HEADLESS).parent_path() / "vant02-levelcheck").string();
  TempFolder work;
  std::vector<LevelBlock> blocks(50);
  for (LevelBlock& b : blocks) {
    b.map.assign(47, "P" + std::string(62, ' ') + "P");
    b.map[0] = b.map[46] = std::string(64, 'P');
    b.map[1][1] = '4';
    b.map[1][2] = '5';
    b.map[2][1] = '6';
    b.diamondsNeeded = 1;
    b.map[15][27] = ' ';
  }
  blocks[2].map[5][7] = '4';     // level 3: two player starts
  blocks[3].map[5][7] = '8';     // level 4: a lone teleporter
  blocks[4].diamondsNeeded = 3;  // level 5: too few diamonds
  blocks[5].map[10][63] = ' ';   // level 6: open frame
  blocks[6].map[3][3] = '1';     // level 7: two samurai
  blocks[6].map[4][4] = '1';
  blocks[49].map[34][5] = '5';  // level 50: a diamond on the deadly row
  std::string text = LevelFileText(blocks);
  text[text.find("1\r\n0\r\n50")] = 'x';  // level 1: a bad number
  text.erase(48 * 66 + 32 + 3, 1);        // level 2: a row of 63
  work.Write("KVOL2.DAT", text);
  const std::string command = tool + " " + work.File("KVOL2.DAT") + " > " + work.File("out.txt");
  EXPECT_NE(std::system(command.c_str()), 0);
  const std::string out = ReadWholeFile(work.File("out.txt"));
  const std::string file = work.File("KVOL2.DAT");
  for (const std::string& expected :
       {file + ":49: level 1: the number line \"x\" does not parse",
        file + ":58: level 2: map row 0 has 63 characters, not 64",
        file + ":115: level 3: 2 player starts", file + ":172: level 4: teleporters unpaired",
        file + ":277: level 5: needs 3 diamonds, the map has 1", file + ":296: level 6: open frame",
        file + ":343: level 7: 2 samurai", file + ":2828: level 50: (5, 34) holds '5'"}) {
    EXPECT_NE(out.find(expected), std::string::npos) << expected << "\n" << out;
  }
}

}  // namespace
