// SPDX-License-Identifier: GPL-2.0-or-later
// The page's import of saved games asks here whether the files it was given
// are ones the game can read: each goes through the game's own reader.
#include <string>

#include "base/program_exit.h"
#include "world/data_file.h"
#include "world/file_names.h"
#include "world/game_state.h"
#include "world/saved_game.h"
#include "world/settings_file.h"
#include "world/translate.h"

// The folder the page writes the files to be checked to.
constexpr const char* kCheckFolder = "/import";

// The reader's one-line report on the first file it cannot read, or "" when
// the game reads both (a file left out is not checked).
// Exported to the page by the link (web.cmake).
extern "C" const char* vant_check_saves() {
  static std::string report;
  report.clear();
  DataFolder files(kCheckFolder);
  try {
    if (files.Exists(kSettingsFileName)) {
      Settings settings;
      ReadSettingsFile(files, settings);
    }
    if (files.Exists(kSaveFileName)) {
      for (int slot = 0; slot < kSaveSlots; ++slot) {
        Board board;
        GameState state;
        LoadSlot(files, board, state, slot);
      }
    }
  } catch (const ProgramExit& failure) {
    report = failure.report.empty() ? Tr("Chyba ") + std::to_string(failure.code) : failure.report;
  }
  return report.c_str();
}
