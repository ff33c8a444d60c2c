// SPDX-License-Identifier: GPL-2.0-or-later
// The text screen as the monitor shows it: 80 x 25 cells of 8 x 16 glyphs,
// 640 x 400 colour indices. Used by screenshots and by the windowed device.
#pragma once

#include <array>
#include <cstdint>

#include "view/screen.h"

inline constexpr int kTextPixelWidth = 640;
inline constexpr int kTextPixelHeight = 400;
using TextPixels = std::array<uint8_t, kTextPixelWidth * kTextPixelHeight>;

// The 8 x 16 glyph of a code page 437 character: 16 rows, bit 7 leftmost.
const std::array<uint8_t, 16>& TextGlyph(uint8_t character);

// Renders every cell; the cursor is drawn as an underline (rows 14-15 of its
// cell, in the cell's foreground) when showCursor is true and it is visible.
void RenderTextScreen(const TextScreen& text, TextPixels& out, bool showCursor);
