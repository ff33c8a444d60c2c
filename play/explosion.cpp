#include "play/explosion.h"

#include "play/game.h"

void Explode(Game&) {}
