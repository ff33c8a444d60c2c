// SPDX-License-Identifier: GPL-2.0-or-later
// The reach and the verdict asked together are the two asked one by one, on
// the shipped levels whose searches take every turn: blasts placed cell by
// cell, a piercer pushed on and on, the charges and the detonator, the pill,
// the finale; and the trials run side by side answer as one by one.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "test_kit.h"
#include "tools/levelkit/first_true.h"
#include "tools/levelkit/loaded_level.h"
#include "tools/levelkit/reach.h"

namespace {

// Holds two shortcuts to the answers of their plain counterparts. The first test loads a shipped
// level, runs ReachOf, CanWin and ReachAndCanWin on it with the same mechanic taken away, and
// compares the results field by field, the cells through SameCells. The second gives FirstTrue
// trials whose true and throwing indices stand in a table, so the right answer is known without a
// second run.
bool SameCells(const CellSet& a, const CellSet& b) {
  for (int x = 0; x < Board::Columns; ++x) {
    for (int y = 0; y < Board::Rows; ++y) {
      if (a.Has(x, y) != b.Has(x, y)) return false;
    }
  }
  return true;
}

}  // namespace

TEST(ReachSearch, ReachAndCanWinAgreeWithReachOfAndCanWin) {
  struct Case {
    int level;
    std::optional<Mechanic> without;
  };
  const Case cases[] = {
      {2, std::nullopt},          {2, Mechanic::Bombs},     {7, std::nullopt},  {11, std::nullopt},
      {12, std::nullopt},         {12, Mechanic::Dynamite}, {16, std::nullopt}, {17, std::nullopt},
      {17, Mechanic::MagicWalls}, {50, std::nullopt},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " without " +
                 (c.without ? std::string(InfoOf(*c.without).word) : "nothing"));
    const auto level = LoadLevelOf(SourceDataDir(), "KVOL2.DAT", c.level);
    // A level that does not load ends the whole test here, since the searches below dereference
    // it.
    ASSERT_TRUE(level.has_value());
    const Reach reach = ReachOf(*level, c.without);
    const ReachAndWin both = ReachAndCanWin(*level, c.without);
    EXPECT_EQ(both.winnable, CanWin(*level, c.without));
    EXPECT_EQ(both.reach.diamonds, reach.diamonds);
    EXPECT_EQ(both.reach.airport, reach.airport);
    EXPECT_EQ(both.reach.finale, reach.finale);
    // The counts alone could match for different cells, so SameCells follows; the counts put
    // numbers in the failure message.
    EXPECT_EQ(both.reach.cells.Count(), reach.cells.Count());
    EXPECT_TRUE(SameCells(both.reach.cells, reach.cells));
  }
}

TEST(FirstTrue, AnswersAsTryingOneByOne) {
  struct Case {
    const char* what;
    size_t count;
    // The order of trues is free: {31, 17} must still answer 17, the lowest index. For throws the
    // lowest comes first, because the check on the message reads front().
    std::vector<size_t> trues, throws;
    std::optional<size_t> first;  // nothing: none true
    bool throwsFirst;
  };
  const Case cases[] = {
      {"none tried", 0, {}, {}, std::nullopt, false},
      {"none true", 50, {}, {}, std::nullopt, false},
      {"the first of two", 50, {31, 17}, {}, 17, false},
      {"the very first", 50, {0}, {}, 0, false},
      {"the last", 50, {49}, {}, 49, false},
      {"a fault after the first true", 50, {20}, {21, 40}, 20, false},
      {"a fault before the first true", 50, {20}, {19}, std::nullopt, true},
      {"a fault and none true", 9, {}, {8}, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Atomic because trials may run at the same time on several threads.
    std::atomic<int> tried{0};
    auto trial = [&](size_t i) {
      ++tried;
      for (size_t t : c.throws) {
        if (t == i) throw std::runtime_error("trial " + std::to_string(i));
      }
      for (size_t t : c.trues) {
        if (t == i) return true;
      }
      return false;
    };
    if (c.throwsFirst) {
      try {
        FirstTrue(c.count, trial);
        ADD_FAILURE() << "no fault came out";
      } catch (const std::runtime_error& e) {
        // The message carries the index, which proves whose fault came out: with 20 true and 19
        // throwing, it must be "trial 19".
        EXPECT_EQ(std::string(e.what()), "trial " + std::to_string(c.throws.front()));
      }
    } else {
      EXPECT_EQ(FirstTrue(c.count, trial), c.first);
    }
    // Only a search that finds nothing has a fixed number of trials: 50 with none true means 50
    // calls, and a count of 0 means none. After a true or a fault, later trials may or may not
    // have run, so their number is left unchecked.
    if (!c.first && !c.throwsFirst) {
      EXPECT_EQ(tried.load(), static_cast<int>(c.count));
    }
  }
}
