// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/saved_game.h"

#include <vector>

#include "world/data_file.h"
#include "world/file_names.h"
#include "world/game_state.h"
#include "world/level_file.h"
#include "world/translate.h"

namespace {

constexpr int kStoredRows = 47;
constexpr int kStoredColumns = 65;
// Each board row is read as its 65 cells, the CR and the LF.
constexpr int kReadColumns = 66;
// Cells without a level-file character of their own (SatanDefeated, or no
// tile code at all) are written as this character, which the loader skips,
// like ";" for SatanTrigger.
constexpr char kUndecodedChar = '3';

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// A whole line, however long; an empty line counts as one line.
void SkipWholeLine(TextFile& file) { file.ReadTextLine(0); }

// A name or text kept on one line of the file.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return line;
}

char CharForCell(TileCode value) {
  const TileInfo* tile = FindTile(value);
  if (tile == nullptr || tile->levelChar == '\0') return kUndecodedChar;
  return tile->levelChar;
}

// The tile a character of a slot's board stands for, or nothing when the
// character leaves the cell as it was.
const TileInfo* DecodedTile(uint8_t c) {
  if (c == ';' || c == '3') return nullptr;
  for (const TileInfo& tile : AllTiles()) {
    if (tile.levelChar != '\0' && static_cast<uint8_t>(tile.levelChar) == c) return &tile;
  }
  return nullptr;
}

void DecodeCell(Board& board, GameState& s, int x, int y, uint8_t c) {
  const auto cx = static_cast<int16_t>(x);
  const auto cy = static_cast<int16_t>(y);
  switch (c) {
    case '4':
      board.Set(x, y, Tile::PlayerStart);
      s.playerX = s.startX = cx;
      s.playerY = s.startY = cy;
      return;
    case '1':
      s.samuraiAlive = 1;
      s.samuraiX = s.samuraiStartX = s.samuraiPrevX = cx;
      s.samuraiY = s.samuraiStartY = s.samuraiPrevY = cy;
      // The tile under the samurai is not stored; the saving game cleared it
      // too, so the cell must not keep what the board held before the load.
      board.Set(x, y, Tile::Empty);
      return;
    case '8':
      s.teleAX = cx;
      s.teleAY = cy;
      break;
    case '9':
      s.teleBX = cx;
      s.teleBY = cy;
      break;
    default:
      break;
  }
  if (const TileInfo* tile = DecodedTile(c)) board.Set(x, y, tile->value);
}

// The lines of the file as it stands, always 600: lines it lacks are those of
// an empty slot.
std::vector<std::string> CurrentLines(DataFolder& files) {
  TextFile file = files.Read(kSaveFileName);
  const auto empty = EmptySlotLines();
  std::vector<std::string> lines;
  lines.reserve(kSaveSlots * kSlotLines);
  for (int i = 0; i < kSaveSlots * kSlotLines; ++i) {
    if (file.AtEnd()) {
      lines.push_back(empty[i % kSlotLines]);
    } else {
      lines.push_back(file.ReadTextLine(std::string::npos));
    }
  }
  return lines;
}

}  // namespace

// An empty slot's name and level text, shown in the player's language.
constexpr std::string_view kEmptySlotName = TrNoopIn("slot name", "Nic");
constexpr std::string_view kEmptySlotLevelText = TrNoopIn("level", "0 - N I C");
constexpr std::string_view kZero = "0", kOne = "1";

std::array<std::string, kSlotLines> EmptySlotLines() {
  std::array<std::string, kSlotLines> lines;
  int i = 0;
  for (std::string_view text : {kEmptySlotName, kZero, kOne, kZero, kZero, kZero, kZero, kZero,
                                kEmptySlotLevelText, kZero, kOne, kZero, kZero}) {
    lines[i++] = std::string(text);
  }
  lines[i++] = std::string(64, 'P') + " ";
  lines[i++] = "P4" + std::string(61, ' ') + "P ";
  while (i < 58) lines[i++] = "P" + std::string(62, ' ') + "P ";
  lines[i++] = "P" + std::string(61, ' ') + "6P ";
  lines[i++] = std::string(64, 'P') + " ";
  return lines;
}

void WriteFreshSaveFile(DataFolder& files) {
  const auto slot = EmptySlotLines();
  std::vector<std::string> lines;
  for (int k = 0; k < kSaveSlots; ++k) lines.insert(lines.end(), slot.begin(), slot.end());
  files.WriteWhole(kSaveFileName, Joined(lines));
}

std::array<std::string, kSaveSlots> ReadSlotNames(DataFolder& files) {
  TextFile file = files.Read(kSaveFileName);
  std::array<std::string, kSaveSlots> names;
  for (std::string& name : names) {
    name = file.ReadTextLine(kSlotNameLength);
    for (int i = 1; i < kSlotLines; ++i) SkipWholeLine(file);
  }
  return names;
}

void LoadSlot(DataFolder& files, Board& board, GameState& s, int slot) {
  if (slot < 0 || slot >= kSaveSlots) return;
  TextFile file = files.Read(kSaveFileName);
  for (int i = 0; i < slot * kSlotLines; ++i) SkipWholeLine(file);
  s.samuraiAlive = 0;
  s.samuraiX = s.samuraiY = 100;
  s.teleAX = s.teleAY = s.teleBX = s.teleBY = 103;

  file.ReadTextLine(kSlotNameLength);
  s.diamonds = static_cast<int16_t>(file.ReadIntegerLine());
  ReadLevelHeader(file, s);
  s.lives = static_cast<int16_t>(file.ReadIntegerLine());
  s.immortal = file.ReadIntegerLine();
  // Stored minus 1 for the level set-up to add; any 32-bit value keeps its
  // low 16 bits, as every 16-bit field does.
  s.level = static_cast<int16_t>(int64_t{file.ReadIntegerLine()} - 1);

  for (int y = 0; y < kStoredRows; ++y) {
    for (int x = 0; x < kReadColumns; ++x) DecodeCell(board, s, x, y, file.ReadChar());
    file.ReadChar();  // the LF
  }
}

void SaveSlot(DataFolder& files, const Board& board, const GameState& s, int slot,
              std::string_view name) {
  if (slot < 0 || slot >= kSaveSlots) return;
  std::vector<std::string> lines = CurrentLines(files);
  std::vector<std::string> mine;
  mine.push_back(OneLine(name));
  for (int64_t v :
       {int64_t{s.diamonds}, int64_t{s.diamondsNeeded}, int64_t{s.hasWheel}, int64_t{s.tickDelay},
        int64_t{s.bombs}, int64_t{s.blueKeys}, int64_t{s.brownKeys}}) {
    mine.push_back(std::to_string(v));
  }
  mine.push_back(OneLine(s.levelText));
  for (int64_t v : {int64_t{s.bombFuse}, int64_t{s.lives}, int64_t{s.immortal}, int64_t{s.level}}) {
    mine.push_back(std::to_string(v));
  }
  for (int y = 0; y < kStoredRows; ++y) {
    std::string row(kStoredColumns, ' ');
    for (int x = 0; x < kStoredColumns; ++x) row[x] = CharForCell(board.Get(x, y));
    if (s.samuraiAlive == 1 && s.samuraiY == y && s.samuraiX >= 0 && s.samuraiX < kStoredColumns) {
      row[s.samuraiX] = '1';
    }
    if (s.playerY == y && s.playerX >= 0 && s.playerX < kStoredColumns) row[s.playerX] = '4';
    mine.push_back(row);
  }
  for (int i = 0; i < kSlotLines; ++i) lines[slot * kSlotLines + i] = mine[i];
  files.WriteWhole(kSaveFileName, Joined(lines));
}
