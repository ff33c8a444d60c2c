// SPDX-License-Identifier: GPL-2.0-or-later
// The windowed game's language: --lang first, then the locale variables in
// their order, else Czech; an unknown --lang stops it before anything else.
// The second-copy report shows the choice without a display.
#include <gtest/gtest.h>

#include <string>

#include "base/program_exit.h"
#include "test_kit.h"
#include "world/data_file.h"
#include "world/game_folder.h"
#include "xvfb_kit.h"

namespace {

// No display, and none of the locale variables but those a case sets.
std::vector<std::string> Environment(const std::vector<std::string>& locale) {
  std::vector<std::string> env = {
      "DISPLAY", "WAYLAND_DISPLAY",      "SDL_VIDEODRIVER", "LANGUAGE", "LC_ALL", "LC_MESSAGES",
      "LANG",    "SDL_AUDIODRIVER=dummy"};
  env.insert(env.end(), locale.begin(), locale.end());
  return env;
}

}  // namespace

TEST(WindowLanguage, TheOptionThenTheLocaleChooseTheLanguage) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> locale;
    bool english;
  } cases[] = {
      {{}, {}, false},
      {{}, {"LANG=en_GB.UTF-8"}, true},
      {{}, {"LANG=cs_CZ.UTF-8"}, false},
      {{}, {"LANG=de_DE.UTF-8"}, false},
      {{}, {"LANGUAGE=de:en", "LANG=cs_CZ.UTF-8"}, true},
      {{}, {"LC_ALL=cs_CZ.UTF-8", "LC_MESSAGES=en_US", "LANG=en_US"}, false},
      {{}, {"LC_MESSAGES=en_US", "LANG=cs_CZ"}, true},
      {{"--lang", "cs"}, {"LANG=en_GB.UTF-8"}, false},
      {{"--lang", "en"}, {"LANG=cs_CZ.UTF-8"}, true},
  };
  TempFolder folder;
  GameFolderLock held(folder.Path());
  ASSERT_FALSE(held.InUse());
  for (const auto& c : cases) {
    std::vector<std::string> argv = {VANT02_GAME};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Process game(argv, folder.Path(), Environment(c.locale));
    EXPECT_EQ(game.WaitExit(10000), kFolderInUseExitCode);
    const std::string expected =
        (c.english ? "The game is running in this folder: " : "Hra uz v teto slozce bezi: ") +
        folder.Path() + "\n";
    EXPECT_EQ(ReadText(game.StderrFile()), expected)
        << (c.locale.empty() ? "" : c.locale.back()) << (c.args.empty() ? "" : " --lang");
  }
}

TEST(WindowLanguage, AnUnknownLanguageStopsBeforeTheFolderIsTouched) {
  TempFolder folder;
  Process game({VANT02_GAME, "--lang", "de"}, folder.Path(), Environment({"LANG=en_GB.UTF-8"}));
  EXPECT_EQ(game.WaitExit(10000), 64);
  const std::string report = ReadText(game.StderrFile());
  EXPECT_TRUE(report.starts_with("vant02: unknown language 'de'; the languages are: cs en"))
      << report;
  EXPECT_EQ(report.find('\n'), report.size() - 1) << "one line";
  EXPECT_FALSE(folder.Has("nas.dat"));
  EXPECT_FALSE(folder.Has("NAS.DAT"));
}
