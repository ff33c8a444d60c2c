#include "play/samurai.h"

#include "play/game.h"

void SamuraiStep(Game&) {}
void WardTest(Game&) {}
void PlayerTest(Game&) {}
void SamuraiDies(Game&) {}
