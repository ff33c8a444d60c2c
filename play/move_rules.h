// SPDX-License-Identifier: GPL-2.0-or-later
// The rule book of the board. ResolveMove moves the player one cell for a key
// in step mode, then lets the tile under him react: pick-ups, doors, walls,
// passages, pushes, the detonator, diamonds, teleporters, the airport and the
// save, load and suicide commands. The game tick calls it for every key read
// and, with the wheel, after each wheel step onto something.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "world/game_state.h"
#include "world/tiles.h"

class Game;

// A door opens with one key of its own kind, which it uses up; without one
// the player is put back.
struct DoorRule {
  TileCode door;
  TileCode key;              // the key tile that adds to the count
  int32_t GameState::*keys;  // the count of those keys the player holds
  std::string_view locked;   // the remark when he has none
  std::string_view opened;
};

// The door rules, and the one of a tile (nothing for a tile that is no door).
std::span<const DoorRule> AllDoors();
const DoorRule* FindDoor(TileCode tile);

void ResolveMove(Game& game);

// The wheel's roll of one tick: the player goes one cell in the direction of
// the last key character (not off the board), the level text shows on an
// empty cell, a cell that is no teleporter frees both teleporter locks, and
// the rules run when he rolled onto something or off a half wall.
void WheelStep(Game& game);
