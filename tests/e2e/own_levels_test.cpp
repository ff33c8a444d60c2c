// SPDX-License-Identifier: GPL-2.0-or-later
// A level set of the player's own, played with --levels in place of the
// folder's KVOL2.DAT, which stays as it is.
#include <gtest/gtest.h>

#include "test_kit.h"
#include "tools/editor/level_set.h"

namespace {

// Two levels whose start stands beside the airport: one step wins each.
std::string TwoStepSet() {
  LevelSet set;
  for (int i = 0; i < 2; ++i) {
    EditLevel level = EmptyLevel();
    level.Set(2, 2, ' ');
    level.Set(60, 45, '4');
    level.Field(HeaderLine::Text) = "Vlastni uroven " + std::to_string(i + 1);
    set.levels.push_back(level);
  }
  return LevelSetText(set);
}

TEST(OwnLevels, ASetOfOnesOwnIsPlayedToItsEndingAndTheFoldersLevelsStayAsTheyWere) {
  TempFolder folder, elsewhere;
  folder.Write("KVOL2.DAT", ShippedFile("KVOL2.DAT"));
  elsewhere.Write("moje.dat", TwoStepSet());
  const HeadlessRun run =
      RunHeadless(folder.Path(), "Enter wait:6000 Right wait:12000 Right wait:20000 Enter",
                  {"--levels", elsewhere.File("moje.dat"), "--seed", "1"});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  // Flown out of the set's second and last level: the ending, then the menu.
  EXPECT_EQ(run.Field("level"), "2");
  EXPECT_EQ(run.Field("mode"), "text");
  EXPECT_TRUE(run.TextScreenHas("M E N U"));
  EXPECT_EQ(folder.Read("KVOL2.DAT"), ShippedFile("KVOL2.DAT"));
  EXPECT_EQ(elsewhere.Read("moje.dat"), TwoStepSet());
}

TEST(OwnLevels, ASetThatCannotBeReadIsReportedBeforeTheGameStarts) {
  TempFolder folder;
  const HeadlessRun run =
      RunHeadless(folder.Path(), "Enter", {"--levels", folder.File("none.dat")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.standardError.find("none.dat"), std::string::npos) << run.standardError;
  EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1);
}

}  // namespace
