// SPDX-License-Identifier: GPL-2.0-or-later
// Small helpers that every family of move rules shares: the player's cell,
// the direction of a key, refusing a move and a tone that obeys the sound
// setting. Only the move rules include this.
#pragma once

#include <cstdint>
#include <string_view>

#include "play/game.h"
#include "play/game_view.h"
#include "world/tiles.h"

struct StepDelta {
  int dx = 0, dy = 0;
};

// One cell in the direction of an arrow character; (0, 0) for any other.
inline StepDelta DeltaForKey(uint8_t key) {
  switch (key) {
    case Key::Up:
      return {0, -1};
    case Key::Down:
      return {0, 1};
    case Key::Left:
      return {-1, 0};
    case Key::Right:
      return {1, 0};
    default:
      return {};
  }
}

inline bool IsDirectionKey(uint8_t key) {
  return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right;
}

// What the player stands on; a player parked off the board stands on Empty.
inline TileCode PlayerCell(const Game& game) {
  return game.board.Get(game.state.playerX, game.state.playerY);
}

inline bool PlayerOn(const Game& game, TileCode tile) { return PlayerCell(game) == tile; }

// A tone only while the sound is on; the waits around it happen regardless.
inline void RuleTone(Game& game, int hz) {
  if (game.settings.sound == 1) game.console.Tone(hz);
}

// Tone, wait, silence: the short sound most rules make.
inline void Beep(Game& game, int hz, int ms) {
  RuleTone(game, hz);
  game.console.WaitMs(ms);
  game.console.Silence();
}

// The move is not taken: back onto the return cell, with the player's remark.
inline void Refuse(Game& game, std::string_view remark) {
  game.state.playerX = game.state.backX;
  game.state.playerY = game.state.backY;
  ShowMessage(game, remark);
}
