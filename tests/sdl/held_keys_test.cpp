// SPDX-License-Identifier: GPL-2.0-or-later
// Held keys in the window: a held key walks while it is held and stops when
// it is let go, whether it arrives as a key or as typed text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "game_window.h"

namespace {

class HeldKeys : public WindowTest {
 protected:
  // Presses the key, holds it for holdMs (the desktop repeats it) and lets go.
  void Hold(const std::string& key, int holdMs) {
    bool ok = false;
    Shell(server_->Display(),
          "sh -c 'xdotool keydown " + key + " && sleep " + std::to_string(holdMs / 1000.0) +
              " && xdotool keyup " + key + "'",
          &ok);
    EXPECT_TRUE(ok);
  }
};

// A long open corridor; the player starts at its left end.
std::string CorridorLevel() {
  LevelBlock block;
  block.map = {std::string(64, 'P'), "P4" + std::string(61, ' ') + "P", std::string(64, 'P')};
  block.text = "Chodba";  // the default tick delay: 100 ms at 66 MHz
  return LevelFileText({block});
}

// The leftmost and rightmost window columns where two pictures differ.
std::pair<int, int> ChangedColumns(const Image& a, const Image& b) {
  int left = a.width, right = -1;
  for (int y = 0; y < std::min(a.height, b.height); ++y) {
    for (int x = 0; x < std::min(a.width, b.width); ++x) {
      if (a.At(x, y) != b.At(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return {left, right};
}

}  // namespace

TEST_F(HeldKeys, AHeldArrowWalksWhileHeldAndStopsWhenLetGo) {
  std::unique_ptr<Process> game;
  const std::string window = StartPlay(game, CorridorLevel(), "0\r\n1\r\n0\r\n66\r\n");
  ASSERT_FALSE(window.empty()) << "the level never showed";
  usleep(500000);
  WindowGrabber grabber(server_->Display(), std::stoul(window));
  Image start, soon, late;
  ASSERT_TRUE(grabber.Grab(start));
  Hold("Right", 2000);
  usleep(400000);
  ASSERT_TRUE(grabber.Grab(soon));
  usleep(1600000);
  ASSERT_TRUE(grabber.Grab(late));
  EXPECT_TRUE(soon.rgb == late.rgb) << "the player walked on after the key was let go";

  // The window shows the board at twice its size: a cell is 20 pixels.
  const auto [left, right] = ChangedColumns(start, late);
  ASSERT_GE(right, left) << "the player never moved";
  const int cells = (right - left + 1) / 20 - 1;
  EXPECT_GE(cells, 6) << "walked while held";
  EXPECT_LE(cells, 11) << "no more than a step a 200 ms";
}

TEST_F(HeldKeys, AHeldSpaceTogglesASettingWhileHeldAndNoMoreAfterRelease) {
  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Keys("a");  // the settings screen; its first row is the sound
  usleep(500000);
  WindowGrabber grabber(server_->Display(), std::stoul(window));
  bool ok = false;
  Shell(server_->Display(), "xdotool keydown space", &ok);
  ASSERT_TRUE(ok);
  // The desktop repeats after about 600 ms, then every 40 ms: the row's word
  // keeps changing while the key is held.
  usleep(900000);
  Image first, next;
  ASSERT_TRUE(grabber.Grab(first));
  int changes = 0;
  for (int i = 0; i < 40; ++i) {
    usleep(25000);
    ASSERT_TRUE(grabber.Grab(next));
    if (next.rgb != first.rgb) ++changes;
  }
  Shell(server_->Display(), "xdotool keyup space", &ok);
  EXPECT_GT(changes, 0) << "the held Space repeats";

  Image soon, late;
  usleep(400000);
  ASSERT_TRUE(grabber.Grab(soon));
  usleep(1600000);
  ASSERT_TRUE(grabber.Grab(late));
  EXPECT_TRUE(soon.rgb == late.rgb) << "the row went on toggling after release";
}
