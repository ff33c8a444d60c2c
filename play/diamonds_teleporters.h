// SPDX-License-Identifier: GPL-2.0-or-later
// The closing steps of a move that act on the cell the player ends on: a
// diamond is collected, the two teleporters send the player to each other,
// and the airport says whether the helicopter will come.
#pragma once

class Game;

void CollectDiamondAndTeleport(Game& game);
void AirportRemarks(Game& game);
