// SPDX-License-Identifier: GPL-2.0-or-later
// The four objects that move when the player walks into them: the ward, the
// piercers, the stone and the dynamite charge. Each rule runs with the player
// already standing on the object's cell and either moves, changes or swallows
// the object, or puts the player back.
#pragma once

class Game;

void PushWard(Game& game);
void PushPiercer(Game& game);
void PushStone(Game& game);
void PushCharge(Game& game);
