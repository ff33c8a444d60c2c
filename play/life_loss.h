// Losing a life, and the rules of level 50: its preparation and the Satan.
#pragma once

class Game;

void LifeLoss(Game& game);
void PrepareLevel50(Game& game);
void SatanApparition(Game& game);
