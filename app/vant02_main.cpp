// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a window, on SDL2.
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/tape_session.h"
#include "app/window_replay.h"
#include "app/window_tape.h"
#include "base/program_exit.h"
#include "front/front_end.h"
#include "front/main_menu.h"
#include "platform/common/farewell.h"
#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "play/game_run.h"
#include "world/data_file.h"

namespace {

constexpr const char* kUsage =
    "usage: vant02 [--record FILE.tape] [--dump FILE], or vant02 --replay FILE.tape [--dump FILE]";

// Runs the program; `ended` says how it ended, as the headless dump does.
int Run(SdlDevice& device, Game& game, std::string& ended) {
  try {
    try {
      RunProgram(game);
    } catch (const WindowClosed&) {
      // Closing the window quits as the menu's "Konec" does.
      QuitProgram(game, game.settings.sound, game.settings.remarks, game.settings.flights,
                  game.settings.speedMHz);
    }
  } catch (const ProgramExit& exit) {
    device.CloseWindow();
    ended = "exit " + std::to_string(exit.code);
    if (!exit.report.empty()) std::fprintf(stderr, "%s\n", exit.report.c_str());
    if (exit.code == 0) std::fputs(TerminalText(game.screen.text).c_str(), stdout);
    return exit.code;
  } catch (const std::bad_alloc&) {
    device.CloseWindow();
    ended = "exit " + std::to_string(kOutOfMemoryExitCode);
    std::fprintf(stderr, "%s\n", kOutOfMemoryReport);
    return kOutOfMemoryExitCode;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string recordFile, dumpFile, replayFile;
  for (auto [name, value] : {std::pair{"--record", &recordFile}, std::pair{"--dump", &dumpFile},
                             std::pair{"--replay", &replayFile}}) {
    if (!TakeOption(args, name, *value)) {
      std::fprintf(stderr, "vant02: missing value for %s (%s)\n", name, kUsage);
      return 64;
    }
  }
  if (!args.empty() || (!replayFile.empty() && !recordFile.empty())) {
    std::fprintf(stderr, "vant02: unknown option: %s (%s)\n",
                 args.empty() ? "--record" : args[0].c_str(), kUsage);
    return 64;
  }
  if (!replayFile.empty()) return WindowReplayMain(replayFile, dumpFile);

  // One copy of the game per folder, checked before any file is touched.
  GameFolderLock folderLock(".");
  if (folderLock.InUse()) {
    std::fprintf(stderr, "%s\n", FolderInUseReport(".").c_str());
    return kFolderInUseExitCode;
  }
  RemoveLeftoverTemporaryFiles(".");
  try {
    SdlDevice device;
    // The tape of this game: the one asked for, or the window's own last one.
    std::string tapeError;
    const std::string tapePath = recordFile.empty() ? StartLastTape(tapeError) : recordFile;
    if (!tapeError.empty()) std::fprintf(stderr, "%s\n", tapeError.c_str());
    std::optional<TapeRecording> tape;
    if (!tapePath.empty()) {
      tape.emplace(device, tapePath, "vant02");
      if (!tape->Create()) tape.reset();
    }
    Game game(tape ? tape->device() : device, ".");
    FrontEnd front(game);
    if (tape) tape->Begin(game);
    std::string ended = "exit 0";
    int code = Run(device, game, ended);
    if (tape) tape->End(game, ended);
    if (!dumpFile.empty() && !WriteWindowDump(game, ended, dumpFile) && code == 0) code = 74;
    return code;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\n", kOutOfMemoryReport);
    return kOutOfMemoryExitCode;
  }
}
