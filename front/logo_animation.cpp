#include "front/logo_animation.h"

#include "play/game.h"

void RunLogoAnimation(Game&) {}
void DrawLogoBlock(Game&, int, int, int) {}
