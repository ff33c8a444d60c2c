#include "front/description_viewer.h"

#include "play/game.h"

void RunDescriptionViewer(Game&) {}
