// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/play_commands.h"

#include "play/front_screens.h"
#include "play/life_loss.h"
#include "play/move_kit.h"
#include "world/translate.h"

namespace {

// Standing on something, or parked off the board by a blast, is no place to save.
bool SavingPlace(const Game& game) {
  if (!Board::OnBoard(game.state.playerX, game.state.playerY)) return false;
  return !BarsSaving(PlayerCell(game));
}

// A slot marks the samurai's cell with the samurai alone, and saving empties
// it: a diamond or pill he stands on would be lost, so wait till he moves on.
bool SamuraiStandsOnSomething(const Game& game) {
  const GameState& s = game.state;
  return s.samuraiAlive == 1 && Board::OnBoard(s.samuraiX, s.samuraiY) &&
         game.board.Get(s.samuraiX, s.samuraiY) != Tile::Empty;
}

void Save(Game& game) {
  // Hell and the level before it.
  const int16_t level = game.state.level;
  if (level == kHellLevel - 1 || level == kHellLevel) {
    ShowMessage(game, Tr("V pekle a prednim nelze ukladat."));
  } else if (!SavingPlace(game)) {
    ShowMessage(game, Tr("Kdyz na necem stojim, tak nemohu ukladat."));
  } else if (SamuraiStandsOnSomething(game)) {
    ShowMessage(game, Tr("Samuraj na necem stoji, ted nemohu ukladat."));
  } else if (game.frontScreens != nullptr) {
    game.frontScreens->RunSaveScreen();
  }
}

void Suicide(Game& game) {
  game.state.immortal = 0;
  ShowMessage(game, Tr("Sebevrahu jeden! Pro koho to vlastne slouzim? Asi pro nejakyho mentala!"));
  LifeLoss(game);
}

}  // namespace

void RunPlayCommands(Game& game) {
  if (game.state.lastKey == Key::F2) Save(game);
  // Leaving the load screen with Esc turns the key into a tab, so that the
  // Esc is not taken for suicide below.
  if (game.state.lastKey == Key::F3 && !InHell(game.state) && game.frontScreens != nullptr) {
    game.frontScreens->RunLoadScreen();
  }
  if (game.state.lastKey == Key::Esc) Suicide(game);
}
