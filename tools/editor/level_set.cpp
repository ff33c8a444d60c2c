// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/editor/level_set.h"

#include <optional>

#include "world/translate.h"

namespace {

constexpr std::string_view kNewLevelText = TrNoopIn("level", "Nova uroven");

// The file's lines without their CR LF, or the number of the first line
// that does not end so.
std::variant<std::vector<std::string_view>, SetError> SplitLines(std::string_view text) {
  // The lines are views into text, so text must outlive them.
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    // The last line needs its CR LF too. The line at fault is one more than the lines already
    // taken.
    if (end == std::string_view::npos) {
      return SetError{static_cast<int>(lines.size()) + 1, Tr("radek nekonci CR LF")};
    }
    const std::string_view line = text.substr(start, end - start);
    // Finds a CR or LF standing alone, as in "ab\ncd\r\n", which the search for the pair passes
    // over.
    if (line.find_first_of("\r\n") != std::string_view::npos) {
      return SetError{static_cast<int>(lines.size()) + 1, Tr("znak konce radku uprostred radku")};
    }
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

std::optional<SetError> CheckBlockLines(const std::vector<std::string_view>& lines, size_t first) {
  for (int i = 0; i < kLinesPerLevel; ++i) {
    const std::string_view line = lines[first + static_cast<size_t>(i)];
    const int number = static_cast<int>(first) + i + 1;
    if (line.empty()) return SetError{number, Tr("prazdny radek")};
    // Only map rows have a fixed width; header lines need just one character.
    if (i < kMapRows && line.size() != kMapColumns) {
      return SetError{number, Tr("radek mapy nema 64 znaku")};
    }
  }
  return std::nullopt;
}

// Copies the views into strings, so the level no longer depends on the text read. Its mechanics
// stay empty, as the block does not hold them.
EditLevel LevelFrom(const std::vector<std::string_view>& lines, size_t first) {
  EditLevel level;
  for (int y = 0; y < kMapRows; ++y)
    level.rows[static_cast<size_t>(y)] = lines[first + static_cast<size_t>(y)];
  for (int i = 0; i < kHeaderLines; ++i) {
    level.header[static_cast<size_t>(i)] = lines[first + static_cast<size_t>(kMapRows + i)];
  }
  return level;
}

}  // namespace

EditLevel EmptyLevel() {
  EditLevel level;
  for (int y = 0; y < kMapRows; ++y) {
    std::string& row = level.rows[static_cast<size_t>(y)];
    row.assign(kMapColumns, ' ');
    if (y == 0 || y == kMapRows - 1) row.assign(kMapColumns, 'P');
    row.front() = 'P';
    row.back() = 'P';
  }
  // Start and airport stand in opposite corners, one empty cell away from the wall.
  level.Set(2, 2, '4');
  level.Set(kMapColumns - 3, kMapRows - 3, '6');
  // The text is the file's, in Czech as every level text is; the game shows
  // it in the player's language.
  level.header = {"0", "0", "50", "0", "0", "0", std::string(kNewLevelText), "10", "-"};
  return level;
}

std::variant<LevelSet, SetError> ParseLevelSet(std::string_view text) {
  auto split = SplitLines(text);
  if (auto* error = std::get_if<SetError>(&split)) return *error;
  const auto& lines = std::get<std::vector<std::string_view>>(split);
  if (lines.empty()) return SetError{1, Tr("soubor neobsahuje zadnou uroven")};
  // Checked before the loop, so that each step of 57 lines finds a full block and no index runs
  // past the end.
  if (lines.size() % kLinesPerLevel != 0) {
    return SetError{static_cast<int>(lines.size()), Tr("posledni uroven neni cela (57 radku)")};
  }
  if (lines.size() / kLinesPerLevel > kMaxSetLevels) {
    // Names the first line past the limit: with fifty levels of 57 lines that is 2851.
    return SetError{static_cast<int>(kMaxSetLevels * kLinesPerLevel) + 1, Tr("vic nez 50 urovni")};
  }
  LevelSet set;
  for (size_t first = 0; first < lines.size(); first += kLinesPerLevel) {
    if (auto error = CheckBlockLines(lines, first)) return *error;
    set.levels.push_back(LevelFrom(lines, first));
  }
  return set;
}

std::variant<EditLevel, SetError> ParseLevelBlock(std::string_view block) {
  auto set = ParseLevelSet(block);
  if (auto* error = std::get_if<SetError>(&set)) return *error;
  const auto& levels = std::get<LevelSet>(set).levels;
  if (levels.size() != 1) return SetError{kLinesPerLevel + 1, Tr("vic nez jedna uroven")};
  return levels.front();
}

// The mechanics are not written, so a level read back from this text has the same rows and header
// but no mechanics.
std::string LevelBlockText(const EditLevel& level) {
  std::string text;
  for (const auto& row : level.rows) text += row + "\r\n";
  for (const auto& line : level.header) text += line + "\r\n";
  return text;
}

// A set with no levels gives an empty text, which ParseLevelSet refuses.
std::string LevelSetText(const LevelSet& set) {
  std::string text;
  for (const auto& level : set.levels) text += LevelBlockText(level);
  return text;
}
