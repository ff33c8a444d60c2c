#include "front/screen_saver.h"

#include "play/game.h"

void RunScreenSaver(Game&) {}
