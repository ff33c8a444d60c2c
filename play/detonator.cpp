// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/detonator.h"

#include "play/explosion.h"
#include "play/game_view.h"
#include "play/level50.h"
#include "play/life_loss.h"
#include "play/move_kit.h"
#include "view/graphics.h"
#include "world/translate.h"

namespace {

// Each charge found is blasted in turn; one removed by an earlier blast of
// the same scan is not found any more, so nothing goes off in a chain.
void FireCharges(Game& game) {
  GameState& s = game.state;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < Board::Columns; ++x) {
      if (game.board.Get(x, y) == Tile::DynamiteCharge) {
        s.bombX = static_cast<int16_t>(x);
        s.bombY = static_cast<int16_t>(y);
        Beep(game, 50, 80);
        Explode(game);
      }
      // Every detonator now shows its plunger down.
      if (game.board.Get(x, y) == Tile::Detonator) DrawCell(game, x, y);
    }
  }
}

// The Satan's block slides 271 pixels right and then 130 pixels down.
void SlideSatanArea(Game& game) {
  Graphics& g = game.graphics;
  g.SetFill(HellPattern, 15);
  g.SetPenColour(0);
  for (int k = 1; k <= 271; ++k) {
    g.FillBar(280 + k, 160, 359 + k, 329);
    g.DrawLine(279 + k, 160, 279 + k, 329);
  }
  for (int k = 1; k <= 130; ++k) {
    g.FillBar(551, 160 + k, 630, 329 + k);
    g.DrawLine(550, 159 + k, 630, 159 + k);
  }
}

}  // namespace

void PressDetonator(Game& game) {
  GameState& s = game.state;
  ShowMessage(game, Tr("No vida! Odpalovac dinamitu! To by me zajimalo co vybuchlo!"));
  s.detonatorUsed = 1;
  if (s.ghost != 1) {
    s.playerX = s.backX;
    s.playerY = s.backY;
  }
  // A bomb still ticking is defused by the charges' blasts, which move the
  // blast centre away from it: its cell is drawn again so that no lit bomb stays.
  const bool bombTicking = s.bombTicking == 1;
  const int laidX = s.bombX, laidY = s.bombY;
  FireCharges(game);
  if (bombTicking && s.bombTicking == 0 && Board::OnBoard(laidX, laidY)) {
    DrawCell(game, laidX, laidY);
  }
  if (InHell(s) && SatanAlive(game)) {
    SlideSatanArea(game);
    LifeLoss(game);
  }
}
