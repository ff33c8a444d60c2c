// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's tools on one level's map: the brush, a filled rectangle, a
// flood fill of a region, and what a tile is drawn as on the map.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/editor/level_set.h"
#include "tools/levelkit/mechanics.h"
#include "world/tiles.h"

// The map character that puts the tile on a cell; a blank for Empty.
char MapCharOf(TileCode tile);

void FillRect(EditLevel& level, int x1, int y1, int x2, int y2, char c);
// Every cell joined to (x, y) by sides through cells of its character.
void FloodFill(EditLevel& level, int x, int y, char c);

// Things a level can hold once only: painting one where it already stands
// moves it rather than leaving two (the last would win on loading).
bool IsSingleChar(char c);
void Paint(EditLevel& level, int x, int y, char c);

// Adds the mechanic's word to the level's line of the mechanics table, or
// takes it away.
void ToggleMechanic(EditLevel& level, Mechanic mechanic);
bool HasMechanic(const EditLevel& level, Mechanic mechanic);

// The words of a line, split at blanks and tabs.
std::vector<std::string> SplitWords(std::string_view line);

// What the palette offers: every tile with a level-file character, in the
// table's order, then the samurai's start.
struct PaletteEntry {
  char mapChar;
  TileCode tile;  // Empty for the samurai's start, which leaves its cell empty
};
std::vector<PaletteEntry> Palette();
