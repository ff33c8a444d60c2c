// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/levelkit/mechanics.h"

#include <array>
#include <cstdio>

#include "base/program_exit.h"
#include "world/data_file.h"
#include "world/level_file.h"

namespace {

// Describes the mechanics a level can be about and reads the mechanics table against those
// descriptions. ReadMechanicsTable takes one line per level in order, splits it with Words, checks
// its number with LevelNumberOf, and then stores either an exemption or the mechanics that
// MechanicOfWord finds. Faults are gathered in the table's problems, not thrown, so one reading
// can report several. The arrays here must outlive kMechanics, whose spans only point at them.
constexpr TileCode kStones[] = {Tile::Stone};
constexpr TileCode kPiercers[] = {Tile::PiercerUp, Tile::PiercerDown, Tile::PiercerLeft,
                                  Tile::PiercerRight};
constexpr TileCode kWard[] = {Tile::Ward};
constexpr TileCode kDoors[] = {Tile::ArmouredDoor, Tile::WoodenDoor};
constexpr TileCode kHalfWalls[] = {Tile::HalfWall};
constexpr TileCode kTeleporters[] = {Tile::TeleporterA, Tile::TeleporterB};
constexpr TileCode kPassages[] = {Tile::PassageUp,    Tile::PassageDown,   Tile::PassageLeft,
                                  Tile::PassageRight, Tile::PassageUpDown, Tile::PassageLeftRight,
                                  Tile::PassageAll};

// The stems are in lower case and without accents. A mechanic may have several, and a stem can
// match inside longer words.
constexpr std::string_view kSaidWheel[] = {"kol"};
constexpr std::string_view kSaidBombs[] = {"bomb"};
constexpr std::string_view kSaidDynamite[] = {"nalo", "odpal", "dynamit"};
constexpr std::string_view kSaidStones[] = {"kamen"};
constexpr std::string_view kSaidPiercers[] = {"pruraznik"};
constexpr std::string_view kSaidWard[] = {"sveren"};
constexpr std::string_view kSaidDoors[] = {"dver", "klic"};
constexpr std::string_view kSaidBlackHoles[] = {"dir"};
constexpr std::string_view kSaidMagicWalls[] = {"kouzel"};
constexpr std::string_view kSaidHalfWalls[] = {"polozd", "polozed"};
constexpr std::string_view kSaidTeleporters[] = {"teleport"};
constexpr std::string_view kSaidPassages[] = {"pruchod", "jednosmer"};

// The entries must stand in the order of the Mechanic enum, since InfoOf uses the enum value as
// the index: Doors is 6 and must be the seventh entry. An entry left out would still compile, with
// an empty one at the end.
constexpr std::array<MechanicInfo, 12> kMechanics{{
    {Mechanic::Wheel, "wheel", "with the wheel's cell a wall", {}, kSaidWheel},
    {Mechanic::Bombs, "bombs", "with no bomb in stock", {}, kSaidBombs},
    {Mechanic::Dynamite, "dynamite", "with a detonator that fires nothing", {}, kSaidDynamite},
    {Mechanic::Stones, "stones", "with the stones immovable", kStones, kSaidStones},
    {Mechanic::Piercers, "piercers", "with the piercers immovable", kPiercers, kSaidPiercers},
    {Mechanic::Ward, "ward", "with the ward immovable", kWard, kSaidWard},
    {Mechanic::Doors, "doors", "with the doors locked", kDoors, kSaidDoors},
    {Mechanic::BlackHoles,
     "blackholes",
     "with black holes that swallow nothing",
     {},
     kSaidBlackHoles},
    {Mechanic::MagicWalls,
     "magicwalls",
     "with magic walls that change nothing",
     {},
     kSaidMagicWalls},
    {Mechanic::HalfWalls, "halfwalls", "with the half-walls closed", kHalfWalls, kSaidHalfWalls},
    {Mechanic::Teleporters, "teleporters", "with the teleporters closed", kTeleporters,
     kSaidTeleporters},
    {Mechanic::Passages, "passages", "with the passages closed", kPassages, kSaidPassages},
}};

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    // Runs of spaces, also at either end, give no empty words. Only the space separates, so a tab
    // stays part of its word.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

bool IsExemptKind(std::string_view word) {
  for (std::string_view kind : kExemptKinds) {
    if (kind == word) return true;
  }
  return false;
}

// The level number in front of the line, read as the game reads a number.
std::optional<int> LevelNumberOf(const std::string& first) {
  // The word is wrapped as a text file of its own so that the game's number reader judges it. The
  // ProgramExit it throws on a bad number becomes an empty result here.
  TextFile number("", first);
  try {
    return number.ReadIntegerLine();
  } catch (const ProgramExit&) {
    return std::nullopt;
  }
}

}  // namespace

// Mechanics with no stilled tiles, such as Bombs, answer false for every tile.
bool MechanicInfo::Stills(TileCode tile) const {
  for (TileCode t : stilled) {
    if (t == tile) return true;
  }
  return false;
}

std::span<const MechanicInfo> AllMechanics() { return kMechanics; }

const MechanicInfo& InfoOf(Mechanic mechanic) { return kMechanics[static_cast<size_t>(mechanic)]; }

std::optional<Mechanic> MechanicOfWord(std::string_view word) {
  for (const MechanicInfo& info : kMechanics) {
    if (info.word == word) return info.mechanic;
  }
  return std::nullopt;
}

// The pointer leads into levels, so it is good only while the table lives and that vector is
// unchanged. A level whose line was rejected gives null, just like a number outside the table.
const MechanicsLine* MechanicsTable::Find(int level) const {
  for (const MechanicsLine& line : levels) {
    if (line.level == level) return &line;
  }
  return nullptr;
}

MechanicsTable ReadMechanicsTable(const std::string& folder, const std::string& name) {
  DataFolder files(folder);
  TextFile file = files.Read(name);
  MechanicsTable table;
  int exempt = 0;
  for (int level = 1; level <= kLevelCount; ++level) {
    if (file.AtEnd()) {
      // Only the first level without a line is reported: a table of 30 lines gives one problem,
      // for level 31.
      table.problems.push_back(
          {level, "level " + std::to_string(level) + ": the table ends before this level's line"});
      break;
    }
    const std::string text = file.ReadTextLine(1000);
    auto problem = [&](const std::string& what) {
      table.problems.push_back({level, "level " + std::to_string(level) + ": " + what});
    };
    if (text.find('\n') != std::string::npos) {
      // A line feed left inside the text means that more than one line may have been read as one.
      // Later lines could no longer be matched to their levels, so reading stops.
      problem("the line does not end in CR LF");
      break;
    }
    const std::vector<std::string> words = Words(text);
    char number[16];
    std::snprintf(number, sizeof number, "%02d", level);
    // Both tests are needed: the text must be exactly two digits, so "7" fails for level 7, and
    // the game's reader must get the same number from it. A wrong line has been read already, so
    // the next level still gets its own line.
    if (words.empty() || words[0] != number || LevelNumberOf(words[0]) != level) {
      problem("the line must start with " + std::string(number) + ", not \"" + text.substr(0, 20) +
              "\"");
      continue;
    }
    MechanicsLine line;
    line.level = level;
    line.line = level;
    // Cleared by a fault that keeps the line out of the table; Find then returns null for this
    // level.
    bool sound = true;
    if (words.size() > 1 && words[1] == "exempt") {
      if (words.size() < 3 || !IsExemptKind(words[2])) {
        problem("an exempt level names its kind: timing, samurai, escort or walking");
        sound = false;
      } else if (words.size() < 4) {
        problem("an exempt level gives its reason after the kind");
        sound = false;
      } else {
        line.exemptKind = words[2];
        // Cut from the raw text, so the spacing inside the reason is kept. In "07 exempt timing
        // the gate shuts" the kind starts at 10, and 10 + 6 + 1 = 17 is where "the gate shuts"
        // begins. The fourth word checked for above ensures that something follows.
        line.reason = text.substr(text.find(words[2]) + words[2].size() + 1);
        // Testing for equality reports the excess once, at the 13th exempt level, and not again
        // for later ones. The line itself stays sound and is kept.
        if (++exempt == kMostExemptLevels + 1) {
          problem("more than " + std::to_string(kMostExemptLevels) + " levels are exempt");
        }
      }
    } else if (words.size() < 2) {
      problem("no mechanic named");
      sound = false;
    } else {
      for (size_t i = 1; i < words.size(); ++i) {
        // The loop goes on after an unknown word, so each one in the line gets its own problem.
        auto mechanic = MechanicOfWord(words[i]);
        if (!mechanic) {
          std::string known;
          for (const MechanicInfo& info : kMechanics) known.append(" ").append(info.word);
          std::string what = "\"";
          what.append(words[i]).append("\" is no mechanic; the words are").append(known);
          problem(what);
          sound = false;
        } else {
          line.mechanics.push_back(*mechanic);
        }
      }
    }
    if (sound) table.levels.push_back(std::move(line));
  }
  if (!file.AtEnd()) {
    table.problems.push_back({kLevelCount + 1, "the table has lines after level 50's"});
  }
  return table;
}
