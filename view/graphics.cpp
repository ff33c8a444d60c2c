// SPDX-License-Identifier: GPL-2.0-or-later
#include "view/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/device.h"
#include "view/font_bitmap.h"
#include "view/font_stroke.h"

namespace {

// Draws lines, bars, arcs, fills, sprites and text straight into the surface, one byte per pixel
// holding a colour index of 0 to 15. The setters only store the pen, fill and font, which later
// drawing calls read; EnterGraphics resets them all. Shapes may reach past the edges: single
// pixels go through Plot, which drops those outside, while the row helpers check nothing, so their
// callers clip first. Plot does not set the changed flag; the drawing methods here that use it do
// so themselves.
constexpr int kW = Surface::Width;
constexpr int kH = Surface::Height;
constexpr double kPi = 3.14159265358979323846;

bool OnSurface(int x, int y) { return x >= 0 && y >= 0 && x < kW && y < kH; }

// The fill pattern repeats from the screen origin, so neighbouring bars join
// without a seam.
bool PatternBit(const FillPattern& pattern, int x, int y) {
  return (pattern.rows[static_cast<size_t>(y & 7)] >> (7 - (x & 7))) & 1;
}

// Colour indices kept to their four bits, eight at a time.
constexpr uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0FULL;

// Moves eight pixels at a time through memcpy, which allows any alignment, then finishes byte by
// byte. The mask is the same in each byte, so byte order does not matter.
void CopyRow(uint8_t* to, const uint8_t* from, int count) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, from + i, 8);
    eight &= kLowNibbles;
    std::memcpy(to + i, &eight, 8);
  }
  for (; i < count; ++i) to[i] = static_cast<uint8_t>(from[i] & 15);
}

// A sprite row of ten: one move of eight and one of two.
void CopyRow10(uint8_t* to, const uint8_t* from) {
  uint64_t eight;
  std::memcpy(&eight, from, 8);
  eight &= kLowNibbles;
  std::memcpy(to, &eight, 8);
  uint16_t two;
  std::memcpy(&two, from + 8, 2);
  two &= 0x0F0F;
  std::memcpy(to + 8, &two, 2);
}

// A row of one colour; short ones (a board cell) by word moves, not a call.
void FillRow(uint8_t* to, uint8_t colour, size_t count) {
  if (count >= 64) {
    std::memset(to, colour, count);
    return;
  }
  // The product repeats the colour in all eight bytes, 5 becoming 0x0505050505050505, so any
  // leading part of it also serves for the shorter moves below.
  const uint64_t eight = colour * 0x0101010101010101ULL;
  size_t i = 0;
  for (; i + 8 <= count; i += 8) std::memcpy(to + i, &eight, 8);
  // At most seven pixels are left here, so one move each of four, two and one is enough: a count
  // of 15 goes as 8 + 4 + 2 + 1.
  if (i + 4 <= count) {
    std::memcpy(to + i, &eight, 4);
    i += 4;
  }
  if (i + 2 <= count) {
    std::memcpy(to + i, &eight, 2);
    i += 2;
  }
  if (i < count) to[i] = colour;
}

// For each glyph row byte, 0xFF in the pixels its set bits cover (bit 7
// leftmost), so that a row is painted in one masked eight-pixel move.
constexpr std::array<std::array<uint8_t, 8>, 256> kGlyphRowMasks = [] {
  std::array<std::array<uint8_t, 8>, 256> masks{};
  // Row byte 0x81 gives 0xFF in the first and last entries and 0 between. Entries lie in pixel
  // order in memory, so they can be loaded as one word on any byte order.
  for (size_t bits = 0; bits < 256; ++bits)
    for (size_t col = 0; col < 8; ++col) masks[bits][col] = ((bits >> (7 - col)) & 1) ? 0xFF : 0x00;
  return masks;
}();

// Degrees folded into 0 .. 359.
int FoldDegrees(int deg) { return ((deg % 360) + 360) % 360; }

}  // namespace

int Graphics::EnterGraphics() {
  // If the device does not open, the mode, the pixels and the drawing state stay as they were.
  if (!device_.Open()) return -1;
  screen_.graphicsMode = true;
  screen_.surface.pixels.fill(0);
  pen_ = 15;
  fillPattern_ = SolidPattern;
  fillColour_ = 15;
  font_ = 0;
  fontSize_ = 1;
  screen_.changed = true;
  device_.Record("mode graphics");
  return 0;
}

// Only the mode flag changes; the pixels, pen, fill and font are kept until EnterGraphics resets
// them.
void Graphics::LeaveGraphics() {
  screen_.graphicsMode = false;
  screen_.changed = true;
  device_.Record("mode text");
}

void Graphics::ClearGraphics() {
  screen_.surface.pixels.fill(0);
  screen_.changed = true;
}

void Graphics::Plot(int x, int y, int colour) {
  if (!OnSurface(x, y)) return;
  screen_.surface.pixels[static_cast<size_t>(y * kW + x)] = static_cast<uint8_t>(colour & 15);
}

// Copies a block of colour indices whose rows start `stride` bytes apart. No colour is
// transparent: 0 overwrites the surface like the others.
void Graphics::PutBlock(int x, int y, const uint8_t* colours, int width, int height, int stride) {
  screen_.changed = true;
  // A sprite wholly on the surface, the board's common case: fixed moves.
  if (width == 10 && height == 10 && x >= 0 && y >= 0 && x <= kW - 10 && y <= kH - 10) {
    uint8_t* to = &screen_.surface.pixels[static_cast<size_t>(y * kW + x)];
    for (int r = 0; r < 10; ++r, colours += stride, to += kW) CopyRow10(to, colours);
    return;
  }
  // Clips to the surface, adding in 64 bits so that a large x plus width cannot overflow. An empty
  // block ends up with x1 >= x2 or y1 >= y2 and is dropped.
  const auto x1 = static_cast<int>(std::max<int64_t>(x, 0));
  const auto x2 = static_cast<int>(std::min<int64_t>(int64_t{x} + width, kW));
  const auto y1 = static_cast<int>(std::max<int64_t>(y, 0));
  const auto y2 = static_cast<int>(std::min<int64_t>(int64_t{y} + height, kH));
  if (x1 >= x2 || y1 >= y2) return;
  // Skips the clipped rows and columns of the source: at x = -3, y = -2 copying starts 2 * stride
  // + 3 bytes in.
  const uint8_t* from = colours + static_cast<std::ptrdiff_t>(y1 - y) * stride + (x1 - x);
  uint8_t* to = &screen_.surface.pixels[static_cast<size_t>(y1 * kW + x1)];
  for (int py = y1; py < y2; ++py, from += stride, to += kW) CopyRow(to, from, x2 - x1);
}

// Off the surface the answer is 0, the same as for a pixel of colour 0, so callers that must tell
// them apart test the position first.
int Graphics::GetPixel(int x, int y) const {
  if (!OnSurface(x, y)) return 0;
  return screen_.surface.At(x, y);
}

void Graphics::SetPenColour(int colour) { pen_ = colour & 15; }

void Graphics::DrawLine(int x1, int y1, int x2, int y2) {
  screen_.changed = true;
  // A line wholly beside the surface paints nothing; skip walking it.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= kW && x2 >= kW) || (y1 >= kH && y2 >= kH))
    return;
  // Bresenham's walk in 64 bits, since the distance between two int coordinates may not fit an
  // int. dy is kept negative, so err balances both axes: (0,0) to (4,2) paints (0,0), (1,1),
  // (2,1), (3,2), (4,2).
  int64_t x = x1, y = y1;
  const int64_t dx = std::llabs(int64_t{x2} - x1), dy = -std::llabs(int64_t{y2} - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int64_t err = dx + dy;
  for (;;) {
    if (x >= 0 && y >= 0 && x < kW && y < kH) Plot(static_cast<int>(x), static_cast<int>(y), pen_);
    // Tested after plotting, so both ends are painted and a line of no length still gives one
    // pixel.
    if (x == x2 && y == y2) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Graphics::DrawRect(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x2, y1);
  DrawLine(x2, y1, x2, y2);
  DrawLine(x2, y2, x1, y2);
  DrawLine(x1, y2, x1, y1);
}

// Used by FillBar and FillRegion. Clear bits of the pattern paint colour 0; they do not let the
// old picture show through.
void Graphics::SetFill(const FillPattern& pattern, int colour) {
  fillPattern_ = pattern;
  fillColour_ = colour & 15;
}

void Graphics::FillBar(int x1, int y1, int x2, int y2) {
  screen_.changed = true;
  // Corners may come in either order, and both belong to the bar.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kW - 1);
  y2 = std::min(y2, kH - 1);
  // A bar wholly beside the surface comes out of the clamping reversed: x from -9 to -2 becomes 0
  // to -2.
  if (x1 > x2 || y1 > y2) return;
  const auto fill = static_cast<uint8_t>(fillColour_);
  const size_t count = static_cast<size_t>(x2 - x1 + 1);
  for (int y = y1; y <= y2; ++y) {
    uint8_t* row = &screen_.surface.pixels[static_cast<size_t>(y * kW + x1)];
    const uint8_t bits = fillPattern_.rows[static_cast<size_t>(y & 7)];
    // A row of all set or all clear bits has one colour, so it needs no pattern lookup per pixel.
    if (bits == 0xFF || bits == 0x00) {
      FillRow(row, bits ? fill : 0, count);
      continue;
    }
    // The eight colours of this pattern row, from the screen origin.
    std::array<uint8_t, 8> colours{};
    for (int i = 0; i < 8; ++i)
      colours[static_cast<size_t>(i)] = PatternBit(fillPattern_, i, y) ? fill : 0;
    for (int x = x1; x <= x2; ++x) row[x - x1] = colours[static_cast<size_t>(x & 7)];
  }
}

void Graphics::DrawCircle(int x, int y, int radius) { DrawArc(x, y, 0, 360, radius, radius); }

// The ellipse is walked pixel by pixel (one quadrant, mirrored four ways);
// each pixel is kept when its angle lies on the arc. An arc whose start is
// above its end runs counter-clockwise through 0 degrees.
void Graphics::DrawArc(int x, int y, int startDeg, int endDeg, int radiusX, int radiusY) {
  screen_.changed = true;
  if (radiusX < 0 || radiusY < 0) return;
  const int start = FoldDegrees(startDeg);
  // The sweep is measured counter-clockwise: 350 to 10 gives 20, and 90 to 0 gives 270. A full
  // turn also folds to 0, so differing angles such as 0 and 360 are put back to 360 below.
  int sweep = FoldDegrees(endDeg - startDeg);
  if (sweep == 0 && endDeg != startDeg) sweep = 360;
  const int64_t a = radiusX, b = radiusY;
  // Half a pixel of the arc, in degrees, so that end pixels are not lost.
  const double slack = 90.0 / kPi / static_cast<double>(std::max<int64_t>({a, b, 1}));
  auto onArc = [&](int64_t dx, int64_t dy) {
    if (sweep >= 360) return true;
    double deg;
    // With a zero radius the scaled form below would multiply the only nonzero offset by 0 and
    // lose its direction, so the plain angle is taken.
    if (a == 0 || b == 0) {
      deg = std::atan2(static_cast<double>(-dy), static_cast<double>(dx)) * 180.0 / kPi;
    } else {
      // Scaling by the opposite radius gives the ellipse's parameter angle, the one the end points
      // below use with cos and sin. dy is negated because rows grow downwards while angles grow
      // upwards.
      deg = std::atan2(static_cast<double>(-dy * a), static_cast<double>(dx * b)) * 180.0 / kPi;
    }
    // Folded to start at -slack, not 0, so a pixel just before the start angle still counts: at
    // radius 60 slack is about 0.48, and -0.3 is kept.
    double from = deg - start;
    while (from < -slack) from += 360.0;
    while (from >= 360.0 - slack) from -= 360.0;
    return from <= sweep + slack;
  };
  auto plot = [&](int64_t dx, int64_t dy) {
    const int64_t px = x + dx, py = y + dy;
    if (px < 0 || py < 0 || px >= kW || py >= kH) return;
    if (onArc(dx, dy)) Plot(static_cast<int>(px), static_cast<int>(py), pen_);
  };
  // ex climbs from -a to 0 while ey grows from 0; the four plots mirror that quadrant. err decides
  // whether the next step moves in x, in y or in both.
  int64_t ex = -a, ey = 0;
  int64_t e2 = b * b, err = ex * (2 * e2 + ex) + e2;
  do {
    plot(-ex, ey);
    plot(ex, ey);
    plot(ex, -ey);
    plot(-ex, -ey);
    e2 = 2 * err;
    if (e2 >= (ex * 2 + 1) * b * b) {
      ++ex;
      err += (ex * 2 + 1) * b * b;
    }
    if (e2 <= (ey * 2 + 1) * a * a) {
      ++ey;
      err += (ey * 2 + 1) * a * a;
    }
  } while (ex <= 0);
  // With radiusX 0 and radiusY 5 the loop above ends after the centre pixel, and this one adds the
  // rows 1 to 5 above and below it.
  while (ey++ < b) {  // the tips of very flat ellipses
    plot(0, ey);
    plot(0, -ey);
  }
  // The two end points exactly, so that short arcs are never empty.
  if (sweep < 360) {
    for (int deg : {start, start + sweep}) {
      const double rad = deg * kPi / 180.0;
      const long px = std::lround(x + static_cast<double>(a) * std::cos(rad));
      const long py = std::lround(y - static_cast<double>(b) * std::sin(rad));
      if (px >= 0 && py >= 0 && px < kW && py < kH)
        Plot(static_cast<int>(px), static_cast<int>(py), pen_);
    }
  }
}

// Four-connected, so that a border drawn as a one-pixel line never leaks.
void Graphics::FillRegion(int x, int y, int border) {
  screen_.changed = true;
  border &= 15;
  if (!OnSurface(x, y) || GetPixel(x, y) == border) return;
  // Painted pixels usually still differ from the border colour, so only this map shows where the
  // fill has been; without it the loop would not end.
  std::vector<uint8_t> seen(static_cast<size_t>(kW * kH), 0);
  auto open = [&](int px, int py) {
    return !seen[static_cast<size_t>(py * kW + px)] && GetPixel(px, py) != border;
  };
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    auto [sx, sy] = todo.back();
    todo.pop_back();
    // A waiting point may have been covered by another run since it was pushed.
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < kW - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      seen[static_cast<size_t>(sy * kW + px)] = 1;
      Plot(px, sy, PatternBit(fillPattern_, px, sy) ? fillColour_ : 0);
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kH) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        // One seed per open stretch is enough, as the run is widened both ways when popped: open
        // pixels at 3, 4 and 7 push 3 and 7.
        if (o && !inRun) todo.emplace_back(px, ny);
        inRun = o;
      }
    }
  }
}

// The direction is ignored. Sizes are held to 1 to 10, so 0 draws as 1.
void Graphics::SetFont(int font, int /*direction*/, int size) {
  font_ = font;
  fontSize_ = std::clamp(size, 1, 10);
}

void Graphics::DrawText(int x, int y, std::string_view text) {
  screen_.changed = true;
  if (font_ == 0) {
    const int n = fontSize_;
    const uint64_t penEight = static_cast<uint8_t>(pen_) * 0x0101010101010101ULL;
    for (size_t i = 0; i < text.size(); ++i) {
      const int cx = x + static_cast<int>(i) * 8 * n;
      // Skips a character wholly off the surface but goes on, since text starting left of the edge
      // may come into view later.
      if (cx >= kW || cx + 8 * n <= 0 || y >= kH || y + 8 * n <= 0) continue;
      const auto& glyph = BitmapGlyph(static_cast<uint8_t>(text[i]));
      if (n == 1 && cx >= 0 && y >= 0 && cx + 8 <= kW && y + 8 <= kH) {
        // Wholly on the surface: straight into the rows.
        for (int row = 0; row < 8; ++row) {
          const uint8_t bits = glyph[static_cast<size_t>(row)];
          if (bits == 0) continue;
          uint8_t* to = &screen_.surface.pixels[static_cast<size_t>((y + row) * kW + cx)];
          uint64_t eight, mask;
          std::memcpy(&eight, to, 8);
          std::memcpy(&mask, kGlyphRowMasks[bits].data(), 8);
          // Takes the pen where the glyph bit is set and the old pixel elsewhere, so text has no
          // background of its own.
          eight = (eight & ~mask) | (penEight & mask);
          std::memcpy(to, &eight, 8);
        }
        continue;
      }
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
          if (!((glyph[static_cast<size_t>(row)] >> (7 - col)) & 1)) continue;
          // Each font pixel becomes an n by n square, clipped pixel by pixel in Plot.
          for (int py = 0; py < n; ++py)
            for (int px = 0; px < n; ++px) Plot(cx + col * n + px, y + row * n + py, pen_);
        }
    }
    return;
  }
  // The mask starts above and left of the text point to leave room for the pen, hence its negative
  // origin is added to each position.
  const StrokeMask mask = RenderStrokeText(font_, fontSize_, text);
  for (int my = 0; my < mask.height; ++my)
    for (int mx = 0; mx < mask.width; ++mx)
      if (mask.At(mx, my)) Plot(x + mask.originX + mx, y + mask.originY + my, pen_);
}

// For font 0, five characters at size 2 give 80. For stroke fonts this is the advance, including
// the spacing after the last glyph, not the painted extent.
int Graphics::TextWidth(std::string_view text) const {
  if (font_ == 0) return static_cast<int>(text.size()) * 8 * fontSize_;
  return StrokeTextWidth(font_, fontSize_, text);
}
