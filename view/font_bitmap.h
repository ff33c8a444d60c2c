// SPDX-License-Identifier: GPL-2.0-or-later
// Font 0 of the graphics screen: an 8 x 8 bitmap font of the printable ASCII
// characters, drawn for this game. Other characters are blank.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Row r of the glyph is byte r, bit 7 the leftmost pixel.
const std::array<uint8_t, 8>& BitmapGlyph(uint8_t character);

// Parses glyph art: a line "=X" starts the glyph of character X, then rows of
// '#' (set) and '.' (clear), at most 8 wide. Rows beyond `rows` are ignored;
// missing rows stay clear; the first art row lands on row `firstRow`. Used by
// the bitmap fonts of the game.
template <size_t Rows>
std::array<std::array<uint8_t, Rows>, 256> ParseGlyphArt(std::string_view art,
                                                         size_t firstRow = 0) {
  std::array<std::array<uint8_t, Rows>, 256> glyphs{};
  int current = -1;
  size_t row = 0;
  while (!art.empty()) {
    const size_t end = art.find('\n');
    const std::string_view line = art.substr(0, end);
    art = end == std::string_view::npos ? std::string_view{} : art.substr(end + 1);
    if (line.size() >= 2 && line[0] == '=') {
      current = static_cast<uint8_t>(line[1]);
      row = firstRow;
      continue;
    }
    if (current < 0 || line.empty() || row >= Rows) continue;
    uint8_t bits = 0;
    for (size_t c = 0; c < line.size() && c < 8; ++c)
      if (line[c] == '#') bits = static_cast<uint8_t>(bits | (0x80 >> c));
    glyphs[static_cast<size_t>(current)][row++] = bits;
  }
  return glyphs;
}
