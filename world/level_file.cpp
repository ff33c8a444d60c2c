// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/level_file.h"

#include "world/data_file.h"
#include "world/game_state.h"

namespace {

// Lines in front of level n's block, counted in 32 bits; none below level 1.
int32_t LinesBefore(int level) {
  // Level 3 gives two blocks of lines; level 0 or below is read as the first block.
  const int32_t skip = (static_cast<int32_t>(level) - 1) * kLinesPerLevel;
  return skip < 1 ? 0 : skip;
}

void SkipLines(TextFile& file, int32_t count) {
  // Stopping at the end is what lets LevelInFile tell a level the file does not reach.
  for (int32_t i = 0; i < count && !file.AtEnd(); ++i) file.SkipLine();
}

void ReadHeader(GameState& s, TextFile& file) {
  // 100 lies off the board, so a level without '8' or '9' does not inherit the last level's
  // positions. PlaceCell sets these fields from the map, so the header must be read first.
  s.teleAX = s.teleAY = s.teleBX = s.teleBY = 100;
  s.samuraiAlive = 0;
  SkipLines(file, kMapRows);
  ReadLevelHeader(file, s);
}

void PlaceCell(Board& board, GameState& s, int x, int y, char c) {
  switch (c) {
    case kSamuraiStartChar:
      s.samuraiAlive = 1;
      s.samuraiX = s.samuraiStartX = s.samuraiPrevX = static_cast<int16_t>(x);
      s.samuraiY = s.samuraiStartY = s.samuraiPrevY = static_cast<int16_t>(y);
      // No tile is written: the cell keeps what the board held.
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
  // A character without a tile also leaves the cell alone, and LoadLevel clears nothing itself.
  if (auto tile = TileOfLevelChar(c)) board.Set(x, y, *tile);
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
  // ReadIntegerLine stops at the start of this line, so an empty text stays empty and bombFuse
  // still comes from the next.
  s.levelText = file.ReadTextLine(255);
  s.bombFuse = static_cast<int16_t>(file.ReadIntegerLine());
}

int16_t ScaledTickDelay(int16_t fileDelay, int16_t speedMHz) {
  // Speed 66 doubles the delay and 100 triples it; anything under 66 ends with factor 1. At speed
  // 1 a delay of 10 becomes 2.
  int factor = speedMHz / 33;
  if (factor < 1) factor = 1;
  auto delay = static_cast<int16_t>(fileDelay * factor);
  if (speedMHz == 1) delay = static_cast<int16_t>(delay / 5);
  return delay;
}

void LoadLevel(Board& board, GameState& state, const Settings& settings, DataFolder& files) {
  const int32_t skip = LinesBefore(state.level);

  // The header first, found by counting lines.
  TextFile header = files.Read(state.levelFileName);
  SkipLines(header, skip);
  ReadHeader(state, header);
  state.tickDelay = ScaledTickDelay(state.tickDelay, settings.speedMHz);

  // Then the map, 66 characters a row with nothing skipped between rows, so
  // the line ends land in columns 64 and 65.
  TextFile map = files.Read(state.levelFileName);
  SkipLines(map, skip);
  for (int y = 0; y < kMapRows; ++y) {
    for (int x = 0; x < kMapRowChars; ++x) {
      PlaceCell(board, state, x, y, static_cast<char>(map.ReadChar()));
    }
  }
}

bool LevelInFile(DataFolder& files, std::string_view levelFileName, int level) {
  TextFile file = files.Read(levelFileName);
  SkipLines(file, LinesBefore(level));
  // Anything left after the skip counts, even part of a block; a missing file ends the program
  // instead of giving false.
  return !file.AtEnd();
}
