// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's share key, run as the player runs it: the link the device is
// handed holds the level as it stands on the board, saved or not.
#include <gtest/gtest.h>

#include <sstream>
#include <variant>

#include "test_kit.h"
#include "tools/editor/edit_tools.h"
#include "tools/editor/level_set.h"
#include "world/level_link.h"

namespace {

EditLevel NamedLevel() {
  EditLevel level = EmptyLevel();
  level.Set(30, 20, '5');
  level.Field(HeaderLine::Text) = "Uroven pro kamarada";
  return level;
}

// The links of "share LINK" lines of a trace, in order.
std::vector<std::string> SharedLinks(const std::string& trace) {
  std::vector<std::string> links;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(" share ");
    if (at != std::string::npos) links.push_back(line.substr(at + 7));
  }
  return links;
}

TEST(SharedLink, TheShareKeyHandsTheDeviceALinkThatHoldsTheLevelOnTheBoard) {
  EditLevel painted = NamedLevel();
  painted.Set(2, 3, Palette()[0].mapChar);  // the brush starts on the palette's first tile
  struct Case {
    const char* script;
    EditLevel level;
  };
  // As read from the file, and with a cell painted but not saved.
  const Case cases[] = {{"\"l\" Esc", NamedLevel()}, {"Down Space \"L\" Esc Esc", painted}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TempFolder folder;
    folder.Write("SET.DAT", LevelBlockText(NamedLevel()));
    const HeadlessRun run = RunHeadless(folder.Path(), c.script, {"--edit", "SET.DAT"});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    const std::vector<std::string> links = SharedLinks(run.trace);
    ASSERT_EQ(links.size(), 1u) << run.trace;
    const auto decoded = DecodeLevelLink(links[0]);
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << links[0];
    EXPECT_EQ(std::get<std::string>(decoded), LevelBlockText(c.level));
    // Sharing saves nothing.
    EXPECT_EQ(folder.Read("SET.DAT"), LevelBlockText(NamedLevel()));
  }
}

}  // namespace
