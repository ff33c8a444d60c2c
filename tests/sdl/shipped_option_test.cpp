// SPDX-License-Identifier: GPL-2.0-or-later
// The windowed game's one option: --shipped DIR refreshes the shipped files
// under the folder's lock before the window opens; anything else is refused
// in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_kit.h"
#include "xvfb_kit.h"

namespace {
// Without a display the game ends with code 1 once it would open its window.
const std::vector<std::string> kNoDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                             "SDL_AUDIODRIVER=dummy"};
}  // namespace

TEST(ShippedOption, RefreshesTheShippedFilesBeforeTheWindowAndKeepsThePlayersOwn) {
  TempFolder folder;
  TempFolder shipped;
  shipped.Write("KVOL2.DAT", ShippedFile("KVOL2.DAT"));
  shipped.Write("VANT02.TXT", "Navod\r\n");
  folder.Write("vant02.txt", "Muj vlastni navod\r\n");
  Process game({VANT02_GAME, "--shipped", shipped.Path()}, folder.Path(), kNoDisplay);
  EXPECT_EQ(game.WaitExit(10000), 1);
  EXPECT_EQ(folder.Read("KVOL2.DAT"), ShippedFile("KVOL2.DAT"));
  EXPECT_EQ(folder.Read("vant02.txt"), "Muj vlastni navod\r\n");
  EXPECT_TRUE(
      ReadText(game.StderrFile()).starts_with("Ponechavam vlastni soubor hrace: ./vant02.txt\n"))
      << ReadText(game.StderrFile());
}

TEST(ShippedOption, AnyOtherArgumentIsRefusedInOneLine) {
  TempFolder folder;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{VANT02_GAME, "--shipped"},
        std::vector<std::string>{VANT02_GAME, "--fullscreen"},
        std::vector<std::string>{VANT02_GAME, "--shipped", folder.Path(), "x"}}) {
    Process game(args, folder.Path(), kNoDisplay);
    EXPECT_EQ(game.WaitExit(10000), 64) << args.size();
    // One line: what is wrong, then the usage.
    const std::string err = ReadText(game.StderrFile());
    EXPECT_TRUE(err.starts_with("vant02: ")) << err;
    EXPECT_NE(err.find(" (usage: vant02 [--shipped DIR] "), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  EXPECT_FALSE(folder.Has("KVOL2.DAT"));
  EXPECT_FALSE(folder.Has(".vant02.lock")) << "refused before the folder is touched";
}
