// SPDX-License-Identifier: GPL-2.0-or-later
// The picture fills the window's largest 4:3 area in both modes, sharp above
// the picture's own size and averaged below it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game_window.h"

namespace {

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  void Add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
};

// Where the pixels of exactly this colour are.
Box BoxOf(const Image& image, uint32_t colour) {
  Box box;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) == colour) box.Add(x, y);
    }
  }
  return box;
}

Box BoxOfAnythingLit(const Image& image) {
  Box box;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.At(x, y) != 0) box.Add(x, y);
    }
  }
  return box;
}

// One channel of the source averaged over the window pixel's footprint,
// estimated by sampling it 8 x 8 times (independent of the game's own code).
double Sampled(const Image& source, int x, int y, int w, int h, int channel) {
  double sum = 0;
  for (int j = 0; j < 8; ++j) {
    for (int i = 0; i < 8; ++i) {
      const int sx = static_cast<int>((x + (i + 0.5) / 8) * source.width / w);
      const int sy = static_cast<int>((y + (j + 0.5) / 8) * source.height / h);
      sum += (source.At(sx, sy) >> (16 - 8 * channel)) & 0xFF;
    }
  }
  return sum / 64;
}

class PictureFill : public WindowTest {
 protected:
  void Resize(const std::string& window, int w, int h) {
    bool ok = false;
    Shell(server_->Display(),
          "xdotool windowsize " + window + " " + std::to_string(w) + " " + std::to_string(h), &ok);
    EXPECT_TRUE(ok);
    usleep(600000);
  }

  // The menu as the headless game shows it: the 640 x 400 text screen.
  Image HeadlessMenu() {
    TempFolder folder;
    const std::string shot = folder.File("menu.png");
    const HeadlessRun run = RunHeadless(folder.Path(), "wait:100", {"--shot", shot});
    Image image;
    EXPECT_TRUE(ReadPng(shot, image)) << run.standardError;
    return image;
  }
};

}  // namespace

TEST_F(PictureFill, MenuAndPlayFillTheSameAreaOfAWideWindow) {
  std::unique_ptr<Process> game;
  LevelBlock block;
  block.map = {std::string(64, 'P'), "P4" + std::string(61, ' ') + "P", std::string(64, 'P')};
  folder_.Write("KVOL2.DAT", LevelFileText({block}));
  folder_.Write("NAS.DAT", "0\r\n1\r\n0\r\n66\r\n");
  game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Resize(window, 1000, 700);
  const Image menu = Shot(window, "menu.png");
  ASSERT_EQ(menu.width, 1000);
  ASSERT_EQ(menu.height, 700);

  // The menu's blue box where the 640 x 400 screen, stretched to 933 x 700 at
  // (33, 0), puts it.
  const Image reference = HeadlessMenu();
  ASSERT_EQ(reference.width, 640);
  const Box expected = BoxOf(reference, kPalette[1]);
  const Box blue = BoxOf(menu, kPalette[1]);
  ASSERT_GE(blue.right, 0) << "no blue box in the window";
  EXPECT_NEAR(blue.left, 33 + expected.left * 933.0 / 640, 2);
  EXPECT_NEAR(blue.right + 1, 33 + (expected.right + 1) * 933.0 / 640, 2);
  EXPECT_NEAR(blue.top, expected.top * 700.0 / 400, 2);
  EXPECT_NEAR(blue.bottom + 1, (expected.bottom + 1) * 700.0 / 400, 2);

  Keys("Return");
  Image play;
  for (int tries = 0; tries < 50; ++tries) {
    usleep(200000);
    play = Shot(window, "play.png");
    if (play.width > 40 && play.At(40, 0) == kPalette[3]) break;
  }
  ASSERT_EQ(play.At(40, 0), kPalette[3]) << "the level never showed";
  // The message line spans the picture's width, the status bar sits at its foot.
  const Box lit = BoxOfAnythingLit(play);
  EXPECT_EQ(lit.left, 33);
  EXPECT_EQ(lit.right, 965);
  EXPECT_EQ(lit.top, 0);
  EXPECT_GE(lit.bottom, 680);
  EXPECT_LE(lit.bottom, 699);
  const Box cyan = BoxOf(play, kPalette[3]);
  EXPECT_EQ(cyan.left, 33);
  EXPECT_EQ(cyan.right, 965);
}

TEST_F(PictureFill, BelowItsOwnSizeThePictureIsAnAreaAverage) {
  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Resize(window, 500, 380);
  const Image menu = Shot(window, "small.png");
  ASSERT_EQ(menu.width, 500);
  ASSERT_EQ(menu.height, 380);
  const Image reference = HeadlessMenu();
  ASSERT_EQ(reference.width, 640);

  // The 4:3 area is 500 x 375 at (0, 2).
  double totalError = 0;
  int samples = 0;
  for (int y = 0; y < 375; ++y) {
    for (int x = 0; x < 500; ++x) {
      for (int c = 0; c < 3; ++c) {
        const double want = Sampled(reference, x, y, 500, 375, c);
        const double got = (menu.At(x, y + 2) >> (16 - 8 * c)) & 0xFF;
        totalError += std::abs(want - got);
        ++samples;
      }
    }
  }
  EXPECT_LT(totalError / samples, 3.0) << "mean difference per channel";
}
