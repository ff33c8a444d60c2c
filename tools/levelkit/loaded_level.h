// SPDX-License-Identifier: GPL-2.0-or-later
// One level of a level file as the game loads it, for the level tools.
#pragma once

#include <optional>
#include <string>

#include "tools/levelkit/reach.h"

// Level n of the file in the folder, loaded by the game's own loader, with
// level 50's preparation laid; nothing when the game would stop on the file
// (a missing file, a malformed number).
std::optional<LoadedLevel> LoadLevelOf(const std::string& folder, const std::string& fileName,
                                       int level);
