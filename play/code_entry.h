// SPDX-License-Identifier: GPL-2.0-or-later
// The hidden code box of play: a line typed into a small box over the board,
// compared in capitals with the eleven codes that change stocks, immortality,
// the wheel, ghost mode, the samurai or the level.
#pragma once

#include <string>
#include <string_view>

class Game;

void CodeEntry(Game& game);
// A copy with a..z made capitals; every other character unchanged.
std::string UpperCased(std::string_view text);
// The integer written in text: leading blanks, an optional sign, decimal
// digits or "$" and hexadecimal digits, nothing after them; anything else 0.
int ReadCodeNumber(std::string_view text);
