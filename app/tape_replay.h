// SPDX-License-Identifier: GPL-2.0-or-later
// A program run from a tape to where the recorded run ended, on either
// device: where the recorded device stopped the program, the replay stops
// it the same way.
#pragma once

#include <string>

#include "platform/common/tape_format.h"

class Game;
class HeadlessDevice;
class TapePlayer;

// Runs the program on the game's tape player. Where the recorded device
// stopped the program, the run goes on as the recorded one did: a closed
// window quits as the menu's "Konec" does; a used-up key script or a
// timeout stops the headless machine (HeadlessStop).
void RunTapeProgram(Game& game, const Tape& tape);

struct ReplayOutcome {
  int exitCode = 0;
  std::string ended;          // as the dump says it
  std::string report;         // the replay's one line about its tape, if any
  std::string programReport;  // the program's own one-line report, if any
};

ReplayOutcome ReplayOnHeadless(Game& game, HeadlessDevice& device, TapePlayer& player,
                               const Tape& tape, const std::string& tapeName);

// The one line of a tape that ends before its end was written.
std::string CutTapeReport(const std::string& tapeName, int64_t tick);
