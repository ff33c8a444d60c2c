// The helicopter flights that begin and end a level.
#pragma once

class Game;

void HelicopterArrival(Game& game);
void HelicopterDeparture(Game& game);
