// SPDX-License-Identifier: GPL-2.0-or-later
// Where the player can get on a level, over-approximated: everything the
// player could open, move, remove or pass counts as open, unless it is the one
// mechanic taken away. So when the airport is out of reach with a mechanic
// taken away, no way of playing the level skips that mechanic.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/levelkit/mechanics.h"
#include "world/game_state.h"

// A level as loaded: the board (with level 50's preparation laid) and the
// header's values in the play state.
struct LoadedLevel {
  int level = 0;
  Board board;
  GameState state;
};

// The search meets a cell value the tile table has no row for: it cannot
// tell what a step onto such a cell does, so it stops rather than guess.
class UnknownTile : public std::runtime_error {
 public:
  explicit UnknownTile(TileCode value, int x = -1, int y = -1)
      : std::runtime_error(
            "the reach search knows no tile " + std::to_string(value) +
            (x < 0 ? std::string() : " (at " + std::to_string(x) + ", " + std::to_string(y) + ")") +
            ": the tile table has no row for it"),
        value_(value) {}
  TileCode Value() const { return value_; }

 private:
  TileCode value_;
};

class CellSet {
 public:
  bool Has(int x, int y) const { return Board::OnBoard(x, y) && bits_[Index(x, y)]; }
  // True when the cell was not in the set before.
  bool Add(int x, int y) {
    if (!Board::OnBoard(x, y) || bits_[Index(x, y)]) return false;
    bits_[Index(x, y)] = true;
    return true;
  }
  size_t Count() const { return bits_.count(); }
  void AddAll(const CellSet& other) { bits_ |= other.bits_; }

 private:
  static size_t Index(int x, int y) { return static_cast<size_t>(x * Board::Rows + y); }
  std::bitset<Board::Columns * Board::Rows> bits_;
};

struct Reach {
  CellSet cells;         // where the player can stand
  int diamonds = 0;      // diamonds the player can get at most
  bool airport = false;  // an airport the player can leave from
  bool finale = false;   // level 50: the Satan can be defeated
};

// The player's reach on the level with the mechanic taken away (none: with
// every mechanic at hand): every cell some way of playing may stand on.
Reach ReachOf(const LoadedLevel& level, std::optional<Mechanic> without);

// True when some way of playing may reach the airport with the diamonds
// needed. Tighter than the reach: with a blast or two to spend, the first is
// placed on one cell at a time.
bool CanWin(const LoadedLevel& level, std::optional<Mechanic> without);

struct ReachAndWin {
  Reach reach;
  bool winnable = false;
};

// ReachOf and CanWin together, from one search: the same two answers for
// about the cost of CanWin alone.
ReachAndWin ReachAndCanWin(const LoadedLevel& level, std::optional<Mechanic> without);

// True when the level's mechanic is present on it to be taken away.
bool LevelHas(const LoadedLevel& level, Mechanic mechanic);
