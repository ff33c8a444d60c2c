#include "play/life_loss.h"

#include "play/game.h"

void LifeLoss(Game&) {}
void PrepareLevel50(Game&) {}
void SatanApparition(Game&) {}
