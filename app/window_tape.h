// SPDX-License-Identifier: GPL-2.0-or-later
// The window's own tape of the last game played, kept outside the game
// folder: $XDG_STATE_HOME/vant02/last.tape, the one before as last-1.tape.
// A line "tape=off" in the window's settings file turns it off.
#pragma once

#include <string>

// The path to record to, the previous tape moved aside; empty when the
// player turned the tape off or no folder for it can be made (then `error`
// says so in one line).
std::string StartLastTape(std::string& error);

// True when the window's settings file ($XDG_CONFIG_HOME/vant02/window.ini)
// has the line "tape=off".
bool LastTapeTurnedOff();
