// SPDX-License-Identifier: GPL-2.0-or-later
// The rule book of the board. ResolveMove moves the player one cell for a key
// in step mode, then lets the tile under him react: pick-ups, doors, walls,
// passages, pushes, the detonator, diamonds, teleporters, the airport and the
// save, load and suicide commands. The game tick calls it for every key read
// and, with the wheel, after each wheel step onto something.
#pragma once

class Game;

void ResolveMove(Game& game);

// The wheel's roll of one tick: the player goes one cell in the direction of
// the last key character (not off the board), the level text shows on an
// empty cell, a cell that is no teleporter frees both teleporter locks, and
// the rules run when he rolled onto something or off a half wall.
void WheelStep(Game& game);
