// SPDX-License-Identifier: GPL-2.0-or-later
// The one-way, two-way and four-way passages: the player never stands on
// one; he jumps over it to the cell beyond, or is put back.
#pragma once

#include "world/tiles.h"

class Game;

// The passage rules, tried in table order against the player's cell.
void PassThroughPassages(Game& game);

// What a step by (dx, dy) onto a passage tile does, by the passage rules:
// whether it may lead through, and whether the passage clears the cell the
// player came from (the two-way ones do, whichever way he comes).
struct PassageWay {
  bool leads = false;
  bool clearsBehind = false;
};
PassageWay WayThrough(TileCode passage, int dx, int dy);
