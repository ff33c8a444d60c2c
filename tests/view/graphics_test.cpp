// SPDX-License-Identifier: GPL-2.0-or-later
// The drawing library: clipping, patterns, lines, circles, arcs, region fill
// and the two kinds of text.
#include "view/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "test_kit.h"
#include "trace_kit.h"

namespace {

// Draws with Graphics on the game's own surface and judges the result by reading pixels back.
// SetUp enters graphics before each test, so a test begins with a black surface, pen 15, a solid
// fill and font 0 at size 1. Pen, fill and font persist from call to call, and ClearGraphics wipes
// the pixels but keeps the pen, so tests with several cases clear between them. Count and PixelsOf
// scan the whole surface, which makes their answers exact only while nothing else has been painted
// in the colour asked for.
struct Drawing : ::testing::Test {
  TestGame t{TracingOptions()};
  // Refers into the game that t owns. Members are initialised in declaration order, so t has to
  // stay above it.
  Graphics& g = t.game->graphics;
  void SetUp() override { g.EnterGraphics(); }

  int Count(int colour) const {
    int n = 0;
    // Each comparison adds 0 or 1, over the raw pixel array rather than through GetPixel.
    for (uint8_t p : t.game->screen.surface.pixels) n += p == colour;
    return n;
  }
  // Every pixel of the given colour, as offsets from (cx, cy).
  std::vector<std::pair<int, int>> PixelsOf(int colour, int cx, int cy) const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < Surface::Height; ++y)
      for (int x = 0; x < Surface::Width; ++x)
        if (g.GetPixel(x, y) == colour) out.emplace_back(x - cx, y - cy);
    return out;
  }
};

TEST_F(Drawing, EnterGraphicsResetsTheStateAndLeavingIsTraced) {
  // Pen, pattern, fill colour, font number, font size and one pixel all leave their defaults here,
  // so a reset that skipped one of them fails below.
  g.SetPenColour(3);
  g.SetFill(HellPattern, 4);
  g.SetFont(1, 0, 3);
  g.SetPixel(5, 5, 9);
  ASSERT_EQ(g.EnterGraphics(), 0);
  EXPECT_EQ(g.GetPixel(5, 5), 0);
  EXPECT_EQ(g.PenColour(), 15);
  EXPECT_EQ(g.FillColour(), 15);
  EXPECT_EQ(g.FillPatternNow().rows, SolidPattern.rows);
  EXPECT_EQ(g.FontNumber(), 0);
  EXPECT_EQ(g.FontSize(), 1);
  g.LeaveGraphics();
  EXPECT_FALSE(g.InGraphics());
  const auto& trace = t.device->TraceLines();
  // SetUp's EnterGraphics, the second call above and LeaveGraphics give one line each; the drawing
  // and setting calls in between add none.
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0], "0 mode graphics");
  EXPECT_EQ(trace[1], "0 mode graphics");
  EXPECT_EQ(trace[2], "0 mode text");
}

// Each operation reaches past an edge. What lies inside is painted; the
// pixels where a write past an edge would land (the other end of the next or
// previous row) stay black.
TEST_F(Drawing, NothingIsWrittenOutsideTheSurface) {
  struct Case {
    const char* name;
    std::function<void(Graphics&)> draw;
    std::vector<std::pair<int, int>> painted;
    // These are the places where a missing clip would show. With 640 pixels to a row, (645, 20)
    // has the offset 20 * 640 + 645, which is also that of (5, 21).
    std::vector<std::pair<int, int>> untouched;
  };
  const std::vector<Case> cases = {
      {"bar to x 645",
       [](Graphics& gr) { gr.FillBar(630, 10, 645, 20); },
       {{630, 10}, {639, 10}, {639, 20}},
       {{0, 11}, {5, 21}, {0, 20}}},
      {"bar above and left",
       [](Graphics& gr) { gr.FillBar(-5, -5, 3, 3); },
       {{0, 0}, {3, 3}},
       {{639, 0}, {635, 2}, {4, 0}}},
      {"bar below",
       [](Graphics& gr) { gr.FillBar(10, 470, 20, 490); },
       {{10, 479}, {20, 479}},
       {{21, 479}, {10, 469}}},
      {"pixels off every edge",
       [](Graphics& gr) {
         // Unclipped, (640, 0) would land on (0, 1) and (-1, 1) on (639, 0). The writes above and
         // below the surface have no neighbouring row to land in, so edge pixels in their columns
         // are watched instead.
         gr.SetPixel(640, 0, 15);
         gr.SetPixel(-1, 1, 15);
         gr.SetPixel(0, 480, 15);
         gr.SetPixel(5, -1, 15);
       },
       {},
       {{0, 1}, {639, 0}, {0, 479}, {5, 0}, {5, 479}}},
      {"line across",
       [](Graphics& gr) { gr.DrawLine(-100, 100, 900, 100); },
       {{0, 100}, {639, 100}},
       {{0, 101}, {639, 99}}},
      {"line far outside",
       [](Graphics& gr) { gr.DrawLine(-100000, -5, 100000, -5); },
       {},
       {{0, 0}, {639, 0}}},
      {"circle round a corner",
       [](Graphics& gr) { gr.DrawCircle(639, 0, 20); },
       {{619, 0}, {639, 20}},
       {{0, 1}, {0, 19}, {0, 21}}},
      {"text past the right edge",
       [](Graphics& gr) { gr.DrawText(636, 100, "HHH"); },
       {{636, 100}, {637, 100}},
       {{0, 101}, {1, 102}, {2, 101}}},
      {"text from the left",
       [](Graphics& gr) { gr.DrawText(-4, 100, "HH"); },
       {{1, 100}, {4, 100}},
       {{639, 99}, {638, 100}, {637, 101}}},
      {"large text at the bottom",
       [](Graphics& gr) {
         // Size 4 makes each 8-pixel cell 32 wide and high, so the two letters span x 600 to 663
         // and y 470 to 501 and cross the right and the bottom edge together.
         gr.SetFont(0, 0, 4);
         gr.DrawText(600, 470, "MM");
       },
       {{600, 470}, {600, 479}},
       {{0, 0}, {5, 0}, {0, 1}}},
      {"outline text at the corner",
       [](Graphics& gr) {
         // No painted pixel is listed for this case, so it checks only that nothing wraps to the
         // top left.
         gr.SetFont(1, 0, 8);
         gr.DrawText(600, 440, "HH");
       },
       {},
       {{0, 0}, {10, 0}, {0, 1}}},
      {"fill reaching the edges",
       [](Graphics& gr) {
         // Nothing on the surface has the border colour 12, so only the surface's edges can end
         // this fill.
         gr.SetFill(SolidPattern, 14);
         gr.FillRegion(320, 240, 12);
       },
       {{0, 0}, {639, 479}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Besides clearing the pixels, this undoes the font and fill that an earlier case has set;
    // otherwise later text would come out in the wrong size.
    g.EnterGraphics();
    c.draw(g);
    for (auto [x, y] : c.painted) EXPECT_NE(g.GetPixel(x, y), 0) << x << "," << y;
    for (auto [x, y] : c.untouched) EXPECT_EQ(g.GetPixel(x, y), 0) << x << "," << y;
  }
}

TEST_F(Drawing, PatternsRepeatFromTheOriginAndClearBitsPaintBlack) {
  g.SetFill(SolidPattern, 9);
  // Colour 9 underneath tells a clear pattern bit, which must paint black, from a pixel that was
  // not painted at all.
  g.FillBar(0, 0, 39, 39);
  g.SetFill(HellPattern, 15);
  g.FillBar(3, 2, 20, 25);  // a corner off the pattern's grid
  for (int y = 2; y <= 25; ++y)
    for (int x = 3; x <= 20; ++x) {
      // The pattern is indexed by screen position, not by distance from the bar's corner, and bit
      // 7 is the leftmost pixel. At x = 10, 10 % 8 = 2, so bit 5 decides.
      const bool set = (HellPattern.rows[static_cast<size_t>(y % 8)] >> (7 - x % 8)) & 1;
      ASSERT_EQ(g.GetPixel(x, y), set ? 15 : 0) << x << "," << y;
    }
  EXPECT_EQ(g.GetPixel(2, 2), 9);
  EXPECT_EQ(g.GetPixel(21, 25), 9);
  EXPECT_EQ(g.GetPixel(3, 26), 9);
}

TEST_F(Drawing, BarsTakeTheirCornersInEitherOrder) {
  g.SetFill(SolidPattern, 5);
  g.FillBar(20, 30, 10, 25);
  // Both corners belong to the bar: x 10 to 20 is 11 columns and y 25 to 30 is 6 rows.
  EXPECT_EQ(Count(5), 11 * 6);
  EXPECT_EQ(g.GetPixel(10, 25), 5);
  EXPECT_EQ(g.GetPixel(20, 30), 5);
}

TEST_F(Drawing, LinesIncludeBothEndsAndStayConnected) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // A single point, a level line, a line drawn backwards, a steep one, and a nearly level one
  // running right to left.
  for (const Case c : {Case{10, 10, 10, 10}, Case{10, 10, 50, 10}, Case{50, 40, 10, 10},
                       Case{10, 10, 13, 60}, Case{200, 5, 100, 6}}) {
    SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " + std::to_string(c.x2) +
                 "," + std::to_string(c.y2));
    g.ClearGraphics();
    g.SetPenColour(7);
    g.DrawLine(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(g.GetPixel(c.x1, c.y1), 7);
    EXPECT_EQ(g.GetPixel(c.x2, c.y2), 7);
    // One pixel per step along the longer axis: no gaps, no doubling.
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
    // From (10, 10) to (13, 60) the longer axis spans 50, so 51 pixels are due; the single point
    // gives 1.
    EXPECT_EQ(Count(7), steps);
  }
}

TEST_F(Drawing, RectanglesAreOutlinesOnly) {
  g.SetPenColour(4);
  g.DrawRect(10, 10, 20, 15);
  // Two full rows of 11 pixels, plus two sides of 4 (y 11 to 14) that leave out the corners
  // already counted.
  EXPECT_EQ(Count(4), 2 * 11 + 2 * 4);
  EXPECT_EQ(g.GetPixel(15, 12), 0);
  EXPECT_EQ(g.GetPixel(20, 15), 4);
}

TEST_F(Drawing, CirclesAreRoundAndClosed) {
  g.SetPenColour(12);
  g.DrawCircle(100, 100, 10);
  const auto pixels = PixelsOf(12, 100, 100);
  ASSERT_FALSE(pixels.empty());
  for (auto [dx, dy] : pixels) {
    const double r = std::hypot(dx, dy);
    // Rounding to whole pixels moves a point off the true circle, so three quarters of a pixel is
    // allowed either way.
    EXPECT_NEAR(r, 10.0, 0.75) << dx << "," << dy;
  }
  for (auto [x, y] : {std::pair{110, 100}, {90, 100}, {100, 90}, {100, 110}})
    EXPECT_EQ(g.GetPixel(x, y), 12);
  // Closed: a fill inside does not escape.
  g.SetFill(SolidPattern, 14);
  // (100, 80) lies 10 pixels outside the circle and would turn 14 if the outline had a gap.
  g.FillRegion(100, 100, 12);
  EXPECT_EQ(g.GetPixel(100, 100), 14);
  EXPECT_EQ(g.GetPixel(100, 80), 0);
  g.ClearGraphics();
  g.DrawCircle(50, 50, 0);
  // Radius 0 still draws the centre pixel instead of nothing.
  EXPECT_EQ(Count(12), 1);
  EXPECT_EQ(g.GetPixel(50, 50), 12);
}

TEST_F(Drawing, ArcsRunCounterClockwiseAndWrapThroughZero) {
  // Which of the eight compass points (0, 45, ... 315 degrees) an arc of
  // radius 20 touches.
  struct Case {
    int start, end;
    const char* points;  // '#' for each direction drawn, from 0 degrees on
  };
  // An end below the start runs on through 360: 90 to 0 passes 180 and 270 and misses only 45. A
  // start of 360 acts as 0 and -90 as 270, while equal angles give a single point, not a full
  // turn.
  const Case cases[] = {
      {0, 90, "###....."},    {90, 0, "#.######"},  {270, 90, "###...##"},
      {360, 180, "#####..."}, {0, 180, "#####..."}, {180, 270, "....###."},
      {0, 360, "########"},   {-90, 0, "#.....##"}, {45, 45, ".#......"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    g.ClearGraphics();
    g.SetPenColour(15);
    g.DrawArc(200, 200, c.start, c.end, 20, 20);
    std::string got;
    for (int k = 0; k < 8; ++k) {
      const double rad = k * 45 * 3.14159265358979 / 180;
      const int x = 200 + static_cast<int>(std::lround(20 * std::cos(rad)));
      // Screen y grows downwards, so the sine is subtracted. At 45 degrees 20 * 0.707 rounds to
      // 14, giving (214, 186).
      const int y = 200 - static_cast<int>(std::lround(20 * std::sin(rad)));
      // One pixel of slack absorbs different rounding in DrawArc. Neighbouring compass points lie
      // about 15 pixels apart, so the slack cannot mistake one for another.
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near |= g.GetPixel(x + dx, y + dy) == 15;
      got += near ? '#' : '.';
    }
    EXPECT_EQ(got, c.points);
  }
}

TEST_F(Drawing, EllipticArcsReachTheirRadiiAndSmallOnesAreNotLost) {
  g.SetPenColour(7);
  g.DrawArc(300, 100, 0, 360, 25, 18);
  EXPECT_EQ(g.GetPixel(325, 100), 7);
  EXPECT_EQ(g.GetPixel(275, 100), 7);
  EXPECT_EQ(g.GetPixel(300, 82), 7);
  EXPECT_EQ(g.GetPixel(300, 118), 7);
  g.ClearGraphics();
  // The horns of the level-50 figure: tiny arcs with start above end.
  g.DrawArc(315, 169, 90, 0, 2, 5);
  // From 270 through 0 to 90 is the right half of the ellipse, whose outermost point is 325 + 2 =
  // 327.
  g.DrawArc(325, 169, 270, 90, 2, 5);
  EXPECT_GT(Count(7), 8);
  EXPECT_EQ(g.GetPixel(315, 164), 7);  // top of the left horn
  EXPECT_EQ(g.GetPixel(327, 169), 7);  // right side of the right one
  g.ClearGraphics();
  g.DrawArc(100, 100, 0, 360, 0, 4);  // no width: a vertical stroke
  // With radius 0 across and 4 down, the stroke covers y 96 to 104.
  EXPECT_EQ(Count(7), 9);
}

TEST_F(Drawing, RegionFillStopsAtTheBorderColourOnly) {
  g.SetPenColour(12);
  g.DrawRect(50, 50, 90, 80);
  g.SetPenColour(3);
  g.DrawLine(60, 60, 70, 60);  // another colour inside is filled over
  g.SetFill(SolidPattern, 14);
  g.FillRegion(55, 55, 12);
  EXPECT_EQ(g.GetPixel(65, 60), 14);
  EXPECT_EQ(g.GetPixel(89, 79), 14);
  EXPECT_EQ(g.GetPixel(50, 50), 12);
  EXPECT_EQ(g.GetPixel(49, 60), 0);
  // The inside is x 51 to 89 by y 51 to 79, and the 11 pixels of the colour 3 line count as
  // filled.
  EXPECT_EQ(Count(14), 39 * 29);
}

TEST_F(Drawing, RegionFillDoesNotLeakThroughDiagonalBorders) {
  g.SetPenColour(12);
  // Pixels of a 45 degree line touch only at their corners. A fill that also stepped diagonally
  // would slip between them and reach (60, 60) or (140, 140).
  g.DrawLine(100, 50, 150, 100);
  g.DrawLine(150, 100, 100, 150);
  g.DrawLine(100, 150, 50, 100);
  g.DrawLine(50, 100, 100, 50);
  g.SetFill(SolidPattern, 10);
  g.FillRegion(100, 100, 12);
  EXPECT_EQ(g.GetPixel(100, 100), 10);
  EXPECT_EQ(g.GetPixel(60, 60), 0);
  EXPECT_EQ(g.GetPixel(140, 140), 0);
}

TEST_F(Drawing, RegionFillWithAPatternEndsAndIgnoresBadStarts) {
  g.SetPenColour(15);
  g.DrawRect(10, 10, 40, 40);
  g.SetFill(HellPattern, 15);
  g.FillRegion(20, 20, 15);           // the pattern's own colour is the border
  // The bits in these notes count from the left: 21 % 8 = 5 and 20 % 8 = 4. The rows come from 19
  // % 8 = 3 and 16 % 8 = 0.
  EXPECT_EQ(g.GetPixel(21, 19), 0);   // pattern row 3 (18): bit 5 clear
  EXPECT_EQ(g.GetPixel(20, 16), 15);  // pattern row 0 (18): bit 4 set
  // Taken after the pattern fill, whose set bits are colour 15 too, so the later check covers
  // border and pattern together.
  const int before = Count(15);
  g.SetFill(SolidPattern, 2);
  g.FillRegion(10, 10, 15);  // on the border
  g.FillRegion(-1, 20, 15);  // off the surface
  g.FillRegion(20, 480, 15);
  EXPECT_EQ(Count(15), before);
  EXPECT_EQ(Count(2), 0);
}

TEST_F(Drawing, BitmapTextPaintsOnlyGlyphPixelsAndScales) {
  g.SetFill(SolidPattern, 4);
  // A background other than black shows whether text leaves the pixels around its strokes alone.
  g.FillBar(0, 0, 63, 31);
  g.SetPenColour(15);
  g.DrawText(0, 0, "H H");
  int painted = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int p = g.GetPixel(x, y);
      EXPECT_TRUE(p == 15 || p == 4);
      painted += p == 15;
      EXPECT_EQ(p, g.GetPixel(x + 16, y)) << "the second H, two cells on";
      EXPECT_EQ(g.GetPixel(x + 8, y), 4) << "the blank";
    }
  EXPECT_GT(painted, 10);
  g.SetFont(0, 0, 2);
  g.DrawText(0, 16, "H");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const int small = g.GetPixel(x, y);
      // k runs over the 2 x 2 block that one small pixel becomes: k % 2 is the column and k / 2
      // the row.
      for (int k = 0; k < 4; ++k) EXPECT_EQ(g.GetPixel(2 * x + k % 2, 16 + 2 * y + k / 2), small);
    }
  // Nine characters of 8 pixels, doubled by the size 2 that is still set.
  EXPECT_EQ(g.TextWidth("Zadej kod"), 144);
}

TEST_F(Drawing, OutlineFontsScaleWithTheirSize) {
  // Measures the box around the painted pixels. If nothing is painted the starting values give a
  // negative size, which fails the checks below.
  auto bounds = [&](int font, int size, const char* text) {
    g.ClearGraphics();
    g.SetFont(font, 0, size);
    g.DrawText(100, 100, text);
    int minX = 9999, maxX = -1, minY = 9999, maxY = -1;
    for (int y = 0; y < Surface::Height; ++y)
      for (int x = 0; x < Surface::Width; ++x)
        if (g.GetPixel(x, y)) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    return std::pair{maxX - minX + 1, maxY - minY + 1};
  };
  for (int font : {1, 5, 10}) {
    SCOPED_TRACE(font);
    const auto [w3, h3] = bounds(font, 3, "ZALVOR");
    const auto [w6, h6] = bounds(font, 6, "ZALVOR");
    EXPECT_GT(h3, 15);
    // Strokes land on whole pixels, so the doubled size is matched within a tolerance rather than
    // exactly.
    EXPECT_NEAR(static_cast<double>(w6) / w3, 2.0, 0.25);
    EXPECT_NEAR(static_cast<double>(h6) / h3, 2.0, 0.25);
  }
  // Font 10 is hollow: across its broad "I" stroke, two edges and a clear middle.
  g.ClearGraphics();
  g.SetFont(10, 0, 6);
  g.DrawText(100, 100, "I");
  std::string across;
  for (int x = 90; x < 130; ++x) {
    const char p = g.GetPixel(x, 150) ? '#' : '.';
    // A run of equal pixels adds one character, so the result shows the order of strokes and gaps
    // whatever their thickness. A solid stroke would read .#. here.
    if (across.empty() || across.back() != p) across += p;
  }
  EXPECT_EQ(across, ".#.#.");
}

}  // namespace
