// SPDX-License-Identifier: GPL-2.0-or-later
// The one-way, two-way and four-way passages: the player never stands on
// one; he jumps over it to the cell beyond, or is put back.
#pragma once

class Game;

// The passage rules, tried in table order against the player's cell.
void PassThroughPassages(Game& game);
