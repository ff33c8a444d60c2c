// SPDX-License-Identifier: GPL-2.0-or-later
// A tape keeps the language its game spoke: replayed anywhere, the game
// speaks it again, reads that language's description and dumps the same.
#include <gtest/gtest.h>

#include "tape_kit.h"
#include "test_kit.h"

namespace {

TEST(TapeLanguage, AnEnglishGameReplaysInEnglish) {
  TempFolder folder;
  PutShippedFiles(folder);
  folder.Write("VANT02.EN.TXT", ShippedFile("VANT02.EN.TXT"));
  const std::string tape = folder.File("en.tape");
  const HeadlessRun live =
      RunHeadless(folder.Path(), "Enter wait:3000 Right wait:2000 Esc wait:500 Esc",
                  {"--lang", "en", "--record", tape});
  ASSERT_EQ(live.exitCode, 0) << live.standardError;
  EXPECT_EQ(live.Field("language"), "en");
  EXPECT_NE(ReadWholeFile(tape).find("\nlang en\n"), std::string::npos);

  const HeadlessRun replay = RunReplay(tape, folder.Path());
  EXPECT_EQ(replay.exitCode, 0) << replay.standardError;
  EXPECT_EQ(replay.dump, live.dump);

  // Without the English description the tape's game cannot be had.
  TempFolder czechOnly;
  PutShippedFiles(czechOnly);
  const HeadlessRun refused = RunReplay(tape, czechOnly.Path());
  EXPECT_EQ(refused.exitCode, 65) << refused.standardError;
}

}  // namespace
