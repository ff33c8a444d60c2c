// SPDX-License-Identifier: GPL-2.0-or-later
// vant02-levelcheck [FILE] [--mechanics TABLE]: checks a level file (KVOL2.DAT
// by default) and reports every problem as "file:line: problem", so that a
// level author who breaks a level learns where at once. Exit code 0 when the
// file is sound, 1 when it has problems, 2 when it cannot be read.
//
// Besides the file's form, it proves each level's promise. The mechanics table
// (MECHANICS.TXT beside the level file, or TABLE) names, one CR LF line per
// level in order, what the level is about:
//
//   NN word word ...          NN the level in two digits; the words are wheel,
//                             bombs, dynamite, stones, piercers, ward, doors,
//                             blackholes, magicwalls, halfwalls, teleporters,
//                             passages
//   NN exempt KIND reason...  KIND timing, samurai, escort or walking; at most
//                             twelve levels
//
// For every word the level is searched with that mechanic taken away and all
// else over-approximated (whatever could be opened, moved, removed or passed
// counts as open): the airport must then be out of reach with the diamonds
// needed, or the level does not need what it is about. Without a table
// beside the level file the promise is not checked; the search still makes
// sure that each airport can be reached and that level 50 hides no samurai.
//
// --reach N [WORD] prints level N's map with the cells that search reaches
// (with WORD's mechanic taken away).
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "app/version.h"
#include "base/program_exit.h"
#include "platform/common/key_names.h"
#include "play/level50.h"
#include "tools/levelkit/loaded_level.h"
#include "tools/levelkit/mechanics.h"
#include "tools/levelkit/reach.h"
#include "world/data_file.h"
#include "world/level_file.h"
#include "world/tiles.h"

namespace {

constexpr int kMapColumns = kMapRowChars - 2;
constexpr std::string_view kMechanicsFileName = "MECHANICS.TXT";
// Header lines within a block, from 0: the text line and the free last line.
constexpr int kTextLine = kMapRows + 6;
constexpr int kLastLine = kLinesPerLevel - 1;

struct Line {
  std::string text;
  bool crlf = true;
};

class Report {
 public:
  explicit Report(std::string file) : file_(std::move(file)) {}
  void Problem(int line, const std::string& what) { Problem(file_, line, what); }
  void Problem(const std::string& file, int line, const std::string& what) {
    std::printf("%s:%d: %s\n", file.c_str(), line, what.c_str());
    ++count_;
  }
  int Count() const { return count_; }

 private:
  std::string file_;
  int count_ = 0;
};

// A number line as the game reads it.
bool ParsesAsNumber(const std::string& text) {
  TextFile line("", text);
  try {
    line.ReadIntegerLine();
    return true;
  } catch (const ProgramExit&) {
    return false;
  }
}

std::string Cell(int x, int y) {
  std::string cell = "(";
  cell.append(std::to_string(x)).append(", ").append(std::to_string(y)).push_back(')');
  return cell;
}

// The key a trigger waits for (an extended key's scan code), by its key-script name.
std::string KeyName(uint8_t scanCode) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.key.character == 0 && k.key.scanCode == scanCode) return std::string(k.name);
  }
  return std::string(1, static_cast<char>(scanCode));
}

// Tiles a level needs where the player can reach them.
bool IsEssential(TileCode t) {
  return t == Tile::PlayerStart || t == Tile::Diamond || t == Tile::Airport ||
         t == Tile::TeleporterA || t == Tile::TeleporterB;
}

void CheckLevel50(Report& report, const std::vector<std::string>& map, int firstLine) {
  auto at = [&](int x, int y) -> char {
    if (y < 0 || y >= static_cast<int>(map.size())) return ' ';
    return x >= 0 && x < static_cast<int>(map[y].size()) ? map[y][x] : ' ';
  };
  auto tile = [&](int x, int y) { return TileForLevelChar(at(x, y)); };
  auto lineOf = [&](int y) { return firstLine + y; };
  const TileCode blast = tile(kFinaleBlastX, kFinaleBlastY);
  if (blast != Tile::Empty && blast != Tile::Grass) {
    report.Problem(lineOf(kFinaleBlastY),
                   "level 50: the blast cell " + Cell(kFinaleBlastX, kFinaleBlastY) +
                       " must be blank or grass, so a bomb can be laid there, not '" +
                       std::string(1, at(kFinaleBlastX, kFinaleBlastY)) + "'");
  }
  for (const PlacedTile& passage : kFinalePassages) {
    const bool vertical = passage.tile == Tile::PassageDown || passage.tile == Tile::PassageUpDown;
    for (int side : {-1, 1}) {
      const int x = passage.x + (vertical ? 0 : side), y = passage.y + (vertical ? side : 0);
      if (!IsPassable(tile(x, y))) {
        report.Problem(lineOf(y), "level 50: " + Cell(x, y) +
                                      " must be passable: the finale opens a passage beside it");
      }
    }
  }
  for (const SamuraiTrigger& trigger : kSamuraiTriggers) {
    const TileCode t = tile(trigger.playerX, trigger.playerY);
    if (t == Tile::Armour || t == Tile::Wall) {
      report.Problem(lineOf(trigger.playerY), "level 50: the samurai trigger cell " +
                                                  Cell(trigger.playerX, trigger.playerY) +
                                                  " is walled");
    }
  }
  for (int y = kSatanAreaTop / 10; y <= kSatanAreaBottom / 10; ++y) {
    for (int x = kSatanAreaLeft / 10; x <= kSatanAreaRight / 10; ++x) {
      if (IsEssential(tile(x, y))) {
        report.Problem(lineOf(y), "level 50: " + Cell(x, y) + " lies in the Satan's area");
      }
    }
  }
  for (const CellRun& run : kHellCells) {
    for (int y = run.y1; y <= run.y2; ++y) {
      for (int x = run.x1; x <= run.x2; ++x) {
        if (IsEssential(tile(x, y))) {
          report.Problem(lineOf(y), "level 50: " + Cell(x, y) + " holds '" +
                                        std::string(1, at(x, y)) +
                                        "', which the level-50 preparation replaces by '" +
                                        std::string(1, LevelCharForTile(run.tile)) + "'");
        }
      }
    }
  }
}

// The block's lines one by one: their ends, the map rows' widths, the
// header's numbers and the text's length. Gives the map rows it has.
std::vector<std::string> CheckLines(Report& report, const std::vector<Line>& lines, int first,
                                    int have, const std::string& name) {
  std::vector<std::string> map;
  for (int i = 0; i < have; ++i) {
    const Line& line = lines[first + i];
    const int number = first + i + 1;
    if (line.text.empty()) report.Problem(number, name + "empty line");
    if (!line.crlf) report.Problem(number, name + "the line does not end in CR LF");
    if (i < kMapRows) {
      map.push_back(line.text);
      if (static_cast<int>(line.text.size()) != kMapColumns) {
        report.Problem(number, name + "map row " + std::to_string(i) + " has " +
                                   std::to_string(line.text.size()) + " characters, not " +
                                   std::to_string(kMapColumns));
      }
    } else if (i != kTextLine && i != kLastLine && !line.text.empty() &&
               !ParsesAsNumber(line.text)) {
      report.Problem(number, name + "the number line \"" + line.text + "\" does not parse");
    } else if (i == kTextLine && line.text.size() > 80) {
      report.Problem(number, name + "the text line has " + std::to_string(line.text.size()) +
                                 " characters; the message line shows 80");
    }
  }
  return map;
}

// What a map holds that a level must have the right number of.
struct MapCounts {
  int players = 0, samurai = 0, teleA = 0, teleB = 0, diamonds = 0, stones = 0, airports = 0;
  bool magicWall = false;
};

// The rows as written, each character through the tile table, so that a
// problem is found on its own line even where a short row shifts the rest.
MapCounts CountMap(const std::vector<std::string>& map) {
  MapCounts n;
  for (const std::string& row : map) {
    for (char c : row) {
      const TileCode t = TileForLevelChar(c);
      n.players += t == Tile::PlayerStart;
      n.samurai += c == kSamuraiStartChar;
      n.teleA += t == Tile::TeleporterA;
      n.teleB += t == Tile::TeleporterB;
      n.diamonds += t == Tile::Diamond;
      n.stones += t == Tile::Stone;
      n.airports += t == Tile::Airport;
      n.magicWall = n.magicWall || t == Tile::MagicWall;
    }
  }
  return n;
}

// One player start, at most one samurai, the teleporters paired, an airport,
// and diamonds enough (a magic wall turns every stone into one).
void CheckCounts(Report& report, const std::vector<Line>& lines, int first, int have,
                 const std::string& name, const MapCounts& n) {
  const int mapLine = first + 1;
  if (n.players == 0) report.Problem(mapLine, name + "no player start ('4')");
  if (n.players > 1) report.Problem(mapLine, name + std::to_string(n.players) + " player starts");
  if (n.samurai > 1) report.Problem(mapLine, name + std::to_string(n.samurai) + " samurai");
  if (n.teleA > 1 || n.teleB > 1 || n.teleA != n.teleB) {
    report.Problem(mapLine, name + "teleporters unpaired: " + std::to_string(n.teleA) + " '8', " +
                                std::to_string(n.teleB) + " '9'");
  }
  if (n.airports == 0) report.Problem(mapLine, name + "no airport ('6')");
  if (have > kMapRows && ParsesAsNumber(lines[first + kMapRows].text)) {
    TextFile header("", lines[first + kMapRows].text);
    const int needed = header.ReadIntegerLine();
    const int available = n.diamonds + (n.magicWall ? n.stones : 0);
    if (available < needed) {
      report.Problem(first + kMapRows + 1, name + "needs " + std::to_string(needed) +
                                               " diamonds, the map has " +
                                               std::to_string(available));
    }
  }
}

// The Armour frame (rows 0 and 46, columns 0 and 63), and row 47 blank.
void CheckFrame(Report& report, const std::vector<std::string>& map, int first,
                const std::string& name) {
  auto at = [&](int x, int y) { return x < static_cast<int>(map[y].size()) ? map[y][x] : ' '; };
  for (int y = 0; y <= 46; ++y) {
    for (int x = 0; x < kMapColumns; ++x) {
      const bool edge = y == 0 || y == 46 || x == 0 || x == kMapColumns - 1;
      if (edge && TileForLevelChar(at(x, y)) != Tile::Armour) {
        report.Problem(first + y + 1, name + "open frame at " + Cell(x, y));
        y = 47;
        break;
      }
    }
  }
  if (map[47].find_first_not_of(' ') != std::string::npos) {
    report.Problem(first + 48, name + "row 47 lies under the status bar and must be blank");
  }
}

void CheckBlock(Report& report, const std::vector<Line>& lines, int level) {
  const int first = (level - 1) * kLinesPerLevel;  // index of the block's first line
  const int have = std::min<int>(kLinesPerLevel, static_cast<int>(lines.size()) - first);
  if (have < kLinesPerLevel) {
    report.Problem(first + 1, "level " + std::to_string(level) + ": the block has " +
                                  std::to_string(have) + " lines, not " +
                                  std::to_string(kLinesPerLevel));
  }
  const std::string name = "level " + std::to_string(level) + ": ";
  const std::vector<std::string> map = CheckLines(report, lines, first, have, name);
  if (have < kMapRows) return;
  CheckCounts(report, lines, first, have, name, CountMap(map));
  CheckFrame(report, map, first, name);
  if (level == kHellLevel) CheckLevel50(report, map, first + 1);
}

std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    Line line;
    if (end == std::string::npos) {
      line.text = text.substr(start);
      line.crlf = false;
      start = text.size();
    } else {
      line.text = text.substr(start, end - start);
      if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
      } else {
        line.crlf = false;
      }
      start = end + 1;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Level 50 without a samurai on the map: a trigger still moves the unseen
// samurai, whose threat test then kills a player beside it with nothing drawn.
void CheckHiddenSamurai(Report& report, const LoadedLevel& level, const Reach& reach) {
  if (level.state.samuraiAlive != 0) return;
  const int first = (kHellLevel - 1) * kLinesPerLevel + 1;
  for (const SamuraiTrigger& t : kSamuraiTriggers) {
    if (!reach.cells.Has(t.playerX, t.playerY)) continue;
    std::string beside;
    for (int y = t.samuraiY - 1; y <= t.samuraiY + 1; ++y) {
      for (int x = t.samuraiX - 1; x <= t.samuraiX + 1; ++x) {
        if (reach.cells.Has(x, y)) beside += (beside.empty() ? "" : ", ") + Cell(x, y);
      }
    }
    if (beside.empty()) continue;
    report.Problem(first + t.samuraiY,
                   "level 50: " + KeyName(t.key) + " on " + Cell(t.playerX, t.playerY) +
                       " puts the unseen samurai on " + Cell(t.samuraiX, t.samuraiY) +
                       ", which kills the player at " + beside);
  }
}

// Searches every level whose block the file holds whole: its airport must be
// within reach, level 50 must hide no samurai, and with a table each level
// must need the mechanics the table names for it.
void ProveLevels(Report& report, const std::string& levelPath, const std::string& tablePath,
                 int levels) {
  namespace fs = std::filesystem;
  MechanicsTable mechanics;
  if (!tablePath.empty()) {
    const fs::path table(tablePath);
    mechanics = ReadMechanicsTable(table.has_parent_path() ? table.parent_path().string() : ".",
                                   table.filename().string());
    for (const MechanicsProblem& problem : mechanics.problems) {
      report.Problem(tablePath, problem.line, problem.what);
    }
  }
  const fs::path file(levelPath);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  for (int n = 1; n <= levels; ++n) {
    auto level = LoadLevelOf(folder, file.filename().string(), n);
    if (!level) continue;  // the form's problems are reported already
    const std::string name = "level " + std::to_string(n) + ": ";
    const int needed = level->state.diamondsNeeded;
    const Reach all = ReachOf(*level, std::nullopt);
    if (!CanWin(*level, std::nullopt)) {
      report.Problem((n - 1) * kLinesPerLevel + 1,
                     name + "the airport cannot be reached with " + std::to_string(needed) +
                         " diamonds even with every mechanic at hand (at most " +
                         std::to_string(all.diamonds) + ")");
    }
    if (n == kHellLevel) CheckHiddenSamurai(report, *level, all);
    const MechanicsLine* line = mechanics.Find(n);
    if (line == nullptr || line->Exempt()) continue;
    for (Mechanic m : line->mechanics) {
      const MechanicInfo& info = InfoOf(m);
      if (!LevelHas(*level, m)) {
        report.Problem(tablePath, line->line,
                       name + "names " + std::string(info.word) + ", but the level has none");
        continue;
      }
      if (CanWin(*level, m)) {
        const Reach without = ReachOf(*level, m);
        report.Problem(
            tablePath, line->line,
            name + std::string(info.word) + " can be skipped: " + std::string(info.removal) +
                ", the airport is still reached with " + std::to_string(needed) + " diamonds (of " +
                std::to_string(without.diamonds) + " within reach; --reach " + std::to_string(n) +
                " " + std::string(info.word) + " shows the way)");
      }
    }
  }
}

// Prints level n's map with every cell the player can reach (with the
// mechanic taken away, if one is named) shown as a lower-case letter, '$' on
// a diamond, '@' on the airport and '~' elsewhere, so an author sees where a
// proof lets the player go.
int ShowReach(const std::string& path, int n, const std::string& word) {
  const std::filesystem::path file(path);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  DataFolder files(folder);
  bool inFile = false;
  try {
    inFile = LevelInFile(files, file.filename().string(), n);
  } catch (const ProgramExit&) {
  }
  auto level = inFile ? LoadLevelOf(folder, file.filename().string(), n) : std::nullopt;
  if (!level) {
    std::fprintf(stderr, "%s: level %d cannot be loaded\n", path.c_str(), n);
    return 2;
  }
  std::optional<Mechanic> without;
  if (!word.empty()) {
    without = MechanicOfWord(word);
    if (!without) {
      std::fprintf(stderr, "\"%s\" is no mechanic\n", word.c_str());
      return 2;
    }
  }
  const Reach reach = ReachOf(*level, without);
  for (int y = 0; y < kMapRows - 1; ++y) {
    std::string row;
    for (int x = 0; x < kMapColumns; ++x) {
      char c = LevelCharForTile(level->board.Get(x, y));
      if (c == '?') c = ' ';
      if (reach.cells.Has(x, y)) {
        const TileCode t = level->board.Get(x, y);
        c = t == Tile::Diamond   ? '$'
            : t == Tile::Airport ? '@'
            : std::isupper(static_cast<unsigned char>(c))
                ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                : '~';
      }
      row.push_back(c);
    }
    std::printf("%2d %s\n", y, row.c_str());
  }
  std::printf("diamonds within reach %d of %d needed; airport %s\n", reach.diamonds,
              level->state.diamondsNeeded, reach.airport ? "reached" : "out of reach");
  return 0;
}

struct CheckOptions {
  std::string tablePath;
  int show = 0;  // the level whose reach --reach prints
  bool showHelp = false, showVersion = false;
};

const OptionRow<CheckOptions> kCheckOptions[] = {
    {"--mechanics", "TABLE", "the mechanics table (MECHANICS.TXT beside the level file)",
     OptionKind::Optional,
     [](CheckOptions& o, const std::string& v) -> std::string {
       o.tablePath = v;
       return "";
     }},
    {"--reach", "N",
     "print level N's map and the cells the search reaches (without WORD's mechanic)",
     OptionKind::Optional,
     [](CheckOptions& o, const std::string& v) -> std::string {
       const bool digits =
           !v.empty() && v.size() <= 2 && v.find_first_not_of("0123456789") == std::string::npos;
       o.show = digits ? std::stoi(v) : 0;
       if (o.show < 1 || o.show > kLevelCount) return "bad --reach (1 to 50): " + v;
       return "";
     }},
    kHelpOption<CheckOptions>,
    kVersionOption<CheckOptions>,
};

}  // namespace

int main(int argc, char** argv) {
  CheckOptions options;
  std::vector<std::string> operands;
  std::string error =
      ParseOptionTable<CheckOptions>(kCheckOptions, {argv + 1, argv + argc}, options, &operands);
  // With --reach, a mechanic's word among the operands names what to take away.
  std::string path = "KVOL2.DAT", showWithout;
  int files = 0;
  for (const std::string& operand : operands) {
    if (options.show > 0 && showWithout.empty() && MechanicOfWord(operand)) {
      showWithout = operand;
    } else {
      path = operand;
      ++files;
    }
  }
  if (error.empty() && files > 1) error = "one level file at most";
  if (auto ended = AnswerOptions<CheckOptions>(
          "vant02-levelcheck", "[FILE] [WORD]",
          "Checks a level file (KVOL2.DAT) and each level's promise in the mechanics table;\n"
          "prints every problem as FILE:LINE: PROBLEM. Exit code 0 sound, 1 problems, 2 "
          "unreadable.",
          kCheckOptions, options, error, kVersionLine)) {
    return *ended == 64 ? 2 : *ended;
  }
  std::string tablePath = options.tablePath;
  const int show = options.show;
  if (show > 0) {
    try {
      return ShowReach(path, show, showWithout);
    } catch (const UnknownTile& unknown) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), unknown.what());
      return 2;
    }
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    return 2;
  }
  std::ostringstream content;
  content << in.rdbuf();
  const std::vector<Line> lines = SplitLines(content.str());

  Report report(path);
  const int expected = kLevelCount * kLinesPerLevel;
  if (static_cast<int>(lines.size()) != expected) {
    report.Problem(static_cast<int>(lines.size()),
                   "the file has " + std::to_string(lines.size()) + " lines; " +
                       std::to_string(kLevelCount) + " levels of " +
                       std::to_string(kLinesPerLevel) + " lines make " + std::to_string(expected));
  }
  for (int level = 1; (level - 1) * kLinesPerLevel < static_cast<int>(lines.size()); ++level) {
    CheckBlock(report, lines, level);
  }

  if (tablePath.empty()) {
    const std::filesystem::path file(path);
    const DataFolder folder(file.has_parent_path() ? file.parent_path().string() : ".");
    if (auto found = folder.Find(kMechanicsFileName)) tablePath = *found;
  }
  try {
    const int whole = std::min<int>(kLevelCount, static_cast<int>(lines.size()) / kLinesPerLevel);
    ProveLevels(report, path, tablePath, whole);
  } catch (const ProgramExit& exit) {
    std::fprintf(stderr, "%s\n", exit.report.c_str());
    return 2;
  } catch (const UnknownTile& unknown) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), unknown.what());
    return 2;
  }
  return report.Count() == 0 ? 0 : 1;
}
