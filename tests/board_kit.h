// SPDX-License-Identifier: GPL-2.0-or-later
// Boards and their pictures as the tests set and check them: rows of
// level-file characters laid on the board, the cells two boards differ in,
// and whether a square of the screen shows a sprite or one plain colour.
#pragma once

#include <string>
#include <vector>

#include "play/game.h"
#include "view/sprites.h"

// Lays rows of level-file characters with their top-left at (x0, y0); "."
// is the wheel in the level file, so blanks stand for Empty.
void Sketch(Game& game, int x0, int y0, const std::vector<std::string>& rows);

// Cells that differ between two boards, as "(x,y)" texts.
std::vector<std::string> ChangedCells(const Board& a, const Board& b);

// "" when the 10 x 10 square with its top-left pixel at (px, py) shows the
// sprite, else the first pixel that differs.
std::string SpriteMismatch(const Graphics& graphics, int px, int py, const Sprite& sprite);

// Whether board cell (x, y) shows the sprite.
bool CellShows(const Graphics& graphics, int x, int y, SpriteId id);

// Whether every pixel of the rectangle (x1, y1)-(x2, y2) has the colour.
bool PlainRect(const Graphics& graphics, int x1, int y1, int x2, int y2, int colour);

// Whether board cell (x, y) is all black, as an Empty cell is drawn.
bool CellBlack(const Graphics& graphics, int x, int y);
