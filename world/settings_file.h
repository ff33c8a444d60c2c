// SPDX-License-Identifier: GPL-2.0-or-later
// The settings file "nas.dat": sound, remarks, flights and the speed in MHz,
// one integer line each.
#pragma once

#include "world/file_names.h"
#include "world/game_state.h"

class DataFolder;

// Reads the four values in file order (missing values read 0); a value that
// is no number ends the program (106).
void ReadSettingsFile(DataFolder& files, Settings& settings);
// Replaces the file with the four values, one decimal line each.
void WriteSettingsFile(DataFolder& files, const Settings& settings);
// The settings of the file, or the defaults when there is no file.
Settings ReadSettingsOrDefaults(DataFolder& files);
