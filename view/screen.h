// SPDX-License-Identifier: GPL-2.0-or-later
// What the monitor shows: the 640 x 480 surface of 16-colour indices, the
// 80 x 25 text screen of character and attribute bytes, and which is up.
#pragma once

#include <array>
#include <cstdint>

struct Surface {
  static constexpr int Width = 640;
  static constexpr int Height = 480;
  std::array<uint8_t, Width * Height> pixels{};

  uint8_t At(int x, int y) const { return pixels[y * Width + x]; }
};

struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;  // foreground in the low nibble, background in bits 4-6
};

struct TextScreen {
  static constexpr int Columns = 80;
  static constexpr int Rows = 25;
  std::array<TextCell, Columns * Rows> cells{};
  // 1-based absolute screen position of the cursor.
  int cursorColumn = 1;
  int cursorRow = 1;
  bool cursorVisible = true;

  TextCell& At(int column, int row) { return cells[(row - 1) * Columns + (column - 1)]; }
  const TextCell& At(int column, int row) const {
    return cells[(row - 1) * Columns + (column - 1)];
  }
};

struct Screen {
  Surface surface;
  TextScreen text;
  bool graphicsMode = false;
  bool changed = true;  // set by every drawing operation; cleared by the device when shown
};

// The 16 colours of the standard palette as 0xRRGGBB.
inline constexpr std::array<uint32_t, 16> kPalette{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
