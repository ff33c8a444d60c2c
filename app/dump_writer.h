// SPDX-License-Identifier: GPL-2.0-or-later
// The headless run's dump: how the run ended, the screen mode, every play
// state field, the settings, the message line, the board and the text screen,
// as "name: value" lines that tests and bug reports read.
#pragma once

#include <string>
#include <string_view>

#include "world/tiles.h"

class Game;

// The dump's character for a board cell.
char DumpCharForTile(TileCode value);

// ended is "exit N", "script" or "timeout".
std::string DumpText(const Game& game, std::string_view ended);
