// SPDX-License-Identifier: GPL-2.0-or-later
// The installed start script only makes the player's game folder, enters it
// and starts the game with the shipped files' folder: it copies nothing
// itself, so nothing it does can pass the game's lock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "test_kit.h"

TEST(Launcher, EntersThePlayersFolderAndStartsTheGameWithTheShippedFolder) {
  namespace fs = std::filesystem;
  TempFolder prefix;
  fs::create_directories(prefix.File("bin"));
  fs::create_directories(prefix.File("share/vant02"));
  prefix.Write("share/vant02/KVOL2.DAT", "shipped levels");
  fs::copy_file(SourcePath("tools/vant02_start.sh"), prefix.File("bin/vant02-start"));
  // The game, standing in: it tells where it ran and with what.
  prefix.Write("bin/vant02", "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"$REPORT\"\n");
  chmod(prefix.File("bin/vant02").c_str(), 0755);
  chmod(prefix.File("bin/vant02-start").c_str(), 0755);
  TempFolder home;
  const std::string command = "REPORT=" + home.File("report") +
                              " XDG_DATA_HOME=" + home.File("data") + " " +
                              prefix.File("bin/vant02-start");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(home.Read("report"),
            home.File("data/vant02") + "\n--shipped\n" + prefix.File("bin/../share/vant02") + "\n");
  EXPECT_TRUE(fs::is_empty(home.File("data/vant02"))) << "the script copied files itself";
}
