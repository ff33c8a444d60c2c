// SPDX-License-Identifier: GPL-2.0-or-later
// The animated title.
#pragma once

class Game;

void RunLogoAnimation(Game& game);
// mode 0 unlit bomb, 1 lit bomb, 2 erase the square around (x, y).
void DrawLogoBlock(Game& game, int mode, int x, int y);
