// vant02-levelcheck [FILE]: checks a level file (KVOL2.DAT by default) and
// reports every problem as "file:line: problem", so that a level author who
// breaks a level learns where at once. Exit code 0 when the file is sound,
// 1 when it has problems, 2 when it cannot be read.
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kLevels = 50;
constexpr int kBlockLines = 57;
constexpr int kMapRows = 48;
constexpr int kMapColumns = 64;

struct Line {
  std::string text;
  bool crlf = true;
};

class Report {
 public:
  explicit Report(std::string file) : file_(std::move(file)) {}
  void Problem(int line, const std::string& what) {
    std::printf("%s:%d: %s\n", file_.c_str(), line, what.c_str());
    ++count_;
  }
  int Count() const { return count_; }

 private:
  std::string file_;
  int count_ = 0;
};

// A number line as the game reads it: blanks, an optional sign, digits, and
// then nothing or a blank or control character.
bool ParsesAsNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits || i - digits > 9) return false;
  return i == text.size() || static_cast<unsigned char>(text[i]) <= ' ';
}

std::string Cell(int x, int y) {
  std::string cell = "(";
  cell.append(std::to_string(x)).append(", ").append(std::to_string(y)).push_back(')');
  return cell;
}

// The cells that the level-50 preparation changes, with what it puts there.
std::vector<std::pair<std::array<int, 2>, char>> Level50PreparedCells() {
  std::vector<std::pair<std::array<int, 2>, char>> cells;
  auto put = [&](int x, int y, char c) { cells.push_back({{x, y}, c}); };
  auto row = [&](int y, int x1, int x2) {
    for (int x = x1; x <= x2; ++x) put(x, y, '7');
  };
  auto column = [&](int x, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) put(x, y, '7');
  };
  for (int y = 16; y <= 32; ++y) put(36, y, (y == 23 || y == 26) ? '7' : '2');
  row(34, 1, 25);
  row(42, 1, 27);
  column(1, 34, 42);
  for (int y = 34; y <= 42; ++y) put(3, y, y == 37 ? 'H' : '7');
  column(6, 34, 40);
  row(40, 5, 10);
  for (auto [x, y] : {std::array{5, 36}, {5, 38}, {8, 36}, {8, 38}, {10, 35}, {10, 39}})
    put(x, y, '7');
  row(37, 8, 12);
  column(12, 36, 41);
  for (auto [x, y] : {std::array{13, 36}, {13, 38}, {14, 38}, {14, 40}, {15, 36}, {15, 40}}) {
    put(x, y, '7');
  }
  column(16, 35, 40);
  for (auto [x, y] : {std::array{17, 38}, {18, 36}, {18, 40}}) put(x, y, '7');
  row(37, 20, 23);
  for (auto [x, y] : {std::array{21, 35}, {21, 39}, {23, 38}}) put(x, y, '7');
  column(25, 36, 40);
  row(40, 21, 25);
  column(27, 39, 41);
  for (auto [x, y] : {std::array{48, 6}, {54, 14}, {57, 1}, {58, 1}}) put(x, y, 'H');
  return cells;
}

bool IsPassableChar(char c) { return c == ' ' || c == '4' || c == '6' || c == '8' || c == '9'; }

// Characters a level needs where the player can reach them.
bool IsEssential(char c) { return c == '4' || c == '5' || c == '6' || c == '8' || c == '9'; }

void CheckLevel50(Report& report, const std::vector<std::string>& map, int firstLine) {
  auto at = [&](int x, int y) -> char {
    if (y < 0 || y >= static_cast<int>(map.size())) return ' ';
    return x >= 0 && x < static_cast<int>(map[y].size()) ? map[y][x] : ' ';
  };
  auto lineOf = [&](int y) { return firstLine + y; };
  const char blast = at(27, 15);
  if (blast != ' ' && blast != 'H') {
    report.Problem(lineOf(15),
                   "level 50: the blast cell (27, 15) must be blank or grass, so a "
                   "bomb can be laid there, not '" +
                       std::string(1, blast) + "'");
  }
  for (auto [x, y] : {std::array{52, 14}, {52, 16}, {25, 29}, {25, 31}}) {
    if (!IsPassableChar(at(x, y))) {
      report.Problem(lineOf(y), "level 50: " + Cell(x, y) +
                                    " must be passable: the finale opens a passage beside it");
    }
  }
  for (auto [x, y] : {std::array{28, 36}, {28, 38}, {53, 45}, {54, 14}}) {
    if (at(x, y) == 'P' || at(x, y) == '2') {
      report.Problem(lineOf(y), "level 50: the samurai trigger cell " + Cell(x, y) + " is walled");
    }
  }
  for (int y = 16; y <= 32; ++y) {
    for (int x = 28; x <= 35; ++x) {
      if (IsEssential(at(x, y))) {
        report.Problem(lineOf(y), "level 50: " + Cell(x, y) + " lies in the Satan's area");
      }
    }
  }
  for (const auto& [cell, becomes] : Level50PreparedCells()) {
    const char c = at(cell[0], cell[1]);
    if (IsEssential(c)) {
      report.Problem(lineOf(cell[1]), "level 50: " + Cell(cell[0], cell[1]) + " holds '" +
                                          std::string(1, c) +
                                          "', which the level-50 preparation replaces by '" +
                                          std::string(1, becomes) + "'");
    }
  }
}

void CheckBlock(Report& report, const std::vector<Line>& lines, int level) {
  const int first = (level - 1) * kBlockLines;  // index of the block's first line
  const int have = std::min<int>(kBlockLines, static_cast<int>(lines.size()) - first);
  if (have < kBlockLines) {
    report.Problem(first + 1, "level " + std::to_string(level) + ": the block has " +
                                  std::to_string(have) + " lines, not 57");
  }
  const std::string name = "level " + std::to_string(level) + ": ";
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
                                   std::to_string(line.text.size()) + " characters, not 64");
      }
    } else if (i != 54 && i != 56 && !line.text.empty() && !ParsesAsNumber(line.text)) {
      report.Problem(number, name + "the number line \"" + line.text + "\" does not parse");
    } else if (i == 54 && line.text.size() > 80) {
      report.Problem(number, name + "the text line has " + std::to_string(line.text.size()) +
                                 " characters; the message line shows 80");
    }
  }
  if (have < kMapRows) return;

  int players = 0, samurai = 0, teleA = 0, teleB = 0, diamonds = 0, stones = 0, airports = 0;
  bool magicWall = false;
  for (int y = 0; y < kMapRows; ++y) {
    for (char c : map[y]) {
      players += c == '4';
      samurai += c == '1';
      teleA += c == '8';
      teleB += c == '9';
      diamonds += c == '5';
      stones += c == 'K';
      airports += c == '6';
      magicWall = magicWall || c == 'G';
    }
  }
  const int mapLine = first + 1;
  if (players == 0) report.Problem(mapLine, name + "no player start ('4')");
  if (players > 1) report.Problem(mapLine, name + std::to_string(players) + " player starts");
  if (samurai > 1) report.Problem(mapLine, name + std::to_string(samurai) + " samurai");
  if (teleA > 1 || teleB > 1 || teleA != teleB) {
    report.Problem(mapLine, name + "teleporters unpaired: " + std::to_string(teleA) + " '8', " +
                                std::to_string(teleB) + " '9'");
  }
  if (airports == 0) report.Problem(mapLine, name + "no airport ('6')");
  if (have > 48 && ParsesAsNumber(lines[first + 48].text)) {
    const int needed = std::stoi(lines[first + 48].text);
    const int available = diamonds + (magicWall ? stones : 0);
    if (available < needed) {
      report.Problem(first + 49, name + "needs " + std::to_string(needed) +
                                     " diamonds, the map has " + std::to_string(available));
    }
  }
  // The Armour frame: rows 0 and 46, columns 0 and 63.
  auto at = [&](int x, int y) { return x < static_cast<int>(map[y].size()) ? map[y][x] : ' '; };
  for (int y = 0; y <= 46; ++y) {
    for (int x = 0; x < kMapColumns; ++x) {
      const bool edge = y == 0 || y == 46 || x == 0 || x == 63;
      if (edge && at(x, y) != 'P') {
        report.Problem(first + y + 1, name + "open frame at " + Cell(x, y));
        y = 47;
        break;
      }
    }
  }
  if (map[47].find_first_not_of(' ') != std::string::npos) {
    report.Problem(first + 48, name + "row 47 lies under the status bar and must be blank");
  }
  if (level == kLevels) CheckLevel50(report, map, first + 1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "KVOL2.DAT";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
    return 2;
  }
  std::ostringstream content;
  content << in.rdbuf();
  const std::string text = content.str();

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

  Report report(path);
  const int expected = kLevels * kBlockLines;
  if (static_cast<int>(lines.size()) != expected) {
    report.Problem(static_cast<int>(lines.size()), "the file has " + std::to_string(lines.size()) +
                                                       " lines; 50 levels of 57 lines make " +
                                                       std::to_string(expected));
  }
  for (int level = 1; (level - 1) * kBlockLines < static_cast<int>(lines.size()); ++level) {
    CheckBlock(report, lines, level);
  }
  return report.Count() == 0 ? 0 : 1;
}
