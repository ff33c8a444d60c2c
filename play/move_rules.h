// The rule book of the board. ResolveMove moves the player one cell for a key
// in step mode, then lets the tile under him react: pick-ups, doors, walls,
// passages, pushes, the detonator, diamonds, teleporters, the airport and the
// save, load and suicide commands. The game tick calls it for every key read
// and, with the wheel, after each wheel step onto something.
#pragma once

class Game;

void ResolveMove(Game& game);
