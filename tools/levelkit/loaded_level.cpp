#include "tools/levelkit/loaded_level.h"

#include "platform/headless/headless_device.h"
#include "platform/program_exit.h"
#include "play/game.h"
#include "play/level50.h"
#include "world/level_file.h"

std::optional<LoadedLevel> LoadLevelOf(const std::string& folder, const std::string& fileName,
                                       int level) {
  HeadlessDevice device;
  Game game(device, folder);
  game.state.level = static_cast<int16_t>(level);
  game.state.levelFileName = fileName;
  game.board.ClearPlayRows();
  try {
    LoadLevel(game);
  } catch (const ProgramExit&) {
    return std::nullopt;
  }
  LoadedLevel loaded;
  loaded.level = level;
  loaded.board = game.board;
  loaded.state = game.state;
  if (level == kLevelCount) {
    for (const CellRun& run : kHellCells) {
      for (int y = run.y1; y <= run.y2; ++y) {
        for (int x = run.x1; x <= run.x2; ++x) loaded.board.Set(x, y, run.tile);
      }
    }
  }
  return loaded;
}
