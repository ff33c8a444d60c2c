// SPDX-License-Identifier: GPL-2.0-or-later
// Losing a life: the siren, game over when no life is left, and the restart
// of the same level. The rules of level 50 live beside it (play/level50.h).
#pragma once

#include "play/level50.h"

class Game;

// Takes a life (an immortal player is spared except on level 50), ends the run
// when none is left and asks for the same level again. Two losses before the
// restart take two lives but restart the same level.
void LifeLoss(Game& game);
