// SPDX-License-Identifier: GPL-2.0-or-later
// Pause in the window: the picture and the game stand still under "PAUZA"
// until a key, and play then goes on from where it stopped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "game_window.h"

namespace {

// The samurai walks a long corridor towards the player, who stands behind a
// wall at its far end with room to walk left (the samurai cannot reach him).
std::string SamuraiLevel() {
  LevelBlock block;
  block.map = {std::string(64, 'P'), "P1" + std::string(57, ' ') + "P  4P", std::string(64, 'P')};
  block.text = "Pauza";
  return LevelFileText({block});
}

int PixelsDiffering(const Image& a, const Image& b) {
  int n = 0;
  for (size_t i = 0; i + 2 < std::min(a.rgb.size(), b.rgb.size()); i += 3) {
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++n;
  }
  return n;
}

// The window columns where two pictures differ, as [left, right].
std::pair<int, int> ChangedColumns(const Image& a, const Image& b) {
  int left = a.width, right = -1;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.At(x, y) != b.At(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return {left, right};
}

}  // namespace

TEST_F(WindowTest, APauseHoldsPictureAndPlayUntilAKeyThatTheGameNeverSees) {
  std::unique_ptr<Process> game;
  const std::string window = StartPlay(game, SamuraiLevel(), "0\r\n1\r\n0\r\n66\r\n");
  ASSERT_FALSE(window.empty()) << "the level never showed";
  WindowGrabber grabber(server_->Display(), std::stoul(window));
  usleep(1000000);  // the samurai is on his way
  Image before, first, last, after;
  ASSERT_TRUE(grabber.Grab(before));
  Keys("Pause");
  usleep(200000);
  first = Shot(window, "paused.png");
  usleep(2000000);
  ASSERT_TRUE(grabber.Grab(last));
  EXPECT_EQ(PixelsDiffering(first, last), 0) << "nothing moves during the pause";
  // "PAUZA" stands over the middle of the picture in the game's yellow.
  int yellow = 0;
  for (int y = 380; y < 580; ++y) {
    for (int x = 440; x < 840; ++x) yellow += first.At(x, y) == kPalette[14];
  }
  EXPECT_GT(yellow, 500) << "the pause is shown";

  Keys("Left");  // ends the pause; the player would otherwise walk left
  usleep(150000);
  ASSERT_TRUE(grabber.Grab(after));
  // Against the picture before the pause only the samurai has moved: a step
  // or two of his, nowhere near the 20 steps of the 2 s paused.
  const auto [left, right] = ChangedColumns(before, after);
  ASSERT_GE(right, left) << "the samurai goes on";
  EXPECT_LE(right - left + 1, 4 * 20) << "from where he stopped";
  usleep(600000);
  Image later;
  ASSERT_TRUE(grabber.Grab(later));
  const auto [playerLeft, playerRight] = ChangedColumns(before, later);
  EXPECT_LT(playerRight, 59 * 20) << "the player never walked: the key was the pause's";
}
