// SPDX-License-Identifier: GPL-2.0-or-later
// The shipped levels keep the game varied and its curve smooth: no idea leads
// more than four levels, every mechanic leads at least three whose name and
// text say it, few levels ask for stones turned into diamonds, and no level
// breaks the curve of seconds of play.
#include "tools/levelkit/variety.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "levels/solution_replay.h"
#include "test_kit.h"
#include "tools/levelkit/loaded_level.h"
#include "world/level_file.h"

namespace {

MechanicsTable ShippedTable() {
  MechanicsTable table = ReadMechanicsTable(SourceDataDir(), "MECHANICS.TXT");
  EXPECT_TRUE(table.problems.empty());
  return table;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += " " + item;
  return out;
}

TEST(ShippedLevels, EachIdeaLeadsAtMostFourLevelsAndEachMechanicAtLeastThree) {
  const MechanicsTable table = ShippedTable();
  EXPECT_EQ(Joined(IdeasLeadingTooMany(table)), "");
  EXPECT_EQ(Joined(WordsLeadingTooFew(table)), "");
}

TEST(ShippedLevels, NameOrTextSaysTheMainIdea) {
  const MechanicsTable table = ShippedTable();
  for (int n = 1; n <= kLevelCount; ++n) {
    const auto level = LoadLevelOf(SourceDataDir(), "KVOL2.DAT", n);
    ASSERT_TRUE(level);
    EXPECT_TRUE(TextSaysIdea(table, n, level->state.levelText))
        << "level " << n << " leads with " << MainIdeaOf(table, n) << " but says: \""
        << level->state.levelText << "\"";
  }
}

// Diamonds appear on a board only where a stone came through a magic wall.
TEST(ShippedLevels, AtMostFourTurnStonesIntoDiamonds) {
  std::vector<int> turning;
  for (int n = 1; n <= kLevelCount; ++n) {
    int before = -1, made = 0;
    const std::string fault = Replay(n, [&](const Game& game) {
      int diamonds = 0;
      for (int x = 0; x < Board::Columns; ++x) {
        for (int y = 0; y < Board::Rows; ++y) diamonds += game.board.Get(x, y) == Tile::Diamond;
      }
      if (before >= 0 && diamonds > before) made += diamonds - before;
      before = diamonds;
      return std::string();
    });
    ASSERT_EQ(fault, "") << "level " << n;
    if (made > 0) turning.push_back(n);
  }
  std::ostringstream levels;
  for (int n : turning) levels << " " << n;
  EXPECT_LE(turning.size(), 4u) << "levels whose solution turns stones into diamonds:"
                                << levels.str();
}

TEST(ShippedLevels, KeepTheCurve) {
  TempFolder work;
  const std::string build = std::filesystem::path(VANT02_HEADLESS).parent_path().string();
  const std::string command = "cd " + SourcePath("") + " && for n in $(seq 1 " +
                              std::to_string(kLevelCount) + "); do BUILD=" + build +
                              " tools/level_seconds.sh $n; done > " + work.File("seconds.txt") +
                              " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << work.Read("seconds.txt");
  std::vector<LevelPlay> plays;
  std::istringstream lines(work.Read("seconds.txt"));
  int level = 0, keys = 0;
  double seconds = 0;
  while (lines >> level >> seconds >> keys) {
    const auto loaded = LoadLevelOf(SourceDataDir(), "KVOL2.DAT", level);
    ASSERT_TRUE(loaded);
    plays.push_back({level, loaded->state.levelText, seconds});
  }
  ASSERT_EQ(plays.size(), static_cast<size_t>(kLevelCount)) << work.Read("seconds.txt");
  for (const CurveBreak& dip : LateDips(plays)) {
    ADD_FAILURE() << "level " << dip.level << " plays " << dip.seconds
                  << " s, under half the mean of the ten before it (" << dip.against << " s)";
  }
  for (const CurveBreak& spike : EarlySpikes(plays)) {
    if (spike.test) continue;  // a test may stand out, and the report says which
    ADD_FAILURE() << "level " << spike.level << " plays " << spike.seconds
                  << " s, over twice the mean of its neighbours (" << spike.against << " s)";
  }
}

}  // namespace
