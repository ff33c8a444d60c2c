// SPDX-License-Identifier: GPL-2.0-or-later
// The detonator: pressing it fires every dynamite charge on the board, one
// by one in row order; on level 50, before the Satan falls, it also slides
// the Satan's area away and costs a life.
#pragma once

class Game;

void PressDetonator(Game& game);
