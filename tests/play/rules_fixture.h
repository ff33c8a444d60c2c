// SPDX-License-Identifier: GPL-2.0-or-later
// A small board for the move rules: the player in the open middle of an
// empty board, cells laid out from level-file characters along a line, and
// the keys given the way the game tick hands them to ResolveMove.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board_kit.h"
#include "play/game_view.h"
#include "play/move_rules.h"
#include "test_kit.h"
#include "trace_kit.h"
#include "view/sprites.h"

class RulesTest : public ::testing::Test {
 protected:
  static constexpr int kX = 20, kY = 20;
  static constexpr std::string_view kLevelText = "Pozor na samuraje!";

  RulesTest() : tg_(TracingOptions()), g(*tg_.game), s(g.state) {
    s.level = 1;
    s.lives = 2;
    s.levelText = std::string(kLevelText);
    g.settings.sound = 1;
    g.settings.remarks = 1;
    StandAt(kX, kY);
  }

  HeadlessDevice& Device() { return *tg_.device; }

  void StandAt(int x, int y) {
    s.playerX = s.prevX = s.backX = static_cast<int16_t>(x);
    s.playerY = s.prevY = s.backY = static_cast<int16_t>(y);
  }

  static int Dx(char key) { return key == 'K' ? -1 : key == 'M' ? 1 : 0; }
  static int Dy(char key) { return key == 'H' ? -1 : key == 'P' ? 1 : 0; }

  // Lays level-file characters from the player's cell onwards in the key's direction.
  void Line(char key, std::string_view chars) {
    for (size_t i = 0; i < chars.size(); ++i) {
      const int n = static_cast<int>(i);
      g.board.Set(s.playerX + n * Dx(key), s.playerY + n * Dy(key), TileForLevelChar(chars[i]));
    }
  }

  // The level-file characters of n cells from (x, y) in the key's direction.
  std::string LineAt(int x, int y, char key, size_t n) const {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
      const int k = static_cast<int>(i);
      const TileCode t = g.board.Get(x + k * Dx(key), y + k * Dy(key));
      out += t == Tile::Empty ? ' ' : LevelCharForTile(t);
    }
    return out;
  }

  void Put(int x, int y, char c) { g.board.Set(x, y, TileForLevelChar(c)); }

  // One character as the tick passes it on.
  void Call(uint8_t key) {
    s.lastKey = key;
    ResolveMove(g);
  }

  // An arrow key in step mode: its zero character, then its scan code.
  void Arrow(char key) {
    Call(0);
    Call(static_cast<uint8_t>(key));
  }

  // The wheel's step of the game tick, with its call of the rules.
  void WheelStep(char key) {
    s.lastKey = static_cast<uint8_t>(key);
    ::WheelStep(g);
  }

  void ClearTrace() { Device().ClearTrace(); }

  // A life was taken by LifeLoss: the key is a tab and the level restarts.
  bool LifeTaken() const { return s.restartLevel == 1 && s.lastKey == Key::Tab; }

  TestGame tg_;
  Game& g;
  GameState& s;
};
