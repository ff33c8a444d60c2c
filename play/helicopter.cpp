#include "play/helicopter.h"

#include "play/game.h"

void HelicopterArrival(Game&) {}
void HelicopterDeparture(Game&) {}
