// SPDX-License-Identifier: GPL-2.0-or-later
// The 3 x 3 blast of a laid bomb or a fired dynamite charge, centred on
// (bombX, bombY): it clears what can be destroyed, kills the ward, a mortal
// player and the samurai inside it, and on level 50 at (27, 15) ends the Satan.
// Cells outside the board stay unread and unwritten; nothing explodes in a chain.
#pragma once

class Game;

void Explode(Game& game);
