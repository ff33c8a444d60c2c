// SPDX-License-Identifier: GPL-2.0-or-later
// The mechanics table (MECHANICS.TXT beside the level file): for each level,
// in order, the mechanics it is about, or why it is exempt from the proof.
//
//   NN word word ...          the level is about these mechanics
//   NN exempt KIND reason...  the level is about something no search can take away
//
// NN is the level's number in two digits; one CR LF line per level, no other
// lines. The words and the kinds are the tables below.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/tiles.h"

enum class Mechanic {
  Wheel,
  Bombs,
  Dynamite,
  Stones,
  Piercers,
  Ward,
  Doors,
  BlackHoles,
  MagicWalls,
  HalfWalls,
  Teleporters,
  Passages,
};

struct MechanicInfo {
  Mechanic mechanic;
  std::string_view word;     // as written in the table
  std::string_view removal;  // how the proof takes it away, for its reports
  // The tiles the search holds shut or immovable with it taken away; the
  // other mechanics take away what a tile does to something else.
  std::span<const TileCode> stilled{};
  // How a level's name or text names it: the stems of the Czech words.
  std::span<const std::string_view> said{};

  bool Stills(TileCode tile) const;
};

std::span<const MechanicInfo> AllMechanics();
const MechanicInfo& InfoOf(Mechanic mechanic);
std::optional<Mechanic> MechanicOfWord(std::string_view word);

// What an exempt level is about instead.
inline constexpr std::string_view kExemptKinds[] = {"timing", "samurai", "escort", "walking"};
inline constexpr int kMostExemptLevels = 12;

struct MechanicsLine {
  int level = 0;
  int line = 0;  // in the table, from 1
  std::vector<Mechanic> mechanics;
  std::string exemptKind;  // empty unless exempt
  std::string reason;
  bool Exempt() const { return !exemptKind.empty(); }
};

struct MechanicsProblem {
  int line;
  std::string what;
};

struct MechanicsTable {
  std::vector<MechanicsLine> levels;  // the sound lines, in order
  std::vector<MechanicsProblem> problems;
  // The line of the given level, if it is sound.
  const MechanicsLine* Find(int level) const;
};

// Reads the table through the game's data-file reader; a file that cannot
// be read ends the program as every data file of the game does.
MechanicsTable ReadMechanicsTable(const std::string& folder, const std::string& name);
