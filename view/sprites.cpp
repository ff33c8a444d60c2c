#include "view/sprites.h"

#include "play/game.h"

const Sprite& SpriteFor(SpriteId) { static Sprite s{}; return s; }
void DrawSprite(Game&, int, int, const Sprite&) {}
void DrawCell(Game&, int, int, CellMode) {}
