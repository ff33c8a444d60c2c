// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/window_replay.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/dump_writer.h"
#include "app/tape_replay.h"
#include "app/tape_session.h"
#include "base/program_exit.h"
#include "front/front_end.h"
#include "platform/headless/headless_device.h"
#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "world/translate.h"

// Shows a tape in the window and reports how the replay ended. WindowReplayMain reads the tape,
// builds a temporary game folder from it and moves into it, then runs the program with the tape
// player between game and window. Each way of stopping becomes an exit code, an ending word and
// perhaps a report. The dump is written while the game still exists, and the folder is removed
// last.
bool WriteWindowDump(const Game& game, const std::string& ended, const std::string& path) {
  const std::string text = DumpText(game, ended);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool written = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose stands first in the condition, so the file is closed even after a short write.
  if (f != nullptr) written = std::fclose(f) == 0 && written;
  if (!written) std::fprintf(stderr, "vant02: could not write the dump: %s\n", path.c_str());
  return written;
}

int WindowReplayMain(const std::string& tapePath, const std::string& dumpFile) {
  std::error_code ec;
  // Made absolute before chdir; a relative path would otherwise lead into the replay folder, which
  // is deleted at the end.
  const std::string dumpPath =
      dumpFile.empty() ? "" : std::filesystem::absolute(dumpFile, ec).string();
  Tape tape;
  if (const std::string error = ReadTape(tapePath, tape); !error.empty()) {
    std::fprintf(stderr, "vant02: %s\n", error.c_str());
    return kBadTapeExitCode;
  }
  std::string folder;
  if (const std::string error = MakeReplayFolder(tape, tapePath, ".", folder); !error.empty()) {
    std::fprintf(stderr, "vant02: %s\n", error.c_str());
    return kBadTapeExitCode;
  }
  if (chdir(folder.c_str()) != 0) {
    RemoveReplayFolder(folder);
    std::fprintf(stderr, "vant02: cannot enter folder: %s\n", folder.c_str());
    return 64;
  }
  int exitCode = 0;
  std::string ended, report;
  {
    // The block ends the game, the player and the device before their folder is removed.
    SdlDevice device;
    device.SetWindowTexts(Translated({}, Tr));
    TapePlayer player(device, tape, tapePath);
    player.Watch();
    auto game = std::make_unique<Game>(player, ".");
    FrontEnd front(*game);
    CheckPlayAgainst(*game, player);
    // The inner try turns a normal end into a result, so that Finish still runs after it; a
    // mismatch or cut tape, from the run or from Finish, reaches the outer handlers and overrides
    // that result.
    try {
      try {
        RunTapeProgram(*game, tape);
      } catch (const ProgramExit& exit) {
        exitCode = exit.code;
        ended = "exit " + std::to_string(exit.code);
        report = exit.report;
      } catch (const HeadlessStop& stop) {
        exitCode = stop.cause == HeadlessStop::Cause::Script ? 0 : 124;
        ended = stop.cause == HeadlessStop::Cause::Script ? "script" : "timeout";
      }
      player.Finish(CheckOfPlay(*game));
    } catch (const TapeMismatch& mismatch) {
      exitCode = kTapeMismatchExitCode;
      ended = "mismatch";
      report = mismatch.report;
    } catch (const TapeRanOut& cut) {
      exitCode = kBadTapeExitCode;
      ended = "tape";
      report = CutTapeReport(tapePath, cut.tick);
    } catch (const ReplayStopped&) {
      // Stopping by hand is no failure: the exit code stays 0 and the final check is skipped.
      ended = "stopped";
    } catch (const WindowClosed&) {
      ended = "stopped";
    }
    device.CloseWindow();
    if (!report.empty()) {
      // Only lines about the tape get the program's name; the game's own report is printed as it
      // is.
      const bool aboutTape = exitCode == kTapeMismatchExitCode || exitCode == kBadTapeExitCode;
      std::fprintf(stderr, "%s%s\n", aboutTape ? "vant02: " : "", report.c_str());
    }
    // The dump is written after a failed replay too, but its own failure changes only an exit code
    // of 0.
    if (!dumpPath.empty() && !WriteWindowDump(*game, ended, dumpPath) && exitCode == 0) {
      exitCode = 74;
    }
  }
  RemoveReplayFolder(folder);
  return exitCode;
}
