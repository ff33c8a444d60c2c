// SPDX-License-Identifier: GPL-2.0-or-later
// The 10 x 10 sprites of every tile and figure, written once in rows of
// hexadecimal colour digits, and the routines that paint a sprite and a cell.
// A sprite is painted whole: colour 0 is black, never transparent.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "world/sprite_ids.h"
#include "world/tiles.h"

class Board;
class Graphics;
struct GameState;

// Row r, column c is the colour index of pixel (x + c, y + r).
using Sprite = std::array<std::array<uint8_t, 10>, 10>;

// A sprite from ten groups of ten hexadecimal digits, top row first, groups
// separated by single blanks. A malformed text gives no constant, so a typo in
// a table written with it stops the build.
consteval Sprite SpriteFromRows(std::string_view rows) {
  if (rows.size() != 109) throw "a sprite is ten rows of ten digits";
  Sprite sprite{};
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 10; ++c) {
      const char d = rows[static_cast<size_t>(r * 11 + c)];
      int v = -1;
      if (d >= '0' && d <= '9') v = d - '0';
      if (d >= 'A' && d <= 'F') v = d - 'A' + 10;
      if (v < 0) throw "a sprite digit is 0-9 or A-F";
      sprite[static_cast<size_t>(r)][static_cast<size_t>(c)] = static_cast<uint8_t>(v);
    }
    if (r < 9 && rows[static_cast<size_t>(r * 11 + 10)] != ' ')
      throw "rows are separated by a blank";
  }
  return sprite;
}

const Sprite& SpriteFor(SpriteId id);

// The sprite a board cell shows for its code in Normal mode, or nullptr when
// the cell draws nothing (PlayerStart, 3, SatanDefeated, a level-50
// HalfWall, a value that is no tile code). Empty gives the Blank sprite.
const Sprite* CellSprite(const GameState& state, TileCode code);

// Paints the sprite with its top-left pixel at (x, y); in framed mode inside
// a yellow frame with a two-pixel black gap, leaving the pen colour at 14.
void DrawSprite(Graphics& graphics, int x, int y, const Sprite& sprite);
inline void DrawSprite(Graphics& graphics, int x, int y, SpriteId id) {
  DrawSprite(graphics, x, y, SpriteFor(id));
}

// Draws board cell (x, y) from its tile code and leaves the fill solid black.
// A PlayerStart cell draws nothing (the arrival sets the player down there).
void DrawCell(Graphics& graphics, const Board& board, const GameState& state, int x, int y);
