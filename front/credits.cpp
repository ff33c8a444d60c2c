#include "front/credits.h"

#include "play/game.h"

void ShowCastPage(Game&) {}
void RunCredits(Game&) {}
void DrawCreditsPage(Game&) {}
