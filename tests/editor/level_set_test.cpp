// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/editor/level_set.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Checks the text form of level sets both ways: whole files and single blocks are parsed and
// written back unchanged, and spoiled texts must give a SetError with the right line. The parsers
// return a variant, so the tests look at which alternative it holds before taking it out. The
// offsets and line numbers build on map lines of 66 bytes, 64 characters and CR LF, and on 57
// lines to a level.
std::string Shipped() {
  std::ifstream in(std::string(VANT02_SOURCE_DIR) + "/data/KVOL2.DAT", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LevelSet, TheShippedFileComesBackByteForByte) {
  const std::string text = Shipped();
  auto parsed = ParseLevelSet(text);
  ASSERT_TRUE(std::holds_alternative<LevelSet>(parsed));
  const LevelSet& set = std::get<LevelSet>(parsed);
  EXPECT_EQ(set.levels.size(), 50u);
  EXPECT_EQ(LevelSetText(set), text);
}

TEST(LevelSet, ANewLevelIsAWholeBlockTheReaderTakes) {
  const std::string block = LevelBlockText(EmptyLevel());
  auto parsed = ParseLevelBlock(block);
  ASSERT_TRUE(std::holds_alternative<EditLevel>(parsed));
  EXPECT_EQ(std::get<EditLevel>(parsed), EmptyLevel());
}

TEST(LevelSet, FaultsNameTheirLine) {
  const std::string good = LevelBlockText(EmptyLevel());
  std::string shortRow = good;
  shortRow.erase(66 * 3, 1);  // row 4 loses a character
  std::string emptyLine = good;
  // Only the words go; the CR LF stays, so the line is still there but empty.
  emptyLine.replace(emptyLine.find("Nova uroven"), 11, "");
  std::string bareLf = good;
  bareLf.erase(bareLf.find("\r\n"), 1);
  const struct {
    const char* what;
    std::string text;
    int line;
  } cases[] = {
      {"nothing", "", 1},
      {"a row of 63", shortRow, 4},
      {"an empty text line", emptyLine, 55},
      {"a line ended by LF alone", bareLf, 1},
      {"half a level", good.substr(0, 66 * 10), 10},
      {"51 levels",
       [&] {
         std::string t;
         // One level more than a set may hold: the fault is on the first line of the 51st, 50 * 57
         // + 1 = 2851.
         for (int i = 0; i < 51; ++i) t += good;
         return t;
       }(),
       50 * 57 + 1},
  };
  for (const auto& c : cases) {
    auto parsed = ParseLevelSet(c.text);
    ASSERT_TRUE(std::holds_alternative<SetError>(parsed)) << c.what;
    EXPECT_EQ(std::get<SetError>(parsed).line, c.line) << c.what;
  }
}

}  // namespace
