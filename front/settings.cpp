#include "front/settings.h"

#include "play/game.h"

void RunSettingsScreen(Game&) {}
