// The 3 x 3 blast of a bomb or a dynamite charge.
#pragma once

class Game;

void Explode(Game& game);
