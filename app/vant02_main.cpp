// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a window, on SDL2.
#include <cstdio>
#include <new>

#include "base/program_exit.h"
#include "front/front_end.h"
#include "front/main_menu.h"
#include "platform/common/farewell.h"
#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "play/game_run.h"
#include "world/data_file.h"

namespace {
int Run(SdlDevice& device, Game& game) {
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
    if (!exit.report.empty()) std::fprintf(stderr, "%s\n", exit.report.c_str());
    if (exit.code == 0) std::fputs(TerminalText(game.screen.text).c_str(), stdout);
    return exit.code;
  } catch (const std::bad_alloc&) {
    device.CloseWindow();
    std::fprintf(stderr, "%s\n", kOutOfMemoryReport);
    return kOutOfMemoryExitCode;
  }
  return 0;
}
}  // namespace

int main() {
  // One copy of the game per folder, checked before any file is touched.
  GameFolderLock folderLock(".");
  if (folderLock.InUse()) {
    std::fprintf(stderr, "%s\n", FolderInUseReport(".").c_str());
    return kFolderInUseExitCode;
  }
  RemoveLeftoverTemporaryFiles(".");
  try {
    SdlDevice device(WindowFilePath());
    Game game(device, ".");
    FrontEnd front(game);
    return Run(device, game);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\n", kOutOfMemoryReport);
    return kOutOfMemoryExitCode;
  }
}
