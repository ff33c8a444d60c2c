#include "play/move_rules.h"

#include "play/game.h"

void ResolveMove(Game&) {}
