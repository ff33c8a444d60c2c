// SPDX-License-Identifier: GPL-2.0-or-later
// vant02 --replay: a tape watched in the window at its own pace, in a fresh
// folder made from the tape's own files; Home and End slow it down and speed
// it up, any other key stops watching.
#pragma once

#include <string>

// Returns the process's exit code; dumpFile, when not empty, gets the dump.
int WindowReplayMain(const std::string& tapePath, const std::string& dumpFile);

// Writes the dump of a window's game; false (with one line) when it cannot.
class Game;
bool WriteWindowDump(const Game& game, const std::string& ended, const std::string& path);
