// SPDX-License-Identifier: GPL-2.0-or-later
// A shipped level's solution replayed in the test's own game, from the
// level's set-up, with a look at the game after every tick.
#pragma once

#include <functional>
#include <string>

#include "play/game.h"

std::string SolutionPath(int level);

// Plays level n from its set-up with the solution's keys; returns "" when
// the departure flight leaves with no life lost, else what went wrong. Each
// tick, watch may name a fault in the game as it stands.
std::string Replay(int level, const std::function<std::string(const Game&)>& watch = nullptr);
