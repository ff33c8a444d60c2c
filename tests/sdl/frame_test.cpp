/*
 * Checks the arithmetic that brings an indexed picture to a window: colours expanded through the
 * palette, a centred place at a whole scale, and the scale to open at. It also checks the text
 * form of a text screen. The tests share no state, so they can run in any order.
 */
#include "platform/common/frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/common/farewell.h"
#include "view/screen.h"

TEST(Frame, ExpandsEveryIndexThroughThePaletteIntoPitchedRows) {
  const int width = 16, height = 2, pitch = 80;  // rows padded beyond 64 bytes
  std::vector<uint8_t> indices(width * height);
  for (int i = 0; i < width * height; ++i) indices[i] = static_cast<uint8_t>(i % 16);
  // Sixteen pixels of four bytes take 64 of the 80 bytes in a row, so a write running past the
  // pixels would overwrite this fill.
  std::vector<uint8_t> out(pitch * height, 0xAB);
  ExpandIndexed(indices.data(), width, height, out.data(), pitch);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(out.data() + y * pitch);
    for (int x = 0; x < width; ++x) EXPECT_EQ(row[x], 0xFF000000u | kPalette[x]) << x;
    EXPECT_EQ(out[y * pitch + 64], 0xAB) << "padding is left alone";
  }
}

TEST(Frame, PicturePlacedAtWholeScalesLetterboxed) {
  const struct {
    int outW, outH;
    PictureArea expected;
  } cases[] = {
      {640, 480, {0, 0, 640, 480, 1}},
      {1280, 960, {0, 0, 1280, 960, 2}},
      {1920, 1080, {320, 60, 1280, 960, 2}},  // full screen on a 1080p monitor
      {1300, 1000, {10, 20, 1280, 960, 2}},   // a little larger: centred, same scale
      {2560, 1600, {320, 80, 1920, 1440, 3}},
      {400, 400, {0, 50, 400, 300, 1}},  // smaller than the surface: still 4:3
  };
  for (const auto& c : cases) {
    // For 1920 by 1080 the height holds 480 twice, giving 1280 by 960; the spare 640 by 120 is
    // halved into the offsets 320 and 60.
    const PictureArea a = PlacePicture(c.outW, c.outH);
    EXPECT_EQ(a.x, c.expected.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(a.y, c.expected.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(a.w, c.expected.w) << c.outW << "x" << c.outH;
    EXPECT_EQ(a.h, c.expected.h) << c.outW << "x" << c.outH;
    EXPECT_EQ(a.scale, c.expected.scale) << c.outW << "x" << c.outH;
  }
}

TEST(Frame, WindowOpensAtTheLargestScaleThatFitsTheDesktop) {
  // The tighter side decides: 1080 / 480 is 2.25, rounded down to 2, although the width would
  // allow 3.
  EXPECT_EQ(OpeningScale(1920, 1080), 2);
  EXPECT_EQ(OpeningScale(1920, 1040), 2);  // a panel takes some of the height
  EXPECT_EQ(OpeningScale(3840, 2160), 4);
  EXPECT_EQ(OpeningScale(1024, 768), 1);
  EXPECT_EQ(OpeningScale(800, 500), 1) << "never below 1";
}

TEST(Farewell, TerminalGetsTheRowsUpToTheLastFilledOne) {
  TextScreen text;
  auto put = [&](int row, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) text.At(1 + static_cast<int>(i), row).character = s[i];
  };
  put(2, "   VANT 02");
  put(4, "   Navod\xDB");  // a block character the terminal cannot show
  EXPECT_EQ(TerminalText(text), "\n   VANT 02\n\n   Navod?\n");
  EXPECT_EQ(TerminalText(TextScreen{}), "") << "a cleared screen prints nothing";
}
