// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's check asks about the named mechanics beside its main search:
// its findings are those of asking the reach search one question at a time.
#include "tools/editor/editor_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/levelkit/loaded_level.h"

namespace {

// Compares what CheckEditedLevel reports with answers put together from CanWin, ReachOf and
// LevelHas. The check gets a set parsed in memory, while the level to compare with is loaded from
// the same data file by its number, counted from 1. The first test leaves the set as shipped; the
// second changes a header field in memory only, so the file still gives the right start and
// mechanics.
const std::string kData = std::string(VANT02_SOURCE_DIR) + "/data";

LevelSet ShippedSet() {
  std::ifstream in(std::string(VANT02_SOURCE_DIR) + "/data/KVOL2.DAT", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  auto parsed = ParseLevelSet(s.str());
  // Throws when the file is missing or does not parse, so a test cannot go on with an empty set.
  return std::get<LevelSet>(parsed);
}

std::vector<Mechanic> EveryMechanic() {
  std::vector<Mechanic> all;
  for (const MechanicInfo& m : AllMechanics()) all.push_back(m.mechanic);
  return all;
}

}  // namespace

TEST(EditorCheck, FindsWhatTheSearchAskedOneByOneFinds) {
  const LevelSet set = ShippedSet();
  for (int n : {5, 7, 12, 13}) {
    SCOPED_TRACE("level " + std::to_string(n));
    const LevelCheck check = CheckEditedLevel(set, n, EveryMechanic());
    const auto level = LoadLevelOf(kData, "KVOL2.DAT", n);
    ASSERT_TRUE(level.has_value());
    const bool winnable = CanWin(*level, std::nullopt);
    EXPECT_EQ(check.winnable, winnable);
    EXPECT_EQ(check.reach.Count(), ReachOf(*level, std::nullopt).cells.Count());
    // One finding for each mechanic missing or not needed, in the table's order.
    std::vector<std::string> words;
    for (Mechanic m : EveryMechanic()) {
      // A mechanic the level has is named only if the level can still be won without it, which is
      // asked only of a winnable level.
      if (!LevelHas(*level, m) || (winnable && CanWin(*level, m))) words.push_back(MechanicName(m));
    }
    // An unwinnable level puts its own finding in front, so the mechanics then begin at index 1.
    const size_t first = winnable ? 0 : 1;
    ASSERT_EQ(check.findings.size(), first + words.size());
    for (size_t i = 0; i < words.size(); ++i) {
      // The quotes keep a name from matching inside a longer one.
      EXPECT_NE(check.findings[first + i].text.find("\"" + words[i] + "\""), std::string::npos)
          << check.findings[first + i].text;
    }
  }
}

TEST(EditorCheck, ALevelThatCannotBeWonTellsNoMechanicIsSpare) {
  LevelSet set = ShippedSet();
  // Index 16 is level 17.
  set.levels[16].Field(HeaderLine::DiamondsNeeded) = "999";
  const LevelCheck check = CheckEditedLevel(set, 17, EveryMechanic());
  const auto level = LoadLevelOf(kData, "KVOL2.DAT", 17);
  ASSERT_TRUE(level.has_value());
  EXPECT_FALSE(check.winnable);
  ASSERT_FALSE(check.findings.empty());
  EXPECT_EQ(check.findings[0].x, level->state.startX);
  EXPECT_EQ(check.findings[0].y, level->state.startY);
  EXPECT_NE(check.findings[0].text.find("999"), std::string::npos) << check.findings[0].text;
  size_t missing = 0;
  for (Mechanic m : EveryMechanic()) missing += LevelHas(*level, m) ? 0 : 1;
  EXPECT_EQ(check.findings.size(), 1 + missing);
}
