// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/explosion.h"

#include <cstdlib>

#include "play/game.h"
#include "play/game_view.h"
#include "play/level50.h"
#include "play/life_loss.h"
#include "play/samurai.h"
#include "world/translate.h"

namespace {

// The nine cells in the order they are cleared and redrawn: the centre row
// first, then the row above, then the row below.
constexpr int kBlastOrder[9][2] = {{-1, 0}, {0, 0},  {1, 0}, {-1, -1}, {0, -1},
                                   {1, -1}, {-1, 1}, {0, 1}, {1, 1}};

bool WithinOne(int a, int b) { return std::abs(a - b) <= 1; }

}  // namespace

void Explode(Game& game) {
  GameState& s = game.state;
  Board& board = game.board;
  const int x = s.bombX;
  const int y = s.bombY;
  if (game.settings.sound == 1) game.console.Tone(50);

  for (const auto& d : kBlastOrder) {
    if (board.Get(x + d[0], y + d[1]) == Tile::Ward) {
      ShowMessage(game, Tr("Do riti! Bouchnul muj sverenec. Je po me!"));
      LifeLoss(game);
      break;
    }
  }

  for (const auto& d : kBlastOrder) {
    if (IsDestructible(board.Get(x + d[0], y + d[1]))) board.Set(x + d[0], y + d[1], Tile::Empty);
  }
  for (const auto& d : kBlastOrder) {
    if (Board::OnBoard(x + d[0], y + d[1])) DrawCell(game, x + d[0], y + d[1]);
  }

  if (InHell(s) && x == kFinaleBlastX && y == kFinaleBlastY) SatanFinale(game);

  if (WithinOne(s.playerX, x) && WithinOne(s.playerY, y) && s.immortal == 0) {
    ShowMessage(game, Tr("Do prcic! Nedostal jsem se vcas od bomby a bouchnul jsem! Je po me!"));
    LifeLoss(game);
    // Off the board: the rest of this tick finds the dead player nowhere.
    s.playerX = 100;
    s.playerY = 100;
  }
  if (WithinOne(s.samuraiX, x) && WithinOne(s.samuraiY, y)) SamuraiDies(game);

  s.bombTicking = 0;
  game.console.WaitMs(100);
  game.console.Silence();
  // Wipe the countdown at the right end of the status line.
  game.graphics.SetFill(SolidPattern, 0);
  game.graphics.FillBar(476, 470, 640, 479);
}
