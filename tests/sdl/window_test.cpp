// SPDX-License-Identifier: GPL-2.0-or-later
// The game in its window, used as a person uses it: started on an X server,
// typed at with xdotool, looked at by screenshots, closed by its close button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

#include "game_window.h"
#include "test_kit.h"
#include "view/screen.h"

namespace {

// A file of the game folder, whatever the case of its name.
std::string GameFile(const TempFolder& folder, const std::string& name) {
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    std::string found = entry.path().filename().string();
    if (found.size() == name.size() &&
        std::equal(found.begin(), found.end(), name.begin(),
                   [](char a, char b) { return std::toupper(a) == std::toupper(b); })) {
      return ReadText(entry.path().string());
    }
  }
  return "(missing)";
}

std::set<uint32_t> Colours(const Image& image) {
  std::set<uint32_t> colours;
  for (int y = 0; y < image.height; y += 2) {
    for (int x = 0; x < image.width; x += 2) colours.insert(image.At(x, y));
  }
  return colours;
}

// A one-level file: the player in a walled room with diamonds to walk over,
// no samurai, so the picture after a few steps depends on the keys alone.
std::string RoomLevel() {
  LevelBlock block;
  block.map = {"PPPPPPPPPPPPPPPPPPPP", "P                  P", "P  4 555  K        P",
               "P                  P", "PPPPPPPPPPPPPPPPPPPP"};
  block.diamondsNeeded = 3;
  block.tickDelay = 30;
  block.text = "Zkusebni mistnost";
  return LevelFileText({block});
}
}  // namespace

TEST_F(WindowTest, OpensTitledVant02AtTwiceTheSizeAndShowsTheMenu) {
  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  const std::string geometry = Geometry(window);
  EXPECT_NE(geometry.find("WIDTH=1280"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("HEIGHT=960"), std::string::npos) << geometry;

  const Image menu = Shot(window, "menu.png");
  const auto colours = Colours(menu);
  EXPECT_GE(colours.size(), 4u) << "the menu is not blank";
  EXPECT_TRUE(colours.count(kPalette[1])) << "the menu's blue box";
  EXPECT_TRUE(colours.count(kPalette[14])) << "the yellow labels";
}

TEST_F(WindowTest, ClosingTheWindowQuitsAsKonecDoes) {
  folder_.Write("VANT02.TXT", "Navod ke hre\r\nDruhy radek\r\n");
  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  ASSERT_TRUE(RequestClose(server_->Display(), std::stoul(window)));
  EXPECT_EQ(game->WaitExit(5000), 0) << ReadText(game->StderrFile());
  EXPECT_EQ(GameFile(folder_, "NAS.DAT"), "1\r\n1\r\n1\r\n66\r\n") << "the settings are written";
  const std::string out = ReadText(game->StdoutFile());
  EXPECT_NE(out.find("   Navod ke hre\n   Druhy radek\n"), std::string::npos)
      << "the farewell listing reaches the terminal:\n"
      << out;
}

TEST_F(WindowTest, ClosingTheWindowInPlayQuitsWithTheSettingsOfThatMoment) {
  folder_.Write("KVOL2.DAT", RoomLevel());
  folder_.Write("NAS.DAT", "0\r\n1\r\n0\r\n33\r\n");
  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Keys("Return");
  Image shot;
  for (int tries = 0; tries < 50 && !(shot.width > 0 && shot.At(0, 0) == kPalette[3]); ++tries) {
    usleep(200000);
    shot = Shot(window, "play.png");
  }
  ASSERT_EQ(shot.At(0, 0), kPalette[3]) << "the level never showed";
  Keys("plus");  // sound on, in play
  usleep(500000);
  ASSERT_TRUE(RequestClose(server_->Display(), std::stoul(window)));
  EXPECT_EQ(game->WaitExit(5000), 0) << ReadText(game->StderrFile());
  EXPECT_EQ(GameFile(folder_, "NAS.DAT"), "1\r\n1\r\n0\r\n33\r\n");
}

TEST_F(WindowTest, KeysReachTheMenu) {
  // "k" is the hotkey of "Konec": the program ends at once. The sound device
  // is the sound library's choice; whatever it finds, the terminal hears
  // nothing of it.
  auto game = StartGame(false);
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Keys("k");
  EXPECT_EQ(game->WaitExit(5000), 0) << ReadText(game->StderrFile());
  EXPECT_EQ(GameFile(folder_, "NAS.DAT"), "1\r\n1\r\n1\r\n66\r\n");
  EXPECT_EQ(ReadText(game->StdoutFile()), "") << "no description file, no listing";
  EXPECT_EQ(ReadText(game->StderrFile()), "");
}

TEST_F(WindowTest, PlayShowsTheSamePixelsAsTheHeadlessGame) {
  folder_.Write("KVOL2.DAT", RoomLevel());
  folder_.Write("NAS.DAT", "0\r\n1\r\n0\r\n33\r\n");  // no sound, no flights
  TempFolder headlessFolder;
  headlessFolder.Write("KVOL2.DAT", RoomLevel());
  headlessFolder.Write("NAS.DAT", "0\r\n1\r\n0\r\n33\r\n");

  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Keys("Return");
  // The level is up when the message line's cyan shows at the top left.
  Image sdl;
  for (int tries = 0; tries < 50; ++tries) {
    sdl = Shot(window, "play.png");
    if (sdl.width > 0 && sdl.At(0, 0) == kPalette[3]) break;
    usleep(200000);
  }
  ASSERT_EQ(sdl.At(0, 0), kPalette[3]) << "the level never showed";
  Keys("Right Right Right Right Down", 150);
  // Then the picture settles.
  for (int tries = 0; tries < 20; ++tries) {
    usleep(300000);
    const Image next = Shot(window, "play.png");
    const bool settled = next.rgb == sdl.rgb;
    sdl = next;
    if (settled) break;
  }
  game.reset();

  const std::string shot = headlessFolder.File("shot.png");
  const HeadlessRun run = RunHeadless(headlessFolder.Path(),
                                      "Enter wait:1500 Right wait:150 Right wait:150 Right "
                                      "wait:150 Right wait:150 Down wait:800",
                                      {"--shot", shot});
  Image headless;
  ASSERT_TRUE(ReadPng(shot, headless)) << run.standardError;
  ASSERT_EQ(headless.width, Surface::Width);
  ASSERT_EQ(headless.height, Surface::Height);
  ASSERT_EQ(sdl.width, 2 * Surface::Width);
  ASSERT_EQ(sdl.height, 2 * Surface::Height);
  int differing = 0;
  for (int y = 0; y < Surface::Height; ++y) {
    for (int x = 0; x < Surface::Width; ++x) {
      const uint32_t want = headless.At(x, y);
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          if (sdl.At(2 * x + dx, 2 * y + dy) != want && ++differing <= 5) {
            ADD_FAILURE() << "pixel " << x << "," << y << ": window " << std::hex
                          << sdl.At(2 * x + dx, 2 * y + dy) << ", headless " << want;
          }
        }
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(WindowTest, AltEnterAndF11NeverReachTheGame) {
  // Had Enter reached the menu, "Nova  hra" would have opened its message box
  // (there is no level file here), and "k" would only close the box. (Without
  // a window manager, as here, the window itself cannot go full screen.)
  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Keys("alt+Return F11 F11 alt+KP_Enter", 150);
  usleep(300000);
  EXPECT_FALSE(game->Ended());
  Keys("k");
  EXPECT_EQ(game->WaitExit(3000), 0) << "the menu took k as its hotkey";
}

TEST(NoDisplay, EndsWithCodeOneAndSaysWhyInOneLineAlone) {
  // With the sound library's own choice of device too: on a machine without
  // a sound card it would have its say first.
  for (const char* audio : {"SDL_AUDIODRIVER=dummy", "SDL_AUDIODRIVER"}) {
    TempFolder folder;
    Process game({VANT02_GAME}, folder.Path(),
                 {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", audio});
    EXPECT_EQ(game.WaitExit(10000), 1);
    const std::string err = ReadText(game.StderrFile());
    EXPECT_EQ(err.find("vant02: no window could be opened"), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(ReadText(game.StdoutFile()), "");
  }
}
