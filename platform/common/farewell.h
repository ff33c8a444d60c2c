// SPDX-License-Identifier: GPL-2.0-or-later
// The text screen as lines for the terminal or a page: what the quit routine leaves on
// the screen is printed there once the window has gone, as it stayed on the
// PC's screen after the program had ended.
#pragma once

#include <string>

#include "view/screen.h"

// Every row with its trailing blanks cut, up to the last row that holds
// anything, each ending in a line feed; characters outside ASCII become "?".
std::string TerminalText(const TextScreen& text);
