// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a window, on SDL2.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "front/front_end.h"
#include "front/main_menu.h"
#include "platform/common/farewell.h"
#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "play/game_run.h"
#include "world/data_file.h"
#include "world/translate.h"

namespace {
// A command line it cannot follow, as sysexits.h numbers it.
constexpr int kUsageExitCode = 64;

int Run(SdlDevice& device, Game& game, const std::string& outOfMemory) {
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
    std::fprintf(stderr, "%s\n", outOfMemory.c_str());
    return kOutOfMemoryExitCode;
  }
  return 0;
}
// The locale variables in the order that decides the language.
std::vector<std::string> LocaleVariables() {
  std::vector<std::string> values;
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    values.emplace_back(value == nullptr ? "" : value);
  }
  return values;
}
}  // namespace

int main(int argc, char** argv) {
  std::string report;
  if (!ChooseLanguage(std::vector<std::string>(argv + 1, argv + argc), LocaleVariables(), report)) {
    std::fprintf(stderr, "vant02: %s\n", report.c_str());
    return kUsageExitCode;
  }
  // The out-of-memory report in the player's language, made while memory lasts.
  static_assert(std::string_view(kOutOfMemoryReport) == "Chyba 203 (nedostatek pameti)");
  const std::string outOfMemory = Tr("Chyba 203 (nedostatek pameti)");
  // One copy of the game per folder, checked before any file is touched.
  GameFolderLock folderLock(".");
  if (folderLock.InUse()) {
    std::fprintf(stderr, "%s\n", FolderInUseReport(".").c_str());
    return kFolderInUseExitCode;
  }
  RemoveLeftoverTemporaryFiles(".");
  try {
    SdlDevice device;
    device.SetPauseWord(Tr("PAUZA"));
    Game game(device, ".");
    FrontEnd front(game);
    return Run(device, game, outOfMemory);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\n", outOfMemory.c_str());
    return kOutOfMemoryExitCode;
  }
}
