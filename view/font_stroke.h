// SPDX-License-Identifier: GPL-2.0-or-later
// The outline fonts of the graphics screen (1, 5 and 10, and any other number
// than 0 drawn as font 1): stroke glyphs of our own that scale with the size.
// Font 1 is an upright pen face, font 5 a slanted script, font 10 big hollow
// capitals drawn as outlines of broad strokes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The pixels a text covers, relative to the text's top-left point.
struct StrokeMask {
  int originX = 0, originY = 0;  // position of the mask's pixel (0, 0)
  int width = 0, height = 0;
  std::vector<uint8_t> bits;
  bool At(int x, int y) const { return bits[static_cast<size_t>(y * width + x)] != 0; }
};

StrokeMask RenderStrokeText(int font, int size, std::string_view text);
// The advance of the whole text in pixels.
int StrokeTextWidth(int font, int size, std::string_view text);
