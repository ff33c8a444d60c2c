// The saved-game file: ten slots of 60 lines.
#pragma once

#include <array>
#include <string>
#include <string_view>

class Game;

void WriteFreshSaveFile(Game& game);
std::array<std::string, 10> ReadSlotNames(Game& game);
void LoadSlot(Game& game, int slot);
void SaveSlot(Game& game, int slot, std::string_view name);
