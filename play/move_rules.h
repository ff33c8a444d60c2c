// The rule book of the board: what the tile under the player does when he
// moves, pushes, diamonds, teleporters, the airport and the play commands.
#pragma once

class Game;

void ResolveMove(Game& game);
