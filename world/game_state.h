// SPDX-License-Identifier: GPL-2.0-or-later
// The shared records of play: the board, the one GameState with every field
// under its own name and width, and the four user settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "world/file_names.h"
#include "world/tiles.h"

// 66 columns by 49 rows, addressed (column, row). Rows 0..47 are shown; the
// playing field proper is columns 1..62 and rows 1..45.
class Board {
 public:
  static constexpr int Columns = 66;
  static constexpr int Rows = 49;

  static bool OnBoard(int x, int y) { return x >= 0 && x < Columns && y >= 0 && y < Rows; }

  // A cell outside the board reads as Empty: a figure parked off the board
  // (the blast's 100, 100) then meets no rule. Nothing outside is ever written.
  TileCode Get(int x, int y) const { return OnBoard(x, y) ? cells_[x][y] : Tile::Empty; }
  void Set(int x, int y, TileCode value) {
    if (OnBoard(x, y)) cells_[x][y] = value;
  }
  // Rows 0..47 of every column to Empty (the level set-up).
  void ClearPlayRows() {
    for (auto& column : cells_) {
      for (int y = 0; y < 48; ++y) column[y] = Tile::Empty;
    }
  }
  void Clear() {
    for (auto& column : cells_) column.fill(Tile::Empty);
  }

 private:
  std::array<std::array<TileCode, Rows>, Columns> cells_{};
};

struct GameState {
  int16_t level = 0;
  int16_t lives = 0;
  int16_t playerX = 0, playerY = 0;
  int16_t prevX = 0, prevY = 0;
  int16_t backX = 0, backY = 0;
  int16_t startX = 0, startY = 0;
  int16_t samuraiX = 1000, samuraiY = 1000;
  int16_t samuraiPrevX = 0, samuraiPrevY = 0;
  int16_t samuraiStartX = 0, samuraiStartY = 0;
  int16_t samuraiAlive = 0;
  int16_t samuraiNE = 1, samuraiSE = 0, samuraiSW = 0, samuraiNW = 0;
  int16_t bombX = 100, bombY = 100;
  int16_t bombTicking = 0;
  int16_t bombCountdown = 0;
  int16_t bombFuse = 0;
  int16_t bombs = 0;
  int32_t blueKeys = 0;
  int32_t brownKeys = 0;
  int16_t diamonds = 0;
  int16_t diamondsNeeded = 0;
  int16_t hasWheel = 0;
  int16_t tickDelay = 0;
  int32_t ghost = 0;
  int32_t immortal = 0;
  int32_t runOver = 0;
  int16_t restartLevel = 0;
  int16_t loadedGame = 0;
  int32_t previewRun = 0;
  int32_t previewCount = 0;
  int32_t detonatorUsed = 0;
  int16_t teleAX = 100, teleAY = 100;
  int16_t teleBX = 100, teleBY = 100;
  int16_t teleLockA = 0, teleLockB = 0;
  uint8_t lastKey = 0;
  std::string levelText;
  std::string levelFileName{kLevelFileName};
  std::string codeText;
  int16_t satanX = 0, satanY = 0;
  // A life loss has asked for this same level again and already lowered
  // `level` to lossRestartLevel: a second loss before that restart takes its
  // life but must not lower the level once more.
  int16_t lossRestartPending = 0;
  int16_t lossRestartLevel = 0;
};

// Level 50 is hell, with colours, sprites and rules of its own.
inline constexpr int16_t kHellLevel = 50;
inline bool InHell(const GameState& s) { return s.level == kHellLevel; }

// Calls visit(name, value) for every GameState field in table order: integers
// as int64_t, texts as std::string. Used by the headless dump.
template <class Visit>
void ForEachField(const GameState& s, Visit&& visit) {
  auto n = [&](const char* name, int64_t v) { visit(name, v); };
  n("level", s.level);
  n("lives", s.lives);
  n("playerX", s.playerX);
  n("playerY", s.playerY);
  n("prevX", s.prevX);
  n("prevY", s.prevY);
  n("backX", s.backX);
  n("backY", s.backY);
  n("startX", s.startX);
  n("startY", s.startY);
  n("samuraiX", s.samuraiX);
  n("samuraiY", s.samuraiY);
  n("samuraiPrevX", s.samuraiPrevX);
  n("samuraiPrevY", s.samuraiPrevY);
  n("samuraiStartX", s.samuraiStartX);
  n("samuraiStartY", s.samuraiStartY);
  n("samuraiAlive", s.samuraiAlive);
  n("samuraiNE", s.samuraiNE);
  n("samuraiSE", s.samuraiSE);
  n("samuraiSW", s.samuraiSW);
  n("samuraiNW", s.samuraiNW);
  n("bombX", s.bombX);
  n("bombY", s.bombY);
  n("bombTicking", s.bombTicking);
  n("bombCountdown", s.bombCountdown);
  n("bombFuse", s.bombFuse);
  n("bombs", s.bombs);
  n("blueKeys", s.blueKeys);
  n("brownKeys", s.brownKeys);
  n("diamonds", s.diamonds);
  n("diamondsNeeded", s.diamondsNeeded);
  n("hasWheel", s.hasWheel);
  n("tickDelay", s.tickDelay);
  n("ghost", s.ghost);
  n("immortal", s.immortal);
  n("runOver", s.runOver);
  n("restartLevel", s.restartLevel);
  n("loadedGame", s.loadedGame);
  n("previewRun", s.previewRun);
  n("previewCount", s.previewCount);
  n("detonatorUsed", s.detonatorUsed);
  n("teleAX", s.teleAX);
  n("teleAY", s.teleAY);
  n("teleBX", s.teleBX);
  n("teleBY", s.teleBY);
  n("teleLockA", s.teleLockA);
  n("teleLockB", s.teleLockB);
  n("lastKey", s.lastKey);
  visit("levelText", s.levelText);
  visit("levelFileName", s.levelFileName);
  visit("codeText", s.codeText);
  n("satanX", s.satanX);
  n("satanY", s.satanY);
  n("lossRestartPending", s.lossRestartPending);
  n("lossRestartLevel", s.lossRestartLevel);
}

struct Settings {
  int16_t sound = 1;
  int16_t remarks = 1;
  int16_t flights = 1;
  int16_t speedMHz = 66;
};

// Key characters that play reacts to; an extended key's scan code is the
// character with the same code.
namespace Key {
inline constexpr uint8_t Up = 'H';
inline constexpr uint8_t Down = 'P';
inline constexpr uint8_t Left = 'K';
inline constexpr uint8_t Right = 'M';
inline constexpr uint8_t Home = 'G';
inline constexpr uint8_t End = 'O';
inline constexpr uint8_t PageUp = 'I';
inline constexpr uint8_t PageDown = 'Q';
inline constexpr uint8_t F1 = ';';
inline constexpr uint8_t F2 = '<';
inline constexpr uint8_t F3 = '=';
inline constexpr uint8_t Insert = 'R';
inline constexpr uint8_t Delete = 'S';
inline constexpr uint8_t Enter = 13;
inline constexpr uint8_t Esc = 27;
inline constexpr uint8_t Tab = 9;
inline constexpr uint8_t Backspace = 8;
}  // namespace Key
