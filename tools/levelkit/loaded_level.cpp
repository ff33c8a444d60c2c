// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/levelkit/loaded_level.h"

#include "base/program_exit.h"
#include "play/level50.h"
#include "world/data_file.h"
#include "world/level_file.h"

// Loads one level with the game's LoadLevel, using default settings and a board whose play rows
// are cleared first. Where InHell holds, the tiles of kHellCells are laid over the result. A
// ProgramExit from the loader becomes an empty result.
std::optional<LoadedLevel> LoadLevelOf(const std::string& folder, const std::string& fileName,
                                       int level) {
  LoadedLevel loaded;
  loaded.level = level;
  loaded.state.level = static_cast<int16_t>(level);
  loaded.state.levelFileName = fileName;
  DataFolder files(folder);
  loaded.board.ClearPlayRows();
  try {
    LoadLevel(loaded.board, loaded.state, Settings{}, files);
  } catch (const ProgramExit&) {
    return std::nullopt;
  }
  if (InHell(loaded.state)) {
    for (const CellRun& run : kHellCells) {
      // Both ends of a run are included.
      for (int y = run.y1; y <= run.y2; ++y) {
        for (int x = run.x1; x <= run.x2; ++x) loaded.board.Set(x, y, run.tile);
      }
    }
  }
  return loaded;
}
