// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots: the game's own picture under a name of the moment, never over
// another file, in the pictures folder the desktop names.
#include "platform/common/screenshot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "test_kit.h"
#include "view/png.h"
#include "view/screen.h"
#include "view/text_render.h"

namespace {
// One fixed moment serves every shot in these tests, so file names can be spelled out in full: the
// fields are padded to two digits, and 9:05:07 becomes 090507. Two shots into one folder therefore
// always want the same name.
LocalTime Moment() {
  LocalTime t;
  t.year = 2027;
  t.month = 1;
  t.day = 2;
  t.hour = 9;
  t.minute = 5;
  t.second = 7;
  return t;
}

TEST(Screenshot, TheGraphicsSurfaceAndTheTextScreenAsTheyAre) {
  TempFolder folder;
  auto screen = std::make_unique<Screen>();
  screen->graphicsMode = true;
  // All the indices from 0 to 15 occur, so a colour that changes on the way into the PNG and back
  // shows up.
  for (size_t i = 0; i < screen->surface.pixels.size(); ++i) {
    screen->surface.pixels[i] = static_cast<uint8_t>(i % 16);
  }
  const std::string graphics = SaveShot(*screen, folder.Path(), Moment());
  EXPECT_EQ(graphics, folder.File("vant02-2027-01-02-090507.png"));
  std::vector<uint8_t> read;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(graphics, read, w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // This form of std::equal walks the length of read, so the surface must hold at least as many
  // pixels.
  EXPECT_TRUE(std::equal(read.begin(), read.end(), screen->surface.pixels.begin()));

  // The surface still holds the picture from above; only the flag is turned, and the shot must
  // change to the text at 400 rows.
  screen->graphicsMode = false;
  screen->text.At(1, 1) = TextCell{'V', 0x1E};
  const std::string text = SaveShot(*screen, folder.Path(), Moment());
  EXPECT_EQ(text, folder.File("vant02-2027-01-02-090507-2.png")) << "never over the first";
  ASSERT_TRUE(ReadPng(text, read, w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 400);
  auto want = std::make_unique<TextPixels>();
  RenderTextScreen(screen->text, *want, true);
  EXPECT_TRUE(std::equal(read.begin(), read.end(), want->begin()));
  // A picture is the player's to share: not private as a temporary file is.
  struct stat info {};
  ASSERT_EQ(stat(text.c_str(), &info), 0);
  // 0044 is the read bit of the group and of others; a file left at 0600 would give 0 here.
  EXPECT_NE(info.st_mode & 0044, 0u);
}

TEST(Screenshot, AFileOfThatNameIsNeverReplaced) {
  TempFolder folder;
  folder.Write("vant02-2027-01-02-090507.png", "the player's own");
  auto screen = std::make_unique<Screen>();
  EXPECT_EQ(SaveShot(*screen, folder.Path(), Moment()),
            folder.File("vant02-2027-01-02-090507-2.png"));
  EXPECT_EQ(folder.Read("vant02-2027-01-02-090507.png"), "the player's own");
  EXPECT_EQ(SaveShot(*screen, folder.File("missing"), Moment()), "") << "no folder, no shot";
}

// Three sources are tried in turn: the variable, the desktop's user-dirs.dirs, then the game
// folder. The environment belongs to the whole process, so HOME is put back at the end.
TEST(Screenshot, GoesWhereTheDesktopKeepsPicturesOrElseToTheGameFolder) {
  TempFolder home, pictures, game;
  const char* savedHome = std::getenv("HOME");
  // Copied into a string at once, because a later setenv may invalidate the pointer getenv
  // returned.
  const std::string oldHome = savedHome ? savedHome : "";
  setenv("HOME", home.Path().c_str(), 1);
  // With this set, the settings of whoever runs the tests could be read instead of .config under
  // the temporary home.
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(ShotFolder(game.Path()), game.Path()) << "nothing named";
  mkdir(home.File(".config").c_str(), 0700);
  mkdir(home.File("Obrazky").c_str(), 0700);
  home.Write(".config/user-dirs.dirs", "# desktop\nXDG_PICTURES_DIR=\"$HOME/Obrazky\"\n");
  EXPECT_EQ(ShotFolder(game.Path()), home.File("Obrazky")) << "the desktop's own";
  setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
  EXPECT_EQ(ShotFolder(game.Path()), pictures.Path()) << "the variable first";
  setenv("XDG_PICTURES_DIR", pictures.File("gone").c_str(), 1);
  EXPECT_EQ(ShotFolder(game.Path()), home.File("Obrazky")) << "a folder that is none is passed";
  unsetenv("XDG_PICTURES_DIR");
  setenv("HOME", oldHome.c_str(), 1);
}
}  // namespace
