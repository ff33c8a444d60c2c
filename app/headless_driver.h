// SPDX-License-Identifier: GPL-2.0-or-later
// The machinery of vant02-headless: its options, one run of the whole
// program on the headless machine, and the files it leaves (dump, trace, shot).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_device.h"

class Game;

struct DriverOptions {
  std::string dir;
  std::string keysFile;
  std::string dumpFile, traceFile, shotFile;  // empty when not asked for
  std::string editFile;                       // the level file to edit, instead of the game
  HeadlessOptions device;                     // the script, clock, seed and limit
  // Outputs that the option check created, removed again if the run is refused.
  std::vector<std::string> createdOutputs;
};

// Reads the arguments after the program's name and the key script they name;
// the error is one line naming the bad token, empty when all is well.
std::string ParseDriverOptions(const std::vector<std::string>& args, DriverOptions& options);

// Reads a clock given as YYYY-MM-DDTHH:MM:SS.
std::optional<LocalTime> ParseClock(const std::string& text);

struct HeadlessOutcome {
  int exitCode = 0;
  std::string ended;   // "exit N", "script" or "timeout"
  std::string report;  // the program's one-line report, if any
};

// Runs the program (the game, or the editor on editFile) until it ends, the
// script is used up or time runs out.
HeadlessOutcome RunOnHeadless(Game& game, HeadlessDevice& device, const std::string& editFile = "");

// The visible screen as a PNG: the surface in graphics mode, the text screen
// in its glyphs otherwise.
bool WriteScreenShot(const Game& game, const std::string& path);

// The whole driver; returns the process's exit code.
int HeadlessMain(const std::vector<std::string>& args);
