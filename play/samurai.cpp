// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/samurai.h"

#include <cstdint>

#include "play/game.h"
#include "play/game_view.h"
#include "play/life_loss.h"
#include "world/translate.h"

namespace {

// The board's edge bounces the samurai like a wall, so a samurai on the rim
// turns back instead of walking off into nothing.
bool Blocks(const Game& game, int x, int y) {
  // The board check has to come first: it settles cells past the rim before any tile is asked for.
  if (!Board::OnBoard(x, y)) return true;
  return IsSamuraiObstacle(game.board.Get(x, y));
}

// The eight bounce rules, in order; each sees the flags the earlier ones left.
void Bounce(Game& game) {
  GameState& s = game.state;
  const int x = s.samuraiX;
  const int y = s.samuraiY;
  // All eight rules judge the same four orthogonal neighbours, read once; the diagonal cell ahead
  // is not looked at.
  const bool north = Blocks(game, x, y - 1);
  const bool south = Blocks(game, x, y + 1);
  const bool east = Blocks(game, x + 1, y);
  const bool west = Blocks(game, x - 1, y);
  // Passes the 1 on, so a single set heading stays a single one.
  auto turn = [](int16_t& from, int16_t& to) {
    from = 0;
    to = 1;
  };
  // Order matters in a corner: with north and east blocked, NE turns to SE here, then the east
  // rule turns SE to SW, and the samurai goes back the way it came.
  if (north && s.samuraiNE == 1) turn(s.samuraiNE, s.samuraiSE);
  if (north && s.samuraiNW == 1) turn(s.samuraiNW, s.samuraiSW);
  if (south && s.samuraiSE == 1) turn(s.samuraiSE, s.samuraiNE);
  if (south && s.samuraiSW == 1) turn(s.samuraiSW, s.samuraiNW);
  if (east && s.samuraiNE == 1) turn(s.samuraiNE, s.samuraiNW);
  if (west && s.samuraiNW == 1) turn(s.samuraiNW, s.samuraiNE);
  if (east && s.samuraiSE == 1) turn(s.samuraiSE, s.samuraiSW);
  if (west && s.samuraiSW == 1) turn(s.samuraiSW, s.samuraiSE);
}

// Only a samurai standing on the board can reach anyone.
bool SamuraiOnBoard(const GameState& s) { return Board::OnBoard(s.samuraiX, s.samuraiY); }

// a is b - 1, b or b + 1, compared on the low 8 bits.
bool Near(int16_t a, int16_t b) {
  // The subtraction wraps, so 4 against 5 gives 255 and counts as next to it. A parked 1000 looks
  // like 232 here, so PlayerTest has to check the board first.
  const uint8_t d = static_cast<uint8_t>(static_cast<uint8_t>(a) - static_cast<uint8_t>(b));
  return d == 0 || d == 1 || d == 255;
}

}  // namespace

void SamuraiStep(Game& game) {
  GameState& s = game.state;
  Bounce(game);
  s.samuraiPrevX = s.samuraiX;
  s.samuraiPrevY = s.samuraiY;
  // At most one heading is followed; with all four flags 0 the samurai stays put.
  if (s.samuraiNE == 1) {
    ++s.samuraiX;
    --s.samuraiY;
  } else if (s.samuraiNW == 1) {
    --s.samuraiX;
    --s.samuraiY;
  } else if (s.samuraiSW == 1) {
    --s.samuraiX;
    ++s.samuraiY;
  } else if (s.samuraiSE == 1) {
    ++s.samuraiX;
    ++s.samuraiY;
  }
  // Turns the heading for the new cell at once; the bounce at the start of the next step catches
  // board changes made in between.
  Bounce(game);
}

void WardTest(Game& game) {
  const GameState& s = game.state;
  if (!SamuraiOnBoard(s)) return;
  const int x = s.samuraiX;
  const int y = s.samuraiY;
  static constexpr int kOrder[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                       {1, 0},   {0, 1},  {-1, 1}, {1, 1}};
  // The samurai's own cell is in the list too. The first ward found ends the test, so two wards
  // nearby still cost one LifeLoss.
  for (const auto& d : kOrder) {
    if (game.board.Get(x + d[0], y + d[1]) == Tile::Ward) {
      ShowMessage(game, Tr("Do riti! Samuraj odkrabloval meho sverenece. Je po me!"));
      LifeLoss(game);
      return;
    }
  }
}

void PlayerTest(Game& game) {
  const GameState& s = game.state;
  if (!SamuraiOnBoard(s)) return;
  if (!Near(s.playerX, s.samuraiX) || !Near(s.playerY, s.samuraiY)) return;
  ShowMessage(game, Tr("To je vcudu! Dostala me straz! Je po me!"));
  // Immortality adds only a remark here; LifeLoss is called either way.
  if (s.immortal == 1) ShowMessage(game, Tr("Jeste ze jsem nesmrtelnej, jinak bych byl mrtvej!"));
  LifeLoss(game);
}

void SamuraiDies(Game& game) {
  GameState& s = game.state;
  // Off the board, so WardTest and PlayerTest return at their first check.
  s.samuraiX = 1000;
  s.samuraiY = 1000;
  ShowMessage(game, Tr("Spica! Strazce zhebnul! Uz nebude opruzovat!"));
  if (game.settings.sound == 1) game.console.Tone(35);
  game.console.WaitMs(500);
  game.console.Silence();
  s.samuraiAlive = 0;
}
