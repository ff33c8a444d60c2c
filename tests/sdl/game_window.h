// SPDX-License-Identifier: GPL-2.0-or-later
// The fixture of the tests that start the game in its window on a private X
// server and use it as a person does: keys by xdotool, screenshots read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "test_kit.h"
#include "view/screen.h"
#include "xvfb_kit.h"

// One X server for all the window tests.
class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<Xvfb>(); }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (!server_->Running()) GTEST_SKIP() << "no display can be made: " << server_->Problem();
    bool ok = false;
    Shell(server_->Display(), "command -v xdotool import", &ok);
    if (!ok) GTEST_SKIP() << "xdotool or ImageMagick's import is missing";
  }

  // Starts vant02 in the folder on the test's display, silent (or with the
  // sound library's own choice of device), with no input method in the way
  // of the keys, its window file in config_, its screenshots in pictures_ and
  // its own tape in state_.
  std::unique_ptr<Process> StartGame(bool silent = true,
                                     const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv = {VANT02_GAME};
    argv.insert(argv.end(), options.begin(), options.end());
    return std::make_unique<Process>(
        argv, folder_.Path(),
        std::vector<std::string>{
            "DISPLAY=" + server_->Display(), silent ? "SDL_AUDIODRIVER=dummy" : "SDL_AUDIODRIVER",
            "XMODIFIERS", "GTK_IM_MODULE", "SDL_IM_MODULE", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER",
            "XDG_CONFIG_HOME=" + config_.Path(), "XDG_PICTURES_DIR=" + pictures_.Path(),
            "XDG_STATE_HOME=" + state_.Path()});
  }

  // The window's own file, as the game keeps it in config_.
  std::string WindowFile() const { return config_.File("vant02/window.ini"); }

  // The window, focused and ready for keys.
  std::string GameWindow() {
    const std::string id = FindGameWindow(server_->Display(), 10);
    if (!id.empty()) Shell(server_->Display(), "xdotool windowfocus --sync " + id);
    usleep(300000);  // the first picture
    return id;
  }

  void Keys(const std::string& keys, int delayMs = 60) {
    bool ok = false;
    Shell(server_->Display(), "xdotool key --delay " + std::to_string(delayMs) + " " + keys, &ok);
    EXPECT_TRUE(ok) << keys;
  }

  Image Shot(const std::string& window, const std::string& name) {
    Image image;
    EXPECT_TRUE(CaptureWindow(server_->Display(), window, folder_.File(name), image));
    return image;
  }

  // Starts the game with a level file and settings, opens play with Enter
  // and returns the window once the level shows (the message line's cyan
  // at the top left), or "" when it never does.
  std::string StartPlay(std::unique_ptr<Process>& game, const std::string& level,
                        const std::string& settings) {
    folder_.Write("KVOL2.DAT", level);
    folder_.Write("NAS.DAT", settings);
    game = StartGame();
    const std::string window = GameWindow();
    if (window.empty()) return "";
    Keys("Return");
    for (int tries = 0; tries < 50; ++tries) {
      const Image shot = Shot(window, "play.png");
      if (shot.width > 0 && shot.At(0, 0) == kPalette[3]) return window;
      usleep(200000);
    }
    return "";
  }

  std::string Geometry(const std::string& window) {
    return Shell(server_->Display(), "xdotool getwindowgeometry --shell " + window);
  }

  static inline std::unique_ptr<Xvfb> server_;
  TempFolder folder_;
  TempFolder config_;
  TempFolder pictures_;
  TempFolder state_;
};
