#include "front/save_load.h"

#include "play/game.h"

void RunLoadScreen(Game&) {}
void RunSaveScreen(Game&) {}
