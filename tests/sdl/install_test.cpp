// SPDX-License-Identifier: GPL-2.0-or-later
// `cmake --install` of this very build puts a playable game under a prefix.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "test_kit.h"
#include "xvfb_kit.h"

namespace fs = std::filesystem;

// Installs the build that holds the game program into a temporary prefix, then checks the listed
// files, the text of the desktop entry and the size of the icon there.
TEST(Install, PutsTheGameItsDataADesktopEntryAndAnIconUnderThePrefix) {
  // The build folder is taken to be the one the game program lies in; the install step needs the
  // script checked for here, so without it the test skips instead of failing.
  const fs::path build = fs::path(VANT02_GAME).parent_path();
  if (!fs::exists(build / "cmake_install.cmake")) GTEST_SKIP() << "not a CMake build folder";
  TempFolder prefix;
  const std::string command = "cmake --install '" + build.string() + "' --prefix '" +
                              prefix.Path() + "' > '" + prefix.File("log.txt") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(prefix.File("log.txt"));
  const fs::path root = prefix.Path();
  for (const char* file :
       {"bin/vant02", "bin/vant02-start", "share/vant02/KVOL2.DAT",
        "share/applications/vant02.desktop", "share/icons/hicolor/64x64/apps/vant02.png"}) {
    EXPECT_TRUE(fs::exists(root / file)) << file;
  }
  const std::string entry = ReadText((root / "share/applications/vant02.desktop").string());
  EXPECT_NE(entry.find("Name=VANT 02\n"), std::string::npos) << entry;
  // The entry must name the launcher by its full path under the prefix given at install time, and
  // the newline rules out trailing arguments.
  EXPECT_NE(entry.find("Exec=" + prefix.Path() + "/bin/vant02-start\n"), std::string::npos)
      << entry;
  EXPECT_NE(entry.find("Icon=vant02\n"), std::string::npos) << entry;
  Image icon;
  ASSERT_TRUE(ReadPng((root / "share/icons/hicolor/64x64/apps/vant02.png").string(), icon));
  EXPECT_EQ(icon.width, 64);
  EXPECT_EQ(icon.height, 64);
}
