// SPDX-License-Identifier: GPL-2.0-or-later
// The helicopter flights that begin and end a level: down the player's column
// to set him on the start cell, and along his row from the airport away. They
// change no play state except the start cell, which the landing clears.
#pragma once

class Game;

// Only while the flights setting is 1.
void HelicopterArrival(Game& game);
// While the flights setting is 1, and always on level 50.
void HelicopterDeparture(Game& game);
