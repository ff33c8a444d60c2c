// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/tape_replay.h"

#include "app/headless_driver.h"
#include "app/tape_session.h"
#include "front/main_menu.h"
#include "platform/common/tape_player.h"
#include "platform/headless/headless_device.h"
#include "play/game.h"
#include "play/game_run.h"

// Plays a tape through the program and gives one outcome for however the run stops. RunTapeProgram
// turns the TapeStop thrown at the tape's end into a quit or a HeadlessStop, as the tape's ending
// says. ReplayOnHeadless runs it inside the headless device, then has the player compare the final
// state.
void RunTapeProgram(Game& game, const Tape& tape) {
  try {
    RunProgram(game);
  } catch (const TapeStop&) {
    if (tape.ending.starts_with("exit ")) {
      QuitProgram(game, game.settings.sound, game.settings.remarks, game.settings.flights,
                  game.settings.speedMHz);
    }
    // Any ending but "exit ..." and "timeout" counts as a used-up script.
    throw HeadlessStop{tape.ending == "timeout" ? HeadlessStop::Cause::Timeout
                                                : HeadlessStop::Cause::Script};
  }
}

std::string CutTapeReport(const std::string& tapeName, int64_t tick) {
  return tapeName + ": tick " + std::to_string(tick) +
         ": the tape stops here without its end (the recording was cut short); replayed up to here";
}

ReplayOutcome ReplayOnHeadless(Game& game, HeadlessDevice& device, TapePlayer& player,
                               const Tape& tape, const std::string& tapeName) {
  ReplayOutcome replay;
  try {
    const HeadlessOutcome outcome =
        RunOnHeadless(device, [&game, &tape] { RunTapeProgram(game, tape); });
    replay = ReplayOutcome{outcome.exitCode, outcome.ended, "", outcome.report};
    // Runs after the outcome is stored: a TapeMismatch thrown here replaces it whole, exit code
    // included.
    player.Finish(CheckOfPlay(game));
  } catch (const TapeMismatch& mismatch) {
    replay = ReplayOutcome{kTapeMismatchExitCode, "mismatch", mismatch.report, ""};
  } catch (const TapeRanOut& cut) {
    replay = ReplayOutcome{kBadTapeExitCode, "tape", CutTapeReport(tapeName, cut.tick), ""};
  }
  return replay;
}
