#include "play/code_entry.h"

#include "play/game.h"

void CodeEntry(Game&) {}
std::string UpperCased(std::string_view text) { return std::string(text); }
