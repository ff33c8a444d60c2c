// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a window, on SDL2.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "app/version.h"
#include "base/program_exit.h"
#include "front/front_end.h"
#include "front/main_menu.h"
#include "platform/common/farewell.h"
#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "play/game_run.h"
#include "world/data_file.h"
#include "world/game_folder.h"
#include "world/translate.h"

namespace {

struct GameOptions {
  std::string shippedDir;  // where the shipped levels and description are installed
  std::string language;    // empty: the locale's, else Czech
  bool showHelp = false, showVersion = false;
};

// The game's options, one row each. With none it is the game as it always was.
const OptionRow<GameOptions> kGameOptions[] = {
    {"--shipped", "DIR", "refresh the shipped levels and descriptions from DIR first",
     OptionKind::Optional,
     [](GameOptions& o, const std::string& v) -> std::string {
       o.shippedDir = v;
       return "";
     }},
    {"--lang", "cs|en", "the language; otherwise the locale's (LANGUAGE, LC_ALL, LANG), or Czech",
     OptionKind::Optional,
     [](GameOptions& o, const std::string& v) -> std::string {
       if (!SpeaksLanguage(v)) return UnknownLanguageReport(v);
       o.language = v;
       return "";
     }},
    kHelpOption<GameOptions>,
    kVersionOption<GameOptions>,
};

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
  GameOptions options;
  const std::string error =
      ParseOptionTable<GameOptions>(kGameOptions, {argv + 1, argv + argc}, options);
  if (auto ended = AnswerOptions<GameOptions>(
          "vant02", "", "The maze game VANT 02 in a window; the current folder is its game folder.",
          kGameOptions, options, error, kVersionLine)) {
    return *ended;
  }
  if (options.language.empty()) {
    std::string report;
    ChooseLanguage({}, LocaleVariables(), report);
  } else {
    UseLanguage(options.language);
  }
  try {
    // One copy of the game per folder, checked before any file is touched.
    DataFolder folder(".");
    const FolderStart start = StartInFolder(folder, options.shippedDir);
    for (const std::string& line : start.lines) std::fprintf(stderr, "%s\n", line.c_str());
    if (start.refusal.code != 0) {
      std::fprintf(stderr, "%s\n", start.refusal.report.c_str());
      return start.refusal.code;
    }
    SdlDevice device;
    Game game(device, ".");
    FrontEnd front(game);
    return Run(device, game);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\n", kOutOfMemoryReport);
    return kOutOfMemoryExitCode;
  }
}
