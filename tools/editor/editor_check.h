// SPDX-License-Identifier: GPL-2.0-or-later
// What the editor tells an author about a level after every change: faults
// of form the game's reader would trip on, whether the airport can be reached
// with the diamonds asked for, and whether each mechanic the author names
// is needed; each finding at its cell where it has one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/editor/level_set.h"
#include "tools/levelkit/mechanics.h"
#include "tools/levelkit/reach.h"

struct Finding {
  int x = -1, y = -1;  // the cell it is about, or -1 when it is the whole level
  std::string text;    // one line for the message line
};

struct LevelCheck {
  std::vector<Finding> findings;
  CellSet reach;  // where the player can stand, every mechanic at hand
  bool winnable = false;
};

// A mechanic's name as the editor shows it.
std::string MechanicName(Mechanic mechanic);

// Checks level n (from 1) of the set, with the mechanics the author names for it.
LevelCheck CheckEditedLevel(const LevelSet& set, int n, const std::vector<Mechanic>& mechanics);
