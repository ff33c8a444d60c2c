// SPDX-License-Identifier: GPL-2.0-or-later
// The timing check: a key that must come on its exact tick is found, with
// its tick and cell; a turn against a wall forgives a tick either way; and
// every shipped level is won with any key one tick later and any wait one
// tick shorter.
#include "tools/levelkit/timing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "sanitizer_build.h"
#include "test_kit.h"

namespace {

// A wheel level walled but for the rows given, laid from (1, 1): the player
// rolls right from (1, 1) and must turn down at column 4.
std::string WheelLevel(const std::vector<std::string>& rows) {
  LevelBlock b;
  b.map.assign(47, "P" + std::string(62, '2') + "P");
  b.map[0] = b.map[46] = std::string(64, 'P');
  for (size_t y = 0; y < rows.size(); ++y) b.map[y + 1].replace(1, rows[y].size(), rows[y]);
  b.hasWheel = 1;
  return LevelFileText({b});
}

// Right at once, then Down on the tick the wheel reaches column 4.
constexpr const char* kTurn = "\"M\" wait:250 \"P\" wait:1000\n";

TimingReport Check(const std::string& levelFile, const std::string& solution,
                   TimingDepth depth = TimingDepth::Full) {
  TempFolder work;
  work.Write("KVOL2.DAT", levelFile);
  return CheckTiming(work.Path(), 1, solution, depth);
}

TEST(TimingCheck, FindsTheTurnThatMustComeOnItsTick) {
  // A deadly square past the turn, a wall under the cell before it.
  const TimingReport r = Check(WheelLevel({"4   7", "222 2", "2226"}), kTurn);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.keys, 2);
  EXPECT_EQ(r.waits, 1);
  ASSERT_EQ(r.faults.size(), 2u);
  const TimingFault& late = r.faults[0];
  EXPECT_EQ(late.shift, TimingFault::Shift::Later);
  EXPECT_EQ(late.key, 2);
  EXPECT_EQ(late.keyName, "\"P\"");
  EXPECT_EQ(late.line, 1);
  EXPECT_EQ(late.tick, 3);
  EXPECT_EQ(late.x, 4);
  EXPECT_EQ(late.y, 1);
  EXPECT_TRUE(late.outcome.starts_with("a life is lost at tick 4 at ")) << late.outcome;
  const TimingFault& early = r.faults[1];
  EXPECT_EQ(early.shift, TimingFault::Shift::Shorter);
  EXPECT_EQ(early.key, 2);
  EXPECT_NE(early.outcome.find("the keys run out with the player at (3, 1)"), std::string::npos)
      << early.outcome;
  ASSERT_TRUE(r.narrowest);
  EXPECT_EQ(r.narrowest->Ticks(), 1);
  EXPECT_EQ(r.narrowest->key, 2);
  EXPECT_TRUE(DescribeFault(late).starts_with(
      "key 2 (\"P\", line 1) at tick 3 at (4, 1), one tick later: a life is lost at tick 4"))
      << DescribeFault(late);

  // The test stops at the first.
  EXPECT_EQ(
      Check(WheelLevel({"4   7", "222 2", "2226"}), kTurn, TimingDepth::FirstFault).faults.size(),
      1u);
}

TEST(TimingCheck, ATurnAgainstAWallForgivesATickEitherWay) {
  // The wall stops the wheel at the turn, and the cell before it turns too.
  const TimingReport r = Check(WheelLevel({"4   2", "22  2", "22662"}), kTurn);
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.faults.empty()) << DescribeFault(r.faults.front());
  ASSERT_TRUE(r.narrowest);
  // Down one tick early (the second early meets the wall under (2, 1)) to as
  // late as probed: the wheel waits against the wall.
  EXPECT_EQ(r.narrowest->early, 1);
  EXPECT_EQ(r.narrowest->late, kTimingProbe);
  EXPECT_FALSE(r.narrowest->wider);
  EXPECT_EQ(r.narrowest->Ticks(), kTimingProbe + 2);
}

TEST(TimingCheck, NamesASolutionThatDoesNotWin) {
  const std::string level = WheelLevel({"4   2", "22  2", "22662"});
  struct Case {
    const char* solution;
    const char* error;
  };
  for (const Case& c :
       {Case{"\"M\" wait:1000\n", "the solution's keys run out before the departure at (4, 1)"},
        Case{"Right *\n", "the solution cannot be read: line 1: bad repeat count: *"}}) {
    EXPECT_EQ(Check(level, c.solution).error, c.error) << c.solution;
  }
}

// Levels whose solution still loses on a shift of one tick, each with what
// is left to redesign. The test fails once a listed level passes, so that
// the list only shrinks.
const std::map<int, std::string> kTimingStillTight = {};

class LevelTiming : public ::testing::TestWithParam<int> {};

TEST_P(LevelTiming, WinsWithAnyKeyOneTickLaterAndAnyWaitOneTickShorter) {
  const int level = GetParam();
  char name[32];
  std::snprintf(name, sizeof name, "solutions/%02d.keys", level);
  const TimingReport r = CheckTiming(
      SourceDataDir(), level, ReadWholeFile(SourceDataDir() + "/" + name), TimingDepth::FirstFault);
  ASSERT_EQ(r.error, "") << "level " << level;
  if (const auto known = kTimingStillTight.find(level); known != kTimingStillTight.end()) {
    EXPECT_FALSE(r.faults.empty())
        << "level " << level << " now passes the timing check: take it off the list";
    return;
  }
  EXPECT_TRUE(r.faults.empty()) << "level " << level << ": " << DescribeFault(r.faults.front());
}

// Saving is barred on the last two levels and a death restarts a long level,
// so every moment there gives a person at least five ticks. A check of the
// data: the plain build holds it, where it takes seconds, not minutes.
#ifndef VANT02_ADDRESS_SANITIZER
TEST(LevelTiming, TheLastTwoLevelsGiveEveryMomentFiveTicks) {
  constexpr int kFinaleWindow = 5;
  for (int level : {49, 50}) {
    char name[32];
    std::snprintf(name, sizeof name, "solutions/%02d.keys", level);
    const TimingReport r =
        CheckTiming(SourceDataDir(), level, ReadWholeFile(SourceDataDir() + "/" + name),
                    TimingDepth::Full, kFinaleWindow - 1);
    ASSERT_EQ(r.error, "") << "level " << level;
    ASSERT_TRUE(r.narrowest) << "level " << level;
    EXPECT_GE(r.narrowest->Ticks(), kFinaleWindow)
        << "level " << level << ": " << DescribeWindow(*r.narrowest, r.tickMs);
  }
}

#endif

INSTANTIATE_TEST_SUITE_P(Shipped, LevelTiming, ::testing::Range(1, 51),
                         [](const ::testing::TestParamInfo<int>& param) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Level%02d", param.param);
                           return std::string(name);
                         });

}  // namespace
