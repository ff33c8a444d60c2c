// SPDX-License-Identifier: GPL-2.0-or-later
// The tick loop of play: one GameTick per pass advances the laid bomb, the
// samurai and the player on the wheel, redraws only what moved, checks the
// airport and the threats, waits the level's pace and handles one key.
#pragma once

class Game;

enum class TickResult { Continue, ToMenu, ToLevelSetUp };

TickResult GameTick(Game& game);
// Runs ticks until one leaves; returns where the game run goes on.
TickResult RunTickLoop(Game& game);
