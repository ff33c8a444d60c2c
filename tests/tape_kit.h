// SPDX-License-Identifier: GPL-2.0-or-later
// What the tape tests share: a run recorded to a tape, its replay by
// vant02-headless, and the key script that brings a shipped level from the menu.
#pragma once

#include <string>
#include <vector>

#include "test_kit.h"

// Runs vant02-headless --replay TAPE --dir DIR with a dump, a trace (and the
// extra arguments); a run still going after wallSeconds is killed (kOutOfWallTime).
HeadlessRun RunReplay(const std::string& tape, const std::string& dir,
                      const std::vector<std::string>& extraArgs = {}, int wallSeconds = 60);

// The keys from the main menu to the first tick of shipped level n, by the
// level-jump code, then its solution and a wait.
std::string SolutionFromMenu(int level);

// The settings with helicopter flights off, so a solution meets its level at
// its first tick.
inline constexpr const char* kNoFlightSettings = "1\r\n1\r\n0\r\n66\r\n";

// A folder with the shipped level file and description.
void PutShippedFiles(const TempFolder& folder);

// The tape's lines.
std::vector<std::string> TapeLines(const std::string& tape);
std::string JoinLines(const std::vector<std::string>& lines);
