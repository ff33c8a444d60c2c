// SPDX-License-Identifier: GPL-2.0-or-later
// A level file as the editor holds it: one to fifty levels, each its 48 map
// rows and its nine header lines as text, so a file read and written back
// untouched comes out byte for byte as it was.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "world/level_file.h"

inline constexpr int kMapColumns = 64;
inline constexpr int kHeaderLines = kLinesPerLevel - kMapRows;

// The header's lines, in file order.
enum class HeaderLine {
  DiamondsNeeded,
  Wheel,
  TickDelay,
  Bombs,
  BlueKeys,
  BrownKeys,
  Text,
  BombFuse,
  Spare,
};

struct EditLevel {
  std::array<std::string, kMapRows> rows;  // each kMapColumns characters
  std::array<std::string, kHeaderLines> header;
  // The words of the level's line in the mechanics table ("bombs stones"), kept
  // beside the block: the level file has no room for them.
  std::string mechanics;

  char At(int x, int y) const { return rows[static_cast<size_t>(y)][static_cast<size_t>(x)]; }
  void Set(int x, int y, char c) { rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = c; }
  std::string& Field(HeaderLine line) { return header[static_cast<size_t>(line)]; }
  const std::string& Field(HeaderLine line) const { return header[static_cast<size_t>(line)]; }
  static bool OnMap(int x, int y) { return x >= 0 && x < kMapColumns && y >= 0 && y < kMapRows; }

  bool operator==(const EditLevel&) const = default;
};

// A new level: a wall round an empty field, the player's start, an airport.
EditLevel EmptyLevel();

struct LevelSet {
  std::vector<EditLevel> levels;
  bool operator==(const LevelSet&) const = default;
};

inline constexpr size_t kMaxSetLevels = kLevelCount;

struct SetError {
  int line = 0;  // the line of the file at fault, from 1
  std::string reason;
};

// The set a level file's text holds: whole 57-line blocks of CR LF lines,
// each map row of 64 characters, each line at least one character (as the
// game's line skipping needs).
std::variant<LevelSet, SetError> ParseLevelSet(std::string_view text);

// One level's block, as a link or a level file holds it.
std::variant<EditLevel, SetError> ParseLevelBlock(std::string_view block);

std::string LevelBlockText(const EditLevel& level);
std::string LevelSetText(const LevelSet& set);
