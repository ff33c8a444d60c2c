// SPDX-License-Identifier: GPL-2.0-or-later
#include "view/font_stroke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "view/plain_decimal.h"

namespace {

// Glyphs are drawn on a grid where capitals run from y = 0 to the baseline at
// y = 12, small letters from y = 4, descenders to y = 16. Commands: M x y
// (move), L x y (line), A cx cy rx ry from to (elliptic arc continuing the
// stroke; degrees, counter-clockwise when to > from), B (the same arc starting
// a new stroke). The width is the glyph's extent in x.
struct StrokeGlyph {
  char character;
  double width;
  const char* path;
};

// Arc angles start at the right and y grows downwards, so 'J' reads: down from (6, 0) to (6, 9),
// then the arc around (3, 9) from 0 to -180 degrees, through the lowest point (3, 12) on the
// baseline, to (0, 9). An A command should begin where the last point lies, since any gap is
// bridged by a straight line.
constexpr StrokeGlyph kGlyphs[] = {
    {'A', 8, "M0 12 L4 0 L8 12 M1.33 8 L6.67 8"},
    {'B', 7.5, "M0 12 L0 0 L4 0 A4 3 3 3 90 -90 L0 6 M4 6 L4.5 6 A4.5 9 3 3 90 -90 L0 12"},
    {'C', 8.5, "B4.5 6 4.5 6 45 315"},
    {'D', 8, "M0 0 L0 12 L3 12 A3 6 5 6 -90 90 L0 0"},
    {'E', 7, "M7 0 L0 0 L0 12 L7 12 M0 6 L5 6"},
    {'F', 7, "M7 0 L0 0 L0 12 M0 6 L5 6"},
    {'G', 9, "B4.5 6 4.5 6 45 360 L5.5 6"},
    {'H', 8, "M0 0 L0 12 M8 0 L8 12 M0 6 L8 6"},
    {'I', 1, "M0.5 0 L0.5 12"},
    {'J', 6, "M6 0 L6 9 A3 9 3 3 0 -180"},
    {'K', 7, "M0 0 L0 12 M7 0 L0 7 M2.5 5 L7 12"},
    {'L', 6, "M0 0 L0 12 L6 12"},
    {'M', 9, "M0 12 L0 0 L4.5 9 L9 0 L9 12"},
    {'N', 8, "M0 12 L0 0 L8 12 L8 0"},
    {'O', 9, "B4.5 6 4.5 6 0 360"},
    {'P', 7, "M0 12 L0 0 L4 0 A4 3.25 3 3.25 90 -90 L0 6.5"},
    {'Q', 9, "B4.5 6 4.5 6 0 360 M5.5 8.5 L9 12.5"},
    {'R', 7.5, "M0 12 L0 0 L4 0 A4 3.25 3 3.25 90 -90 L0 6.5 M3.5 6.5 L7.5 12"},
    {'S', 7, "B3.5 3 3.5 3 20 270 A3.5 9 3.5 3 90 -160"},
    {'T', 8, "M0 0 L8 0 M4 0 L4 12"},
    {'U', 8, "M0 0 L0 8 A4 8 4 4 180 360 L8 0"},
    {'V', 8, "M0 0 L4 12 L8 0"},
    {'W', 11, "M0 0 L2.75 12 L5.5 2 L8.25 12 L11 0"},
    {'X', 8, "M0 0 L8 12 M8 0 L0 12"},
    {'Y', 8, "M0 0 L4 6 L8 0 M4 6 L4 12"},
    {'Z', 8, "M0 0 L8 0 L0 12 L8 12"},
    {'a', 6, "B3 8 3 4 0 360 M6 4 L6 12"},
    {'b', 6, "M0 0 L0 12 B3 8 3 4 0 360"},
    {'c', 6, "B3.25 8 3.25 4 45 315"},
    {'d', 6, "B3 8 3 4 0 360 M6 0 L6 12"},
    {'e', 6.5, "M0 8 L6.5 8 A3.25 8 3.25 4 0 315"},
    {'f', 5, "B4 2.5 2 2.5 60 180 L2 12 M0 4 L4.5 4"},
    {'g', 6, "B3 8 3 4 0 360 M6 4 L6 13 A3 13 3 3 0 -160"},
    {'h', 6, "M0 0 L0 12 M0 7 A3 7 3 3 180 0 L6 12"},
    {'i', 1, "M0.5 4 L0.5 12 M0.5 1 L0.5 1.6"},
    {'j', 4, "M4 4 L4 13 A2 13 2 3 0 -160 M4 1 L4 1.6"},
    {'k', 6, "M0 0 L0 12 M6 4 L0 9 M2 7.5 L6 12"},
    {'l', 1, "M0.5 0 L0.5 12"},
    {'m', 10, "M0 4 L0 12 M0 7 A2.5 7 2.5 3 180 0 L5 12 M5 7 A7.5 7 2.5 3 180 0 L10 12"},
    {'n', 6, "M0 4 L0 12 M0 7 A3 7 3 3 180 0 L6 12"},
    {'o', 6.5, "B3.25 8 3.25 4 0 360"},
    {'p', 6, "M0 4 L0 16 B3 8 3 4 0 360"},
    {'q', 6, "M6 4 L6 16 B3 8 3 4 0 360"},
    {'r', 4.7, "M0 4 L0 12 M0 7.5 A3.5 7.5 3.5 3.5 180 70"},
    {'s', 5.5, "B2.75 6 2.75 2 20 270 A2.75 10 2.75 2 90 -160"},
    {'t', 5, "M2 1 L2 10.5 A3.5 10.5 1.5 1.5 180 300 M0 4 L4.5 4"},
    {'u', 6, "M0 4 L0 9 A3 9 3 3 180 360 M6 4 L6 12"},
    {'v', 6, "M0 4 L3 12 L6 4"},
    {'w', 9, "M0 4 L2.25 12 L4.5 5.5 L6.75 12 L9 4"},
    {'x', 6, "M0 4 L6 12 M6 4 L0 12"},
    {'y', 6, "M0 4 L3 12 M6 4 L1.5 16"},
    {'z', 6, "M0 4 L6 4 L0 12 L6 12"},
    {'0', 7, "B3.5 6 3.5 6 0 360"},
    {'1', 6, "M1 2.5 L3.5 0 L3.5 12 M1 12 L6 12"},
    {'2', 7, "B3.5 3.5 3.5 3.5 150 -30 L0 12 L7 12"},
    {'3', 7, "B3.5 3 3.2 3 150 -90 A3.5 9 3.5 3 90 -150"},
    {'4', 7, "M5.5 12 L5.5 0 L0 8.5 L7 8.5"},
    {'5', 7, "M6.5 0 L1 0 L0.6 5.6 A3.5 8.5 3.5 3.5 125 -150"},
    {'6', 7, "B3.5 8.5 3.5 3.5 0 360 M0 8.5 A6.5 8.5 6.5 8.5 180 105"},
    {'7', 7, "M0 0 L7 0 L2.5 12"},
    {'8', 7, "B3.5 3 3 3 0 360 B3.5 9 3.5 3 0 360"},
    {'9', 7, "B3.5 3.5 3.5 3.5 0 360 M7 3.5 A0.5 3.5 6.5 8.5 0 -75"},
    {'.', 1, "M0.5 11.4 L0.5 12"},
    {',', 1.5, "M1 11.4 L1 12 L0 14"},
    {':', 1, "M0.5 4.4 L0.5 5 M0.5 11.4 L0.5 12"},
    {';', 1.5, "M1 4.4 L1 5 M1 11.4 L1 12 L0 14"},
    {'!', 1, "M0.5 0 L0.5 8.5 M0.5 11.4 L0.5 12"},
    {'?', 6, "B3 3 3 3 160 -70 L3 8.5 M3 11.4 L3 12"},
    {'-', 5, "M0 7 L5 7"},
    {'+', 6, "M0 7 L6 7 M3 4 L3 10"},
    {'=', 6, "M0 5.5 L6 5.5 M0 8.5 L6 8.5"},
    {'/', 6, "M6 0 L0 12"},
    {'\'', 1, "M0.5 0 L0.5 3"},
    {'"', 3, "M0.5 0 L0.5 3 M2.5 0 L2.5 3"},
    {'(', 3, "B4 6 4 7.5 125 235"},
    {')', 3, "B-1 6 4 7.5 55 -55"},
};

// Also the width of every character that has no entry in kGlyphs. In the default style at size 1 a
// blank takes (3 + 2) * 0.75 = 3.75 pixels.
constexpr double kSpaceWidth = 3;  // a blank advances this plus the spacing
constexpr double kBaseline = 12;
constexpr double kDescender = 16;
constexpr double kPi = 3.14159265358979323846;

// How a font number looks.
struct FontStyle {
  double unitsPerSize;  // pixels per grid unit at size 1
  double spacing;       // grid units between glyphs
  // The shift is zero at the baseline and turns negative below it: with 0.3 the top of a capital
  // moves 12 * 0.3 = 3.6 units right, the foot of a descender 1.2 units left.
  double slant;         // x shift per grid unit above the baseline
  // Multiplied by the pixels per grid unit, so the pen grows with the size: 0.8 at 3 pixels per
  // unit gives 2.4, rounded to 2 pixels.
  double penPerPixel;   // pen width against the grid unit
  bool hollow;          // only the outline of the strokes is painted
  double topMargin;     // grid units above the capitals
};

// Font numbers without a case of their own fall to the default style, so no number is refused.
FontStyle StyleOf(int font) {
  switch (font) {
    case 5:
      return {0.6, 1.8, 0.3, 0.55, false, 4};
    case 10:
      return {0.75, 3.0, 0.0, 2.1, true, 5};
    default:
      return {0.75, 2.0, 0.0, 0.8, false, 4};
  }
}

// Null means that the character is not drawn; callers must still advance over it. The comparison
// is exact, so a small letter does not fall back to its capital.
const StrokeGlyph* FindGlyph(char c) {
  for (const StrokeGlyph& g : kGlyphs)
    if (g.character == c) return &g;
  return nullptr;
}

double AdvanceUnits(char c, const FontStyle& style) {
  const StrokeGlyph* g = FindGlyph(c);
  // The spacing is added after the last glyph too, so the widths of two pieces of text add up to
  // the width of both together, apart from rounding.
  return (g ? g->width : kSpaceWidth) + style.spacing;
}

struct Point {
  double x = 0, y = 0;
};

// Turns a glyph path into strokes (polylines) in grid units.
std::vector<std::vector<Point>> Strokes(const char* path) {
  std::vector<std::vector<Point>> strokes;
  const char* p = path;
  auto number = [&p]() { return ReadPlainDecimal(p); };
  while (*p) {
    const char op = *p++;
    if (op == ' ') continue;
    if (op == 'M') {
      const double x = number(), y = number();
      strokes.push_back({Point{x, y}});
    } else if (op == 'L') {
      const double x = number(), y = number();
      if (strokes.empty()) strokes.emplace_back();
      strokes.back().push_back(Point{x, y});
    } else if (op == 'A' || op == 'B') {
      const double cx = number(), cy = number(), rx = number(), ry = number();
      const double from = number(), to = number();
      if (op == 'B' || strokes.empty()) strokes.emplace_back();
      const int steps = std::max(2, static_cast<int>(std::abs(to - from) / 8.0));
      for (int i = 0; i <= steps; ++i) {
        const double deg = from + (to - from) * i / steps;
        const double rad = deg * kPi / 180.0;
        strokes.back().push_back(Point{cx + rx * std::cos(rad), cy - ry * std::sin(rad)});
      }
    }
  }
  return strokes;
}

// A mask wide and tall enough for text of the given width, with room round
// it for the pen and the slant.
StrokeMask BlankMask(const FontStyle& style, double scale, int pen, int textWidth) {
  const int pad = pen + 2;
  StrokeMask mask;
  mask.originX = -pad;
  mask.originY = -pad;
  const double slantExtra = style.slant * kDescender * scale;
  mask.width = textWidth + static_cast<int>(slantExtra) + 2 * pad;
  mask.height = static_cast<int>((style.topMargin + kDescender) * scale) + 2 * pad;
  mask.bits.assign(static_cast<size_t>(mask.width * mask.height), 0);
  return mask;
}

// The pen: a disc of `pen` pixels across, stamped along straight lines.
class MaskPen {
 public:
  MaskPen(StrokeMask& mask, int pen) : mask_(mask) {
    const double r = pen / 2.0;
    for (int dy = 0; dy < pen; ++dy)
      for (int dx = 0; dx < pen; ++dx) {
        const double cx = dx + 0.5 - r, cy = dy + 0.5 - r;
        if (pen <= 2 || cx * cx + cy * cy <= r * r + 0.25)
          nib_.emplace_back(dx - pen / 2, dy - pen / 2);
      }
  }

  void Stamp(int x, int y) {
    for (auto [dx, dy] : nib_) {
      const int mx = x + dx - mask_.originX, my = y + dy - mask_.originY;
      if (mx >= 0 && my >= 0 && mx < mask_.width && my < mask_.height)
        mask_.bits[static_cast<size_t>(my * mask_.width + mx)] = 1;
    }
  }

  void Line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Stamp(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }

 private:
  StrokeMask& mask_;
  std::vector<std::pair<int, int>> nib_;
};

// Each character's strokes, slanted and scaled to pixels, drawn with the pen.
void DrawGlyphPaths(MaskPen& pen, const FontStyle& style, double scale, std::string_view text) {
  double penX = 0;
  for (char c : text) {
    if (const StrokeGlyph* g = FindGlyph(c)) {
      auto toPixel = [&](const Point& p) {
        const double ux = penX + p.x + style.slant * (kBaseline - p.y);
        return std::pair<int, int>{static_cast<int>(std::lround(ux * scale)),
                                   static_cast<int>(std::lround((style.topMargin + p.y) * scale))};
      };
      for (const auto& stroke : Strokes(g->path)) {
        for (size_t i = 0; i < stroke.size(); ++i) {
          const auto [x1, y1] = toPixel(stroke[i]);
          if (i == 0) pen.Stamp(x1, y1);
          if (i + 1 < stroke.size()) {
            const auto [x2, y2] = toPixel(stroke[i + 1]);
            pen.Line(x1, y1, x2, y2);
          }
        }
      }
    }
    penX += AdvanceUnits(c, style);
  }
}

// The mask's edge only: a set pixel stays where some pixel within `edge`
// along a row, a column or a diagonal is clear or off the mask.
StrokeMask Outline(const StrokeMask& mask, int edge) {
  StrokeMask outline = mask;
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      if (!mask.At(x, y)) continue;
      bool inner = true;
      for (int d = -edge; d <= edge && inner; ++d) {
        const int xs[] = {x + d, x, x + d, x + d};
        const int ys[] = {y, y + d, y + d, y - d};
        for (int k = 0; k < 4 && inner; ++k)
          inner = xs[k] >= 0 && ys[k] >= 0 && xs[k] < mask.width && ys[k] < mask.height &&
                  mask.At(xs[k], ys[k]);
      }
      outline.bits[static_cast<size_t>(y * mask.width + x)] = inner ? 0 : 1;
    }
  return outline;
}

}  // namespace

int StrokeTextWidth(int font, int size, std::string_view text) {
  const FontStyle style = StyleOf(font);
  double units = 0;
  for (char c : text) units += AdvanceUnits(c, style);
  // Rounded once for the whole text, not for each letter. "AB" in font 1 at size 1 is (8 + 2) +
  // (7.5 + 2) = 19.5 units, or 14.625 pixels, which gives 15.
  return static_cast<int>(std::lround(units * style.unitsPerSize * size));
}

StrokeMask RenderStrokeText(int font, int size, std::string_view text) {
  const FontStyle style = StyleOf(font);
  const double scale = style.unitsPerSize * std::max(size, 1);
  const int pen = std::max(1, static_cast<int>(std::lround(scale * style.penPerPixel)));
  StrokeMask mask = BlankMask(style, scale, pen, StrokeTextWidth(font, size, text));
  MaskPen maskPen(mask, pen);
  DrawGlyphPaths(maskPen, style, scale, text);
  if (!style.hollow) return mask;
  // The outline thickens with the size so that big letters keep their weight.
  return Outline(mask, std::max(1, static_cast<int>(std::lround(scale / 3.0))));
}
