// SPDX-License-Identifier: GPL-2.0-or-later
// Level 50, set in hell: the preparation the level set-up runs for it, the
// Satan figure called up from a trigger cell, and the finale that a blast at
// the cell diagonally above-left of the Satan's area sets off.
#pragma once

#include <cstdint>

#include "world/game_state.h"
#include "world/tiles.h"

class Game;

// The Satan's area, in pixels, and the cell that marks its defeat.
inline constexpr int kSatanAreaLeft = 280, kSatanAreaTop = 160;
inline constexpr int kSatanAreaRight = 359, kSatanAreaBottom = 329;
inline constexpr int kSatanMarkerX = 28, kSatanMarkerY = 16;
// The blast centre that defeats the Satan.
inline constexpr int kFinaleBlastX = 27, kFinaleBlastY = 15;

// A run of cells from (x1, y1) to (x2, y2) inclusive, all set to one tile.
struct CellRun {
  int x1, y1, x2, y2;
  TileCode tile;
};

// The hidden walls, traps and grass of hell that the preparation lays, in
// order, one run a line.
// clang-format off
inline constexpr CellRun kHellCells[] = {
    {36, 16, 36, 22, Tile::Wall},
    {36, 24, 36, 25, Tile::Wall},
    {36, 27, 36, 32, Tile::Wall},
    {36, 23, 36, 23, Tile::DeadlySquare},
    {36, 26, 36, 26, Tile::DeadlySquare},
    {1, 34, 25, 34, Tile::DeadlySquare},
    {1, 42, 27, 42, Tile::DeadlySquare},
    {1, 34, 1, 42, Tile::DeadlySquare},
    {3, 34, 3, 36, Tile::DeadlySquare},
    {3, 38, 3, 42, Tile::DeadlySquare},
    {3, 37, 3, 37, Tile::Grass},
    {6, 34, 6, 40, Tile::DeadlySquare},
    {5, 40, 10, 40, Tile::DeadlySquare},
    {5, 36, 5, 36, Tile::DeadlySquare},
    {5, 38, 5, 38, Tile::DeadlySquare},
    {8, 36, 8, 36, Tile::DeadlySquare},
    {8, 38, 8, 38, Tile::DeadlySquare},
    {10, 35, 10, 35, Tile::DeadlySquare},
    {10, 39, 10, 39, Tile::DeadlySquare},
    {8, 37, 12, 37, Tile::DeadlySquare},
    {12, 36, 12, 41, Tile::DeadlySquare},
    {13, 36, 13, 36, Tile::DeadlySquare},
    {13, 38, 13, 38, Tile::DeadlySquare},
    {14, 38, 14, 38, Tile::DeadlySquare},
    {14, 40, 14, 40, Tile::DeadlySquare},
    {15, 36, 15, 36, Tile::DeadlySquare},
    {15, 40, 15, 40, Tile::DeadlySquare},
    {16, 35, 16, 40, Tile::DeadlySquare},
    {17, 38, 17, 38, Tile::DeadlySquare},
    {18, 36, 18, 36, Tile::DeadlySquare},
    {18, 40, 18, 40, Tile::DeadlySquare},
    {20, 37, 23, 37, Tile::DeadlySquare},
    {21, 35, 21, 35, Tile::DeadlySquare},
    {21, 39, 21, 39, Tile::DeadlySquare},
    {23, 38, 23, 38, Tile::DeadlySquare},
    {25, 36, 25, 40, Tile::DeadlySquare},
    {21, 40, 25, 40, Tile::DeadlySquare},
    {27, 39, 27, 41, Tile::DeadlySquare},
    {48, 6, 48, 6, Tile::Grass},
    {54, 14, 54, 14, Tile::Grass},
    {57, 1, 58, 1, Tile::Grass},
};
// clang-format on

// A key pressed on a trigger cell puts the samurai on its target cell.
struct SamuraiTrigger {
  int16_t playerX, playerY;
  uint8_t key;
  int16_t samuraiX, samuraiY;
};
inline constexpr SamuraiTrigger kSamuraiTriggers[] = {
    {28, 36, Key::Down, 1, 45},
    {28, 38, Key::Up, 30, 45},
    {53, 45, Key::Right, 38, 32},
    {54, 14, Key::Left, 1, 3},
};

// The passages that the finale opens.
struct PlacedTile {
  int x, y;
  TileCode tile;
};
inline constexpr PlacedTile kFinalePassages[] = {
    {52, 15, Tile::PassageDown},
    {25, 30, Tile::PassageUpDown},
};

// What the finale leaves in the Satan's area, picked at random for each cell.
inline constexpr int kRubbleLeft = 28, kRubbleTop = 16, kRubbleRight = 36, kRubbleBottom = 33;
inline constexpr TileCode kRubble[3] = {Tile::BlackHole, Tile::Death, Tile::DeadlySquare};

// Where a teleporter drops the player on level 50: a random cell of these.
inline constexpr int kHellTeleportColumns = 50, kHellTeleportRows = 2;

// True while the Satan of level 50 lives (its marker cell is not yet set).
bool SatanAlive(const Game& game);

// Run after the level has been loaded and drawn: the hell pattern over the
// Satan's area and the hidden traps, written into the board undrawn.
void PrepareLevel50(Game& game);
// The Satan shows itself for 400 ms with a 40 Hz drone, then hides again.
void SatanApparition(Game& game);
// The finale of a blast centred on (27, 15): the area becomes a field of
// holes, deaths and traps, the Satan and the samurai die, two passages open.
void SatanFinale(Game& game);
