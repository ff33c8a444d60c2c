#include "world/level_file.h"

#include "play/game.h"

namespace {

// Lines in front of level n's block, counted in 32 bits; none below level 1.
int32_t LinesBefore(int level) {
  const int32_t skip = (static_cast<int32_t>(level) - 1) * kLinesPerLevel;
  return skip < 1 ? 0 : skip;
}

void SkipLines(TextFile& file, int32_t count) {
  for (int32_t i = 0; i < count && !file.AtEnd(); ++i) file.SkipLine();
}

void ReadHeader(Game& game, TextFile& file) {
  GameState& s = game.state;
  s.teleAX = s.teleAY = s.teleBX = s.teleBY = 100;
  s.samuraiAlive = 0;
  SkipLines(file, kMapRows);
  ReadLevelHeader(file, s);
}

void PlaceCell(Game& game, int x, int y, char c) {
  GameState& s = game.state;
  switch (c) {
    case kSamuraiStartChar:
      s.samuraiAlive = 1;
      s.samuraiX = s.samuraiStartX = s.samuraiPrevX = static_cast<int16_t>(x);
      s.samuraiY = s.samuraiStartY = s.samuraiPrevY = static_cast<int16_t>(y);
      return;
    case '4':
      s.playerX = s.startX = static_cast<int16_t>(x);
      s.playerY = s.startY = static_cast<int16_t>(y);
      break;
    case '8':
      s.teleAX = static_cast<int16_t>(x);
      s.teleAY = static_cast<int16_t>(y);
      break;
    case '9':
      s.teleBX = static_cast<int16_t>(x);
      s.teleBY = static_cast<int16_t>(y);
      break;
    default:
      break;
  }
  if (auto tile = TileOfLevelChar(c)) game.board.Set(x, y, *tile);
}

}  // namespace

void ReadLevelHeader(TextFile& file, GameState& s) {
  // Numbers are read in 32 bits; only the keys keep all of them.
  s.diamondsNeeded = static_cast<int16_t>(file.ReadIntegerLine());
  s.hasWheel = static_cast<int16_t>(file.ReadIntegerLine());
  s.tickDelay = static_cast<int16_t>(file.ReadIntegerLine());
  s.bombs = static_cast<int16_t>(file.ReadIntegerLine());
  s.blueKeys = file.ReadIntegerLine();
  s.brownKeys = file.ReadIntegerLine();
  s.levelText = file.ReadTextLine(255);
  s.bombFuse = static_cast<int16_t>(file.ReadIntegerLine());
}

int16_t ScaledTickDelay(int16_t fileDelay, int16_t speedMHz) {
  int factor = speedMHz / 33;
  if (factor < 1) factor = 1;
  auto delay = static_cast<int16_t>(fileDelay * factor);
  if (speedMHz == 1) delay = static_cast<int16_t>(delay / 5);
  return delay;
}

void LoadLevel(Game& game) {
  const int32_t skip = LinesBefore(game.state.level);

  // Pass 1: the header, found by counting lines.
  TextFile header = game.files.Read(game.state.levelFileName);
  SkipLines(header, skip);
  ReadHeader(game, header);
  game.state.tickDelay = ScaledTickDelay(game.state.tickDelay, game.settings.speedMHz);

  // Pass 2: the map, 66 characters a row with nothing skipped between rows,
  // so the line ends land in columns 64 and 65.
  TextFile map = game.files.Read(game.state.levelFileName);
  SkipLines(map, skip);
  for (int y = 0; y < kMapRows; ++y) {
    for (int x = 0; x < kMapRowChars; ++x) PlaceCell(game, x, y, static_cast<char>(map.ReadChar()));
  }
}

bool LevelInFile(Game& game, int level) {
  TextFile file = game.files.Read(game.state.levelFileName);
  SkipLines(file, LinesBefore(level));
  return !file.AtEnd();
}
