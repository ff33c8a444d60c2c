// SPDX-License-Identifier: GPL-2.0-or-later
// The settings file: four integer lines, the defaults when it is missing.
#include "world/settings_file.h"

#include <gtest/gtest.h>

#include "base/program_exit.h"
#include "test_kit.h"

namespace {

// A file that exists but is short gives zeros, even when it is empty; the defaults are for a
// missing file only.
TEST(SettingsFile, ReadsFourLinesAndZeroForMissingOnes) {
  struct Case {
    const char* text;
    Settings expected;
  };
  // In the third case blanks before the number and words after it are ignored, and the blank line
  // is passed over, not read as 0, so five lines give four values.
  const Case cases[] = {
      {"0\r\n1\r\n0\r\n100\r\n", {0, 1, 0, 100}},
      {"1\r\n0\r\n", {1, 0, 0, 0}},  // a file of two lines
      {"  2 hand-edited\r\n\r\n1\r\n1\r\n9999\r\n", {2, 1, 1, 9999}},
      {"", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TestGame t;
    t.folder.Write("NAS.DAT", c.text);
    t.game->settings = ReadSettingsOrDefaults(t.game->files);
    const Settings& s = t.game->settings;
    EXPECT_EQ(s.sound, c.expected.sound) << c.text;
    EXPECT_EQ(s.remarks, c.expected.remarks) << c.text;
    EXPECT_EQ(s.flights, c.expected.flights) << c.text;
    EXPECT_EQ(s.speedMHz, c.expected.speedMHz) << c.text;
  }
}

TEST(SettingsFile, MissingFileGivesTheDefaultsAndWritesNothing) {
  TestGame t;
  // Values unlike the defaults go in first, so the checks below show that the call replaced all
  // four.
  t.game->settings = Settings{0, 0, 0, 5};
  t.game->settings = ReadSettingsOrDefaults(t.game->files);
  const Settings& s = t.game->settings;
  EXPECT_EQ(s.sound, 1);
  EXPECT_EQ(s.remarks, 1);
  EXPECT_EQ(s.flights, 1);
  EXPECT_EQ(s.speedMHz, 66);
  EXPECT_FALSE(t.folder.Has("nas.dat"));
  EXPECT_FALSE(t.folder.Has("NAS.DAT"));
}

TEST(SettingsFile, WritesFourDecimalLines) {
  TestGame t;
  WriteSettingsFile(t.game->files, Settings{1, 0, 1, 9999});
  EXPECT_EQ(t.folder.Read("nas.dat"), "1\r\n0\r\n1\r\n9999\r\n");
  // Numbers are written as they are, with no range check: -3 stays -3.
  WriteSettingsFile(t.game->files, Settings{0, 1, 0, -3});
  EXPECT_EQ(t.folder.Read("nas.dat"), "0\r\n1\r\n0\r\n-3\r\n");
}

TEST(SettingsFile, ANonNumberEndsWith106) {
  TestGame t;
  t.folder.Write("nas.dat", "1\r\nano\r\n1\r\n66\r\n");
  try {
    t.game->settings = ReadSettingsOrDefaults(t.game->files);
    // Reached only if the read returned normally, which would otherwise let the test pass without
    // a check.
    FAIL() << "no exit";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 106);
    EXPECT_NE(exit.report.find("nas.dat"), std::string::npos) << exit.report;
  }
}

}  // namespace
