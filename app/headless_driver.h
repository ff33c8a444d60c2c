// SPDX-License-Identifier: GPL-2.0-or-later
// The machinery of vant02-headless: its options, one run of the whole
// program on the headless machine, and the files it leaves (dump, trace, shot).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "platform/headless/headless_device.h"

class Game;

struct DriverOptions {
  std::string dir;
  std::string keysFile;
  std::string dumpFile, traceFile, shotFile;  // empty when not asked for
  HeadlessOptions device;                     // the script, clock, seed and limit
  std::string shippedDir;  // where the shipped files are refreshed from, if anywhere
  bool showHelp = false, showVersion = false;  // answered without a run
  std::string language = "cs";                 // Czech unless --lang names another
  std::string editFile;                        // the level file to edit, instead of the game
  std::string levelsFile;  // a level set of the player's own, in place of KVOL2.DAT
};

// The driver's options, one row each (app/headless_driver.cpp).
std::span<const OptionRow<DriverOptions>> DriverOptionRows();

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

// Runs the program until it ends, the script is used up or time runs out.
HeadlessOutcome RunOnHeadless(Game& game, HeadlessDevice& device);
// The same for another run of the program than its whole run from the start.
HeadlessOutcome RunOnHeadless(HeadlessDevice& device, const std::function<void()>& program);

// The visible screen as a PNG: the surface in graphics mode, the text screen
// in its glyphs otherwise.
bool WriteScreenShot(const Game& game, const std::string& path);

// The whole driver; returns the process's exit code.
int HeadlessMain(const std::vector<std::string>& args);
