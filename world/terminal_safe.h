// SPDX-License-Identifier: GPL-2.0-or-later
// Text from outside the program (a file name, a key script's token) as it may
// go to a terminal: control characters shown as \xNN, so that none of them
// moves the cursor, clears the screen or retitles the window.
#pragma once

#include <string>
#include <string_view>

std::string TerminalSafe(std::string_view text);
