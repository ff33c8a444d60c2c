// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/editor/edit_tools.h"

#include <algorithm>
#include <utility>

char MapCharOf(TileCode tile) { return LevelCharForTile(tile); }

void FillRect(EditLevel& level, int x1, int y1, int x2, int y2, char c) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kMapColumns - 1);
  y2 = std::min(y2, kMapRows - 1);
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) level.Set(x, y, c);
}

void FloodFill(EditLevel& level, int x, int y, char c) {
  if (!EditLevel::OnMap(x, y)) return;
  const char from = level.At(x, y);
  if (from == c) return;
  std::vector<std::pair<int, int>> todo{{x, y}};
  level.Set(x, y, c);
  while (!todo.empty()) {
    const auto [cx, cy] = todo.back();
    todo.pop_back();
    const std::pair<int, int> sides[] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
    for (const auto& [nx, ny] : sides) {
      if (EditLevel::OnMap(nx, ny) && level.At(nx, ny) == from) {
        level.Set(nx, ny, c);
        todo.emplace_back(nx, ny);
      }
    }
  }
}

bool IsSingleChar(char c) { return c == '1' || c == '4' || c == '8' || c == '9'; }

void Paint(EditLevel& level, int x, int y, char c) {
  if (!EditLevel::OnMap(x, y)) return;
  if (IsSingleChar(c)) {
    for (auto& row : level.rows) std::replace(row.begin(), row.end(), c, ' ');
  }
  level.Set(x, y, c);
}

std::vector<PaletteEntry> Palette() {
  std::vector<PaletteEntry> entries;
  for (const TileInfo& tile : AllTiles()) {
    if (tile.levelChar != '\0') entries.push_back({tile.levelChar, tile.value});
  }
  entries.push_back({kSamuraiStartChar, Tile::Empty});
  return entries;
}

bool HasMechanic(const EditLevel& level, Mechanic mechanic) {
  const auto words = SplitWords(level.mechanics);
  if (!words.empty() && words.front() == "exempt") return false;
  return std::find(words.begin(), words.end(), InfoOf(mechanic).word) != words.end();
}

void ToggleMechanic(EditLevel& level, Mechanic mechanic) {
  auto words = SplitWords(level.mechanics);
  if (!words.empty() && words.front() == "exempt") words.clear();
  const std::string word(InfoOf(mechanic).word);
  const auto found = std::find(words.begin(), words.end(), word);
  if (found != words.end()) {
    words.erase(found);
  } else {
    words.push_back(word);
  }
  level.mechanics.clear();
  for (const auto& w : words) level.mechanics += (level.mechanics.empty() ? "" : " ") + w;
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const size_t end = line.find_first_of(" \t", at);
    words.emplace_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}
