// The hidden code box of play.
#pragma once

#include <string>
#include <string_view>

class Game;

void CodeEntry(Game& game);
// A copy with a..z made capitals; every other character unchanged.
std::string UpperCased(std::string_view text);
