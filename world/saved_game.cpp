#include "world/saved_game.h"

#include "play/game.h"

void WriteFreshSaveFile(Game&) {}
std::array<std::string, 10> ReadSlotNames(Game&) { return {}; }
void LoadSlot(Game&, int) {}
void SaveSlot(Game&, int, std::string_view) {}
