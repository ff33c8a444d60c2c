// SPDX-License-Identifier: GPL-2.0-or-later
// The picture as every device shows it: colours, placement on the window and
// scaling, including the reduction below the picture's own size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/frame.h"
#include "platform/common/pause_banner.h"
#include "view/screen.h"

TEST(Picture, ExpandsEveryIndexThroughThePaletteIntoPitchedRows) {
  const int width = 16, height = 2, pitch = 80;  // rows padded beyond 64 bytes
  std::vector<uint8_t> indices(width * height);
  for (int i = 0; i < width * height; ++i) indices[i] = static_cast<uint8_t>(i % 16);
  std::vector<uint8_t> out(pitch * height, 0xAB);
  ExpandIndexed(indices.data(), width, height, out.data(), pitch);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(out.data() + y * pitch);
    for (int x = 0; x < width; ++x) EXPECT_EQ(row[x], 0xFF000000u | kPalette[x]) << x;
    EXPECT_EQ(out[y * pitch + 64], 0xAB) << "padding is left alone";
  }
}

TEST(Picture, FillsTheLargestFourByThreeAreaCentred) {
  const struct {
    int outW, outH;
    PictureArea expected;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},        // the picture's own size
      {1280, 960, {0, 0, 1280, 960}},      // twice
      {1000, 700, {33, 0, 933, 700}},      // wide: full height
      {1920, 1080, {240, 0, 1440, 1080}},  // full screen on a 1080p monitor
      {1300, 1000, {0, 12, 1300, 975}},    // tall: full width
      {500, 380, {0, 2, 500, 375}},        // below the picture's own size
      {400, 400, {0, 50, 400, 300}},
  };
  for (const auto& c : cases) {
    const PictureArea a = PlacePicture(c.outW, c.outH);
    EXPECT_EQ(a.x, c.expected.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(a.y, c.expected.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(a.w, c.expected.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(a.h, c.expected.h) << c.outW << "x" << c.outH;
  }
}

TEST(Picture, EnlargesByWholePixelsToCoverTheAreaOrReducesBelowIt) {
  const struct {
    int areaW, areaH, sourceW, sourceH;
    PictureScaling expected;
  } cases[] = {
      {1280, 960, 640, 480, {false, 1280, 960}},  // exactly twice: pixels exact
      {933, 700, 640, 480, {false, 1280, 960}},   // twice, then smoothed down
      {1440, 1080, 640, 480, {false, 1920, 1440}},
      {640, 480, 640, 400, {false, 640, 800}},  // the text screen's rows
      {1280, 960, 640, 400, {false, 1280, 1200}},
      {500, 375, 640, 480, {true, 0, 0}},
      {600, 450, 640, 400, {true, 0, 0}},  // narrower than the text screen
  };
  for (const auto& c : cases) {
    const PictureScaling s = ScalePicture({0, 0, c.areaW, c.areaH}, c.sourceW, c.sourceH);
    EXPECT_EQ(s.reduce, c.expected.reduce) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(s.stageWidth, c.expected.stageWidth) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(s.stageHeight, c.expected.stageHeight) << c.areaW << "x" << c.areaH;
  }
}

TEST(Picture, AreaAverageKeepsEveryLineAsAGreyWhereDroppingPixelsLosesIt) {
  // One-pixel white columns on black, every third column: a reduction to
  // two thirds must keep each of them (as grey), not drop some.
  const int sw = 30, sh = 3, dw = 20, dh = 2;
  std::vector<uint32_t> source(sw * sh, 0xFF000000u);
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; x += 3) source[y * sw + x] = 0xFFFFFFFFu;
  }
  std::vector<uint32_t> out(dw * dh);
  AreaAverage(source.data(), sw, sh, sw, out.data(), dw, dh, dw);
  // The white a column contributes to each output pixel, summed, is the same
  // for every column.
  double total = 0;
  for (int x = 0; x < dw; ++x) total += out[x] & 0xFF;
  EXPECT_NEAR(total, 10 * 255.0 * dw / sw, 2.0) << "the light is kept";
  for (int x = 0; x < dw; x += 2) {
    EXPECT_GT((out[x] & 0xFF) + (out[x + 1] & 0xFF), 120u) << "column pair " << x;
  }

  // A uniform picture stays uniform; an enlargement of it as well.
  std::vector<uint32_t> grey(8 * 8, 0xFF406080u);
  std::vector<uint32_t> small(5 * 3), large(13 * 11);
  AreaAverage(grey.data(), 8, 8, 8, small.data(), 5, 3, 5);
  AreaAverage(grey.data(), 8, 8, 8, large.data(), 13, 11, 13);
  for (uint32_t p : small) EXPECT_EQ(p, 0xFF406080u);
  for (uint32_t p : large) EXPECT_EQ(p, 0xFF406080u);
}

TEST(Picture, WindowOpensAtTheLargestScaleThatFitsTheDesktop) {
  EXPECT_EQ(OpeningScale(1920, 1080), 2);
  EXPECT_EQ(OpeningScale(1920, 1040), 2);  // a panel takes some of the height
  EXPECT_EQ(OpeningScale(3840, 2160), 4);
  EXPECT_EQ(OpeningScale(1024, 768), 1);
  EXPECT_EQ(OpeningScale(800, 500), 1) << "never below 1";
}

TEST(Picture, WholeScalingTakesTheLargestMultipleThatFitsCentred) {
  const struct {
    int outW, outH, sourceW, sourceH;
    PictureArea expected;
  } cases[] = {
      {641, 481, 640, 480, {0, 0, 640, 480}},
      {1000, 700, 640, 480, {180, 110, 640, 480}},
      {1920, 1080, 640, 480, {320, 60, 1280, 960}},
      {1920, 1080, 640, 400, {320, 140, 1280, 800}},  // the text screen, square pixels
      {3840, 2160, 640, 480, {640, 120, 2560, 1920}},
      {639, 479, 640, 480, {0, 0, 0, 0}},  // not even once: reduced as "fit" does
  };
  for (const auto& c : cases) {
    const PictureArea a = PlaceWholePicture(c.outW, c.outH, c.sourceW, c.sourceH);
    EXPECT_EQ(a.x, c.expected.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(a.y, c.expected.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(a.w, c.expected.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(a.h, c.expected.h) << c.outW << "x" << c.outH;
  }
  EXPECT_TRUE(WholeMultiple({0, 0, 1280, 960}, 640, 480));
  EXPECT_FALSE(WholeMultiple({0, 0, 1280, 960}, 640, 400)) << "the text screen at 2.4 rows";
  EXPECT_FALSE(WholeMultiple({0, 0, 320, 240}, 640, 480));
}

TEST(Picture, AboveItsSizeTheAverageIsTheWholeEnlargementWithOnlyStraddlingPixelsBlended) {
  // Black and white columns, 4 wide, enlarged to 9: the whole multiple is 2,
  // and 8 to 9 blends just the window pixels across a source edge.
  const std::vector<uint32_t> source = {0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu};
  std::vector<uint32_t> out(9);
  AreaAverage(source.data(), 4, 1, 4, out.data(), 9, 1, 9);
  int blends = 0;
  for (uint32_t p : out) blends += p != 0xFF000000u && p != 0xFFFFFFFFu;
  EXPECT_EQ(blends, 3) << "one blend at each of the three edges";
  EXPECT_EQ(out[0], 0xFF000000u);
  EXPECT_EQ(out[8], 0xFFFFFFFFu);
}

TEST(Picture, ANoticeGrowsWithThePictureAndNeverRunsOffIt) {
  const PauseBanner notice = MakeNoticeBanner("Obraz", 2);
  EXPECT_EQ(notice.width, (2 * 4 + 5 * 8) * 2);
  EXPECT_EQ(notice.height, (2 * 4 + 16) * 2);
  EXPECT_EQ(NoticeScale("Obraz", 1280, 960), 2) << "as the picture is enlarged";
  EXPECT_EQ(NoticeScale("Obraz", 640, 480), 1);
  EXPECT_EQ(NoticeScale(std::string(100, 'x'), 1280, 960), 1) << "narrowed to fit";
  EXPECT_EQ(NoticeScale(std::string(100, 'x'), 640, 480), 0) << "fits at no scale";
}
