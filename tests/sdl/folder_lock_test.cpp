// SPDX-License-Identifier: GPL-2.0-or-later
// The windowed game holds its game folder from the first line of main: a
// second copy stops before it opens a window or touches a file, and the
// copy that gets the folder first clears away what a killed write left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/program_exit.h"
#include "test_kit.h"
#include "world/data_file.h"
#include "world/game_folder.h"
#include "xvfb_kit.h"

TEST(FolderInUse, ASecondWindowedCopyStopsBeforeItsWindowAndFiles) {
  TempFolder folder;
  folder.Write("NAS.DAT", "1\r\n1\r\n0\r\n66\r\n");
  folder.Write(".KVOL2.SAV.vant02-aB3dE9", "half a save");
  // Without a display the game would end with code 1: the folder comes first.
  const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
                                              "SDL_AUDIODRIVER=dummy"};
  {
    GameFolderLock held(folder.Path());
    ASSERT_FALSE(held.InUse());
    Process game({VANT02_GAME}, folder.Path(), noDisplay);
    EXPECT_EQ(game.WaitExit(10000), kFolderInUseExitCode);
    const std::string err = ReadText(game.StderrFile());
    EXPECT_EQ(err, "Hra uz v teto slozce bezi: " + folder.Path() + "\n");
    EXPECT_TRUE(folder.Has(".KVOL2.SAV.vant02-aB3dE9"));
    EXPECT_EQ(folder.Read("NAS.DAT"), "1\r\n1\r\n0\r\n66\r\n");
  }
  Process game({VANT02_GAME}, folder.Path(), noDisplay);
  EXPECT_EQ(game.WaitExit(10000), 1);
  EXPECT_FALSE(folder.Has(".KVOL2.SAV.vant02-aB3dE9"));
}
