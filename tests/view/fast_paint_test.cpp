// SPDX-License-Identifier: GPL-2.0-or-later
// The row-at-a-time painting of blocks, bars and bitmap text gives exactly
// the pixels that painting them one SetPixel at a time gives, at every edge;
// and a machine that keeps no trace is spared the event texts but still
// learns that the program ended.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "test_kit.h"
#include "view/font_bitmap.h"
#include "view/graphics.h"

namespace {

// The same drawing, painted by the fast routine on one game and pixel by pixel
// on another.
struct PaintCase {
  const char* name;
  // Both functions must describe the same drawing; each runs on a fresh game with the same
  // background.
  std::function<void(Graphics&)> fast;
  std::function<void(Graphics&)> slow;
};

// Ten rows of ten colours, some above 15 to show they are taken modulo 16.
std::array<uint8_t, 100> Block() {
  std::array<uint8_t, 100> block{};
  // The values run from 0 to 18 and each row starts on a different one, so a row taken from the
  // wrong place shows. For i = 5 it is 35 % 19 = 16, for i = 10 it is 71 % 19 = 14.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>((i * 7 + i / 10) % 19);
  return block;
}

// Passes coordinates beyond the surface straight to SetPixel, whose handling of them is the
// standard the fast routine is held to.
void BlockPixels(Graphics& g, int x, int y) {
  const auto block = Block();
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) g.SetPixel(x + c, y + r, block[static_cast<size_t>(r * 10 + c)]);
}

void BarPixels(Graphics& g, const FillPattern& pattern, int colour, int x1, int y1, int x2,
               int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) {
      // The pattern is tied to the surface, not to the bar's corner: x 3 reads bit 4 whatever x1
      // is. The mask also works left of and above the surface, as -11 & 7 is 5 and -6 & 7 is 2.
      const bool set = (pattern.rows[static_cast<size_t>(y & 7)] >> (7 - (x & 7))) & 1;
      // Clear bits are painted black, so a bar covers what lay beneath it; both end coordinates
      // belong to the bar.
      g.SetPixel(x, y, set ? colour : 0);
    }
}

void TextPixels(Graphics& g, int x, int y, int size, const std::string& text, int pen) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = BitmapGlyph(static_cast<uint8_t>(text[i]));
    // Each character advances 8 * size pixels: at size 3, from x 610, the second one starts at
    // 634.
    const int cx = x + static_cast<int>(i) * 8 * size;
    for (int row = 0; row < 8 * size; ++row)
      for (int col = 0; col < 8 * size; ++col)
        if ((glyph[static_cast<size_t>(row / size)] >> (7 - col / size)) & 1)
          g.SetPixel(cx + col, y + row, pen);
  }
}

// All eight rows differ and some are not symmetric, so a shifted row or a reversed bit order
// cannot pass unnoticed.
constexpr FillPattern kStripes{{0xFF, 0x00, 0xAA, 0x55, 0xF0, 0x0F, 0x81, 0x7E}};

TEST(FastPaint, MatchesPaintingPixelByPixelAtEveryEdge) {
  const auto block = Block();
  auto putBlock = [block](int x, int y) {
    // Each closure holds its own copy of the block, so the pointer from data() is valid whenever
    // the case runs.
    return [block, x, y](Graphics& g) { g.PutBlock(x, y, block.data(), 10, 10, 10); };
  };
  auto blockPixels = [](int x, int y) { return [x, y](Graphics& g) { BlockPixels(g, x, y); }; };
  auto bar = [](const FillPattern& p, int colour, int x1, int y1, int x2, int y2) {
    // The pattern is captured by reference and must outlive the cases; a temporary passed here
    // would dangle by the time the closure runs.
    return [&p, colour, x1, y1, x2, y2](Graphics& g) {
      g.SetFill(p, colour);
      g.FillBar(x1, y1, x2, y2);
    };
  };
  auto barPixels = [](const FillPattern& p, int colour, int x1, int y1, int x2, int y2) {
    return [&p, colour, x1, y1, x2, y2](Graphics& g) { BarPixels(g, p, colour, x1, y1, x2, y2); };
  };
  auto text = [](int x, int y, int size, std::string s) {
    return [x, y, size, s](Graphics& g) {
      g.SetPenColour(13);
      g.SetFont(0, 0, size);
      g.DrawText(x, y, s);
    };
  };
  auto textPixels = [](int x, int y, int size, std::string s) {
    // The 13 must equal the pen colour set in the text lambda above.
    return [x, y, size, s](Graphics& g) { TextPixels(g, x, y, size, s, 13); };
  };
  // Positions are chosen so that shapes cross an edge part way: the block at x 635 covers 635 to
  // 644, and 81 characters from x -5 reach 642, cutting the first and the last.
  const std::vector<PaintCase> cases = {
      {"block inside", putBlock(100, 200), blockPixels(100, 200)},
      {"block past the right edge", putBlock(635, 40), blockPixels(635, 40)},
      {"block past the left edge", putBlock(-4, 40), blockPixels(-4, 40)},
      {"block past the top", putBlock(50, -7), blockPixels(50, -7)},
      {"block past the bottom", putBlock(50, 475), blockPixels(50, 475)},
      {"block in the far corner", putBlock(633, 473), blockPixels(633, 473)},
      {"block wholly outside", putBlock(640, 100), blockPixels(640, 100)},
      {"solid bar to x 645", bar(SolidPattern, 3, 0, 0, 645, 9),
       barPixels(SolidPattern, 3, 0, 0, 645, 9)},
      {"striped bar off the grid", bar(kStripes, 14, 3, 5, 60, 30),
       barPixels(kStripes, 14, 3, 5, 60, 30)},
      {"striped bar round the top left", bar(kStripes, 9, -11, -6, 12, 13),
       barPixels(kStripes, 9, -11, -6, 12, 13)},
      {"hell bar round the bottom right", bar(HellPattern, 4, 600, 461, 700, 500),
       barPixels(HellPattern, 4, 600, 461, 700, 500)},
      {"text inside", text(8, 1, 1, "Tak do akce! 0123"), textPixels(8, 1, 1, "Tak do akce! 0123")},
      {"text across both side edges", text(-5, 470, 1, std::string(81, 'W')),
       textPixels(-5, 470, 1, std::string(81, 'W'))},
      {"text past the bottom and top", text(300, 475, 1, "gjpqy"),
       textPixels(300, 475, 1, "gjpqy")},
      {"text above the top", text(300, -3, 1, "ABC"), textPixels(300, -3, 1, "ABC")},
      {"large text round the corner", text(610, 460, 3, "M#"), textPixels(610, 460, 3, "M#")},
  };
  for (const PaintCase& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame fast, slow;
    for (TestGame* t : {&fast, &slow}) {
      t->game->graphics.EnterGraphics();
      // A background of every colour, so that a pixel painted black shows.
      for (size_t i = 0; i < t->game->screen.surface.pixels.size(); ++i)
        t->game->screen.surface.pixels[i] = static_cast<uint8_t>(i % 15 + 1);
      // Cleared after the setup, so that the check below sees only what the fast painting did.
      t->game->screen.changed = false;
    }
    c.fast(fast.game->graphics);
    c.slow(slow.game->graphics);
    // Expected in every case, even for the block that lies wholly outside.
    EXPECT_TRUE(fast.game->screen.changed);
    const auto& a = fast.game->screen.surface.pixels;
    const auto& b = slow.game->screen.surface.pixels;
    // Differences are counted and reported once per case with the first position, instead of one
    // failure for each pixel.
    size_t differing = 0, first = a.size();
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      if (differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at " << first % Surface::Width << ","
                             << first / Surface::Width;
  }
}

// Runs the same calls with and without a trace: the sounding tone and the recorded exit must
// agree, and only the trace lines may differ.
TEST(FastPaint, AMachineWithoutATraceStillLearnsTheExitAndSoundsEveryTone) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "trace kept" : "no trace");
    HeadlessOptions options;
    options.keepTrace = keep;
    TestGame t(options);
    EXPECT_EQ(t.device->Recording(), keep);
    t.game->console.Tone(440);
    EXPECT_EQ(t.device->SoundingHz(), 440);
    t.game->console.Tone(18);  // too low for the speaker: no change
    EXPECT_EQ(t.device->SoundingHz(), 440);
    t.game->console.WaitMs(5);
    t.game->console.Silence();
    EXPECT_EQ(t.device->SoundingHz(), 0);
    EXPECT_THROW(t.game->console.EndProgram(3), ProgramExit);
    EXPECT_TRUE(t.device->ExitRecorded());
    // The tone of 18 is listed although it left 440 sounding. The wait of 5 moves the clock, so
    // silence and exit carry the time 5.
    const std::vector<std::string> expected =
        keep ? std::vector<std::string>{"0 tone 440", "0 tone 18", "0 wait 5", "5 silence",
                                        "5 exit 3"}
             : std::vector<std::string>{};
    EXPECT_EQ(t.device->TraceLines(), expected);
  }
}

}  // namespace
