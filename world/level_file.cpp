#include "world/level_file.h"

#include "play/game.h"

void LoadLevel(Game&) {}
