// SPDX-License-Identifier: GPL-2.0-or-later
// Playing a level straight from the editor: a fresh game on that level of
// the set being edited, on the editor's own device, with the settings of the
// game folder. The keys of a won game are kept as a solution script, once a
// replay on the headless machine has won with them too.
#pragma once

#include "tools/editor/editor.h"
#include "tools/editor/level_set.h"

// The seed test play and its replay share, as the shipped solutions do.
inline constexpr uint32_t kSolutionSeed = 1996;

PlayOutcome PlayTestLevel(Game& editor, const LevelSet& set, int n);

// True when the key script wins level n of the set on the headless machine.
bool ScriptWins(const LevelSet& set, int n, const std::string& keys, const Settings& settings);
