// SPDX-License-Identifier: GPL-2.0-or-later
// The view's painters applied to the one game: each passes the game's
// graphics and its board, state and settings to the routine of view/ with the
// same name. The arrival of the player, which also sounds, speaks and frees
// the start cell, is play's own.
#pragma once

#include <cstdint>
#include <string_view>

#include "play/game.h"
#include "view/sprites.h"
#include "view/status_lines.h"

inline void DrawSprite(Game& game, int x, int y, const Sprite& sprite) {
  DrawSprite(game.graphics, x, y, sprite);
}
inline void DrawSprite(Game& game, int x, int y, SpriteId id) {
  DrawSprite(game.graphics, x, y, id);
}
inline const Sprite* CellSprite(const Game& game, TileCode code) {
  return CellSprite(game.state, code);
}

enum class CellMode { Normal, Arrival };
// Draws board cell (x, y) and leaves the fill solid black. In Arrival mode a
// PlayerStart cell sets the player down and becomes Empty.
void DrawCell(Game& game, int x, int y, CellMode mode = CellMode::Normal);

inline void ShowMessage(Game& game, std::string_view text) {
  ShowMessage(game.graphics, game.settings, game.state, text);
}
inline void ShowCountMessage(Game& game, std::string_view prefix, int16_t count, int16_t enabled,
                             std::string_view suffix) {
  ShowCountMessage(game.graphics, prefix, count, enabled, suffix);
}
inline void DrawStatusBar(Game& game, int16_t brownKeys, int16_t blueKeys, int16_t bombs,
                          int16_t diamonds, int16_t lives, int16_t immortal, int16_t diamondsNeeded,
                          int16_t hasWheel) {
  DrawStatusBar(game.graphics, brownKeys, blueKeys, bombs, diamonds, lives, immortal,
                diamondsNeeded, hasWheel);
}
inline void DrawStatusBar(Game& game) { DrawStatusBar(game.graphics, game.state); }
inline void ShowBombCountdown(Game& game, int16_t n) {
  ShowBombCountdown(game.graphics, game.console, n);
}
