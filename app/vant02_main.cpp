// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a window, on SDL2.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/locale_variables.h"
#include "app/option_table.h"
#include "app/tape_session.h"
#include "app/version.h"
#include "app/window_replay.h"
#include "app/window_tape.h"
#include "base/program_exit.h"
#include "front/front_end.h"
#include "front/main_menu.h"
#include "platform/common/farewell.h"
#include "platform/common/window_file.h"
#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "play/game_run.h"
#include "world/data_file.h"
#include "world/file_names.h"
#include "world/game_folder.h"
#include "world/translate.h"

namespace {

struct GameOptions {
  std::string shippedDir;  // where the shipped levels and description are installed
  std::string language;    // empty: the locale's, else Czech
  std::string recordFile, dumpFile, replayFile;
  std::string levelsFile;  // a level set of the player's own, played in place of KVOL2.DAT
  bool showHelp = false, showVersion = false;
};

std::string Set(std::string& field, const std::string& value) {
  field = value;
  return "";
}

// The game's options, one row each. With none it is the game as it always was
// (and keeps the tape of the last game outside its folder).
const OptionRow<GameOptions> kGameOptions[] = {
    {"--shipped", "DIR", "refresh the shipped levels and descriptions from DIR first",
     OptionKind::Optional,
     [](GameOptions& o, const std::string& v) { return Set(o.shippedDir, v); }},
    {"--lang", "cs|en", "the language; otherwise the locale's (LANGUAGE, LC_ALL, LANG), or Czech",
     OptionKind::Optional,
     [](GameOptions& o, const std::string& v) -> std::string {
       if (!SpeaksLanguage(v)) return UnknownLanguageReport(v);
       return Set(o.language, v);
     }},
    {"--levels", "FILE", "play the level set FILE from its first level, in place of KVOL2.DAT",
     OptionKind::Optional,
     [](GameOptions& o, const std::string& v) { return Set(o.levelsFile, v); }},
    {"--record", "FILE.tape", "record the game on this tape", OptionKind::Optional,
     [](GameOptions& o, const std::string& v) { return Set(o.recordFile, v); }},
    {"--replay", "FILE.tape", "watch a tape; Home/End slower/faster, any other key stops",
     OptionKind::Optional,
     [](GameOptions& o, const std::string& v) { return Set(o.replayFile, v); }},
    {"--dump", "FILE", "write the play state at the end, as vant02-headless does",
     OptionKind::Optional, [](GameOptions& o, const std::string& v) { return Set(o.dumpFile, v); }},
    kHelpOption<GameOptions>,
    kVersionOption<GameOptions>,
};

// Runs the program; `ended` says how it ended, as the headless dump does.
int Run(SdlDevice& device, Game& game, std::string& ended, const std::string& outOfMemory) {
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
    std::fprintf(stderr, "%s\n", outOfMemory.c_str());
    return kOutOfMemoryExitCode;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  GameOptions options;
  std::string error = ParseOptionTable<GameOptions>(kGameOptions, {argv + 1, argv + argc}, options);
  if (error.empty() && !options.replayFile.empty() && !options.recordFile.empty()) {
    error = "--record and --replay do not go together";
  }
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
  // The out-of-memory report in the player's language, made while memory lasts.
  static_assert(std::string_view(kOutOfMemoryReport) == "Chyba 203 (nedostatek pameti)");
  const std::string outOfMemory = Tr("Chyba 203 (nedostatek pameti)");
  if (!options.replayFile.empty()) return WindowReplayMain(options.replayFile, options.dumpFile);
  if (!options.levelsFile.empty()) {
    if (const int unreadable = ReadableLevelSet(options.levelsFile); unreadable != 0) {
      std::fprintf(stderr, "%s\n", IoReport(unreadable, options.levelsFile).c_str());
      return unreadable;
    }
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
    SdlDevice device(WindowFilePath());
    device.SetPauseWord(Tr("PAUZA"));
    device.SetWindowTexts(Translated({}, Tr));
    // The tape of this game: the one asked for, or the window's own last one.
    std::string tapeError;
    const std::string tapePath =
        options.recordFile.empty() ? StartLastTape(tapeError) : options.recordFile;
    if (!tapeError.empty()) std::fprintf(stderr, "%s\n", tapeError.c_str());
    std::optional<TapeRecording> tape;
    if (!tapePath.empty()) {
      tape.emplace(device, tapePath, "vant02");
      if (!tape->Create()) tape.reset();
    }
    Game game(tape ? tape->device() : device, ".");
    if (!options.levelsFile.empty()) game.files.PlaceFile(kLevelFileName, options.levelsFile);
    FrontEnd front(game);
    if (tape) tape->Begin(game);
    std::string ended = "exit 0";
    int code = Run(device, game, ended, outOfMemory);
    if (tape) tape->End(game, ended);
    if (!options.dumpFile.empty() && !WriteWindowDump(game, ended, options.dumpFile) && code == 0)
      code = 74;
    return code;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\n", outOfMemory.c_str());
    return kOutOfMemoryExitCode;
  }
}
