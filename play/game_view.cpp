// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/game_view.h"

#include "world/translate.h"

namespace {

// The player is set down: the falling whistle, the figure, the remark, and the
// start cell is free from now on.
void SetPlayerDown(Game& game, int x, int y) {
  if (game.settings.sound == 1) {
    for (int hz = 9999; hz >= 0; --hz) game.console.Tone(hz);
  }
  game.console.Silence();
  DrawSprite(game, 10 * x, 10 * y, SpriteId::Player);
  ShowMessage(game, Tr("Tak do akce!"));
  game.board.Set(x, y, Tile::Empty);
}

}  // namespace

void DrawCell(Game& game, int x, int y, CellMode mode) {
  const bool arrives = mode == CellMode::Arrival && game.board.Get(x, y) == Tile::PlayerStart;
  DrawCell(game.graphics, game.board, game.state, x, y);
  if (arrives) SetPlayerDown(game, x, y);
}
