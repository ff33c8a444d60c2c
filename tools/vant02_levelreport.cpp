// SPDX-License-Identifier: GPL-2.0-or-later
// vant02-levelreport LEVELS TABLE SECONDS OUT_DIR: the table of every level
// (its name, what it is about, the tiles it uses, its solution's keys and
// seconds of play) as OUT_DIR/REPORT.md, the seconds per level plotted as
// OUT_DIR/seconds.png, and the figures of the difficulty curve on standard
// output. SECONDS holds one "NN SECONDS KEYS" line per level, as
// tools/level_seconds.sh prints them.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "app/version.h"
#include "base/program_exit.h"
#include "platform/headless/headless_device.h"
#include "tools/levelkit/loaded_level.h"
#include "tools/levelkit/mechanics.h"
#include "tools/levelkit/variety.h"
#include "view/graphics.h"
#include "view/png.h"
#include "view/screen.h"
#include "world/level_file.h"
#include "world/tiles.h"

namespace {

struct Played {
  double seconds = 0;
  int keys = 0;
};

struct Row {
  int level = 0;
  std::string name;
  std::string text;
  std::string idea;  // the first word of its line in the mechanics table, or its exempt kind
  std::string about;
  std::string tiles;
  // Empty when the seconds file gave no entry for this level. The report then shows "-", the plot
  // leaves a gap, and the comparisons made in main pass the level over.
  std::optional<Played> played;
};

// The name a level's text gives it: after "NN - ", up to the first full stop.
std::string NameOf(const std::string& text) {
  // For "07 - The Gate. Push on." the dash is found at 2, the name starts at 5 and ends before the
  // stop: "The Gate". Without " - " the name starts at the beginning of the text.
  const size_t dash = text.find(" - ");
  std::string name = dash == std::string::npos ? text : text.substr(dash + 3);
  const size_t stop = name.find('.');
  return stop == std::string::npos ? name : name.substr(0, stop);
}

std::string Lower(std::string text) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Two names are alike when one holds the other, or when they begin alike.
bool Alike(const std::string& a, const std::string& b) {
  const std::string x = Lower(a), y = Lower(b);
  // An empty string is found inside every string, so without this test a level with no name would
  // be alike to all others.
  if (x.empty() || y.empty()) return false;
  if (x.find(y) != std::string::npos || y.find(x) != std::string::npos) return true;
  // Compares the first words only; without a space, find gives npos and substr takes the whole
  // name. "The Gate" and "The Well" therefore count as alike, through "the".
  return x.substr(0, x.find(' ')) == y.substr(0, y.find(' '));
}

// Counts every tile code on the board first, then walks AllTiles, so the list follows that table's
// order and not the positions on the board. A code that is not in the table is left out of the
// text.
std::string TilesOf(const LoadedLevel& level) {
  std::map<TileCode, int> counts;
  for (int x = 0; x < kMapRowChars - 2; ++x) {
    for (int y = 0; y < kMapRows; ++y) ++counts[level.board.Get(x, y)];
  }
  std::string out;
  for (const TileInfo& tile : AllTiles()) {
    if (tile.value == Tile::Empty || tile.value == Tile::PlayerStart) continue;
    auto it = counts.find(tile.value);
    if (it == counts.end()) continue;
    if (!out.empty()) out += ", ";
    out += std::string(tile.name) + " " + std::to_string(it->second);
  }
  if (level.state.samuraiAlive != 0) out += ", samurai";
  return out;
}

// Gives "?" for a level without a line in the table, the kind and reason for an exempt one, and
// otherwise the words of its mechanics in the order of its line.
std::string AboutOf(const MechanicsTable& table, int level) {
  const MechanicsLine* line = table.Find(level);
  if (line == nullptr) return "?";
  if (line->Exempt()) return "exempt (" + line->exemptKind + "): " + line->reason;
  std::string about;
  for (Mechanic m : line->mechanics) {
    if (!about.empty()) about += ", ";
    about += std::string(InfoOf(m).word);
  }
  return about;
}

// Unplayed levels stay in the list with no seconds rather than being dropped. Both main and Plot
// go through here, so the printed target and the dotted line rest on the same mean.
std::vector<LevelPlay> PlaysOf(const std::vector<Row>& rows) {
  std::vector<LevelPlay> plays;
  for (const Row& r : rows) {
    plays.push_back({r.level, r.text, r.played ? std::optional(r.played->seconds) : std::nullopt});
  }
  return plays;
}

// Reading stops at the first entry that does not parse, and what follows it is ignored. A file
// that cannot be opened gives an empty map, so every level counts as unplayed. When a level
// appears twice, the later entry wins.
std::map<int, Played> ReadSeconds(const std::string& path) {
  std::map<int, Played> seconds;
  std::ifstream in(path);
  int level = 0;
  Played played;
  while (in >> level >> played.seconds >> played.keys) seconds[level] = played;
  return seconds;
}

// Bars of seconds per level, with the 45-second floor after level 30 and the
// mark that levels 41-49 must reach on average, drawn with the game's own
// graphics and written as a PNG.
bool Plot(const std::vector<Row>& rows, const std::string& path) {
  HeadlessDevice device;
  Screen screen;
  Graphics g(device, screen);
  g.EnterGraphics();
  // Starting at 60 keeps the scale at 90 or more, even when all levels are short or none was
  // played.
  double most = 60;
  for (const Row& r : rows) {
    if (r.played) most = std::max(most, r.played->seconds);
  }
  // The next multiple of 30 strictly above the longest time, so no bar touches the top: 95.5 gives
  // 95 / 30 + 1 = 4, hence 120, and exactly 90 also gives 120.
  const int scaleTop = (static_cast<int>(most) / 30 + 1) * 30;
  constexpr int kLeft = 56, kBottom = 440, kTop = 40, kBar = 11;
  // Screen y grows downwards, so 0 s lies at 440 and scaleTop at 40. With a scale of 120, 45 s is
  // 150 pixels up, at y 290.
  auto yOf = [&](double s) { return kBottom - static_cast<int>(s * (kBottom - kTop) / scaleTop); };
  // The left edge of a level's column: 56 for level 1, 496 for level 41. Passing one level past
  // the end gives the right edge of the last column.
  auto xOf = [&](int level) { return kLeft + (level - 1) * kBar; };
  g.SetFont(0, 0, 1);
  g.SetPenColour(15);
  const std::string title = "Seconds of play per level";
  // Centres the text around x 320, at half of eight pixels per character: 25 characters start at
  // 220.
  g.DrawText(320 - 4 * static_cast<int>(title.size()), 12, title);
  g.SetPenColour(8);
  for (int s = 0; s <= scaleTop; s += 30) {
    g.DrawLine(kLeft - 4, yOf(s), xOf(kLevelCount + 1), yOf(s));
    const std::string label = std::to_string(s);
    g.SetPenColour(7);
    g.DrawText(kLeft - 8 - 8 * static_cast<int>(label.size()), yOf(s) - 4, label);
    g.SetPenColour(8);
  }
  for (const Row& r : rows) {
    if (!r.played) continue;
    const int colour = r.level <= 9 ? 10 : (r.level >= 41 && r.level <= 49 ? 12 : 11);
    g.SetFill(SolidPattern, colour);
    // Leaves a gap between bars: level 1 spans x 57 to 65 and level 2 begins at 68.
    g.FillBar(xOf(r.level) + 1, yOf(r.played->seconds), xOf(r.level) + kBar - 2, kBottom);
  }
  g.SetPenColour(14);
  // Starts at level 31, since the 45-second floor applies only after level 30.
  g.DrawLine(xOf(31), yOf(45), xOf(kLevelCount + 1) - 2, yOf(45));
  g.DrawText(xOf(kLevelCount + 1) + 2, yOf(45) - 4, "45");
  const double target = 1.5 * MeanSeconds(PlaysOf(rows), 1, 9);
  g.SetPenColour(15);
  // Two-pixel dashes every four pixels, from the left edge of level 41 to just short of the right
  // edge of level 49.
  for (int x = xOf(41); x < xOf(50) - 2; x += 4) g.DrawLine(x, yOf(target), x + 1, yOf(target));
  g.SetPenColour(7);
  // Drawn after the bars, because they reach down to this same y and would otherwise cover the
  // axis.
  g.DrawLine(kLeft - 4, kBottom, xOf(kLevelCount + 1), kBottom);
  // The first step is 4 and the others 5, which labels 1, 5, 10, 15 and so on.
  for (int level = 1; level <= kLevelCount; level += level == 1 ? 4 : 5) {
    const std::string label = std::to_string(level);
    g.DrawText(xOf(level) + kBar / 2 - 4 * static_cast<int>(label.size()), kBottom + 8, label);
  }
  const std::string legend = "green 1-9, red 41-49; yellow: 45 s; dotted: 1.5 x mean of 1-9";
  g.DrawText(320 - 4 * static_cast<int>(legend.size()), kBottom + 24, legend);
  return WritePng(path, screen.surface.pixels.data(), Surface::Width, Surface::Height);
}

// Rounds for display only; the rules compare the unrounded values. A late level of 44.96 s is thus
// listed as shorter than 45 s while printing as "45.0".
std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", s);
  return text;
}

struct ReportOptions {
  bool showHelp = false, showVersion = false;
};

// Used both to parse the arguments and to answer the options, so an option added here reaches
// both.
const OptionRow<ReportOptions> kReportOptions[] = {
    kHelpOption<ReportOptions>,
    kVersionOption<ReportOptions>,
};

}  // namespace

int main(int argc, char** argv) {
  ReportOptions options;
  std::vector<std::string> operands;
  std::string error =
      ParseOptionTable<ReportOptions>(kReportOptions, {argv + 1, argv + argc}, options, &operands);
  // The count is checked only when nothing else has settled the run, so asking for help or the
  // version needs no operands, and a parse error is not overwritten by this one.
  if (error.empty() && !options.showHelp && !options.showVersion && operands.size() != 4) {
    error = "four arguments wanted, " + std::to_string(operands.size()) + " given";
  }
  if (auto ended = AnswerOptions<ReportOptions>(
          "vant02-levelreport", "LEVELS TABLE SECONDS OUT_DIR",
          "Writes OUT_DIR/REPORT.md and OUT_DIR/seconds.png: every level's name, mechanics,\n"
          "tiles, solution and seconds of play (SECONDS: \"NN SECONDS KEYS\" lines).",
          kReportOptions, options, error, kVersionLine)) {
    // Status 64 becomes 2, the code also returned for a table or level that cannot be loaded;
    // other statuses pass unchanged.
    return *ended == 64 ? 2 : *ended;
  }
  namespace fs = std::filesystem;
  const fs::path levels(operands[0]), table(operands[1]);
  const std::string out = operands[3];
  MechanicsTable mechanics;
  try {
    // The reader takes the folder and the file name separately, and reports failure by throwing
    // ProgramExit, which is turned here into a message and a return code.
    mechanics = ReadMechanicsTable(table.parent_path().string(), table.filename().string());
  } catch (const ProgramExit& exit) {
    std::fprintf(stderr, "%s\n", exit.report.c_str());
    return 2;
  }
  const std::map<int, Played> seconds = ReadSeconds(operands[2]);
  std::vector<Row> rows;
  for (int n = 1; n <= kLevelCount; ++n) {
    auto level = LoadLevelOf(levels.parent_path().string(), levels.filename().string(), n);
    if (!level) {
      std::fprintf(stderr, "%s: level %d cannot be loaded\n", operands[0].c_str(), n);
      return 2;
    }
    Row row;
    row.level = n;
    row.name = NameOf(level->state.levelText);
    row.text = level->state.levelText;
    row.idea = MainIdeaOf(mechanics, n);
    row.about = AboutOf(mechanics, n);
    row.tiles = TilesOf(*level);
    if (auto it = seconds.find(n); it != seconds.end()) row.played = it->second;
    rows.push_back(row);
  }

  std::ostringstream figures;
  const std::vector<LevelPlay> plays = PlaysOf(rows);
  // With an early mean of 40 s the target is 60 s: a late mean of 60 meets it, 59.9 does not.
  const double early = MeanSeconds(plays, 1, 9), late = MeanSeconds(plays, 41, 49);
  figures << "mean of levels 41-49: " << Seconds(late) << " s; 1.5 x the mean of 1-9 ("
          << Seconds(early) << " s): " << Seconds(1.5 * early)
          << " s: " << (late >= 1.5 * early ? "met" : "not met") << "\n";
  std::ostringstream shortLate, spikes, alike, unplayed;
  for (const Row& r : rows) {
    if (!r.played) unplayed << " " << r.level;
    // Level 30 itself and a time of exactly 45 s are not listed. Unplayed levels go to their own
    // list instead.
    if (r.level > 30 && r.played && r.played->seconds < 45) {
      shortLate << " " << r.level << " (" << Seconds(r.played->seconds) << " s)";
    }
  }
  // A spike is an early level more than twice as long as one of its neighbours.
  for (size_t i = 1; i + 1 < rows.size() && rows[i].level < 30; ++i) {
    const Row &before = rows[i - 1], &r = rows[i], &after = rows[i + 1];
    if (!before.played || !r.played || !after.played) continue;
    // Testing against the shorter neighbour covers both: with 20, 50 and 40 s the middle level is
    // a spike, as 50 exceeds 2 x 20, though not 2 x 40.
    const double shorter = std::min(before.played->seconds, after.played->seconds);
    if (r.played->seconds > 2 * shorter) {
      spikes << " " << r.level << " (" << Seconds(r.played->seconds) << " s beside "
             << Seconds(shorter) << " s)";
    }
  }
  // The curve's rules: late levels not far below the ten before them, early
  // levels not far above their neighbours unless their text calls them a test.
  std::ostringstream lateDips, earlySpikes;
  for (const CurveBreak& dip : LateDips(plays)) {
    lateDips << " " << dip.level << " (" << Seconds(dip.seconds) << " s, the ten before "
             << Seconds(dip.against) << " s)";
  }
  for (const CurveBreak& spike : EarlySpikes(plays)) {
    earlySpikes << " " << spike.level << " (" << Seconds(spike.seconds) << " s, neighbours "
                << Seconds(spike.against) << " s" << (spike.test ? ", a test" : "") << ")";
  }
  // The main ideas: how many levels each leads, and whether each says it.
  std::ostringstream ideaCounts, ideaLevels, tooMany, tooFew, unsaid;
  for (const auto& [idea, led] : LevelsPerIdea(mechanics)) {
    ideaCounts << " " << idea << " " << led.size() << ";";
    ideaLevels << " " << idea << ":";
    for (int level : led) ideaLevels << " " << level;
    ideaLevels << ";";
  }
  for (const std::string& idea : IdeasLeadingTooMany(mechanics)) tooMany << " " << idea;
  for (const std::string& word : WordsLeadingTooFew(mechanics)) tooFew << " " << word;
  for (const Row& r : rows) {
    if (!TextSaysIdea(mechanics, r.level, r.text))
      unsaid << " " << r.level << " (" << r.idea << ")";
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    // Starting at i + 1 names each pair once and never compares a level with itself.
    for (size_t j = i + 1; j < rows.size(); ++j) {
      if (Alike(rows[i].name, rows[j].name)) {
        alike << " " << rows[i].level << " \"" << rows[i].name << "\" / " << rows[j].level << " \""
              << rows[j].name << "\";";
      }
    }
  }
  // Each item brings its own leading space, so "none" needs one too and the labels end at the
  // colon.
  auto listed = [](const std::ostringstream& list) {
    return list.str().empty() ? std::string(" none") : list.str();
  };
  figures << "levels after 30 shorter than 45 s:" << listed(shortLate) << "\n";
  figures << "early levels more than twice as long as a neighbour:" << listed(spikes) << "\n";
  figures << "names alike:" << listed(alike) << "\n";
  figures << "levels after 30 shorter than half the mean of the ten before:" << listed(lateDips)
          << "\n";
  figures << "levels before 20 longer than twice the mean of their neighbours:"
          << listed(earlySpikes) << "\n";
  figures << "main ideas:" << ideaCounts.str() << "\n";
  figures << "levels per idea:" << ideaLevels.str() << "\n";
  figures << "ideas leading more than four levels:" << listed(tooMany) << "\n";
  figures << "words leading fewer than three levels:" << listed(tooFew) << "\n";
  figures << "levels whose name and text do not say their main idea:" << listed(unsaid) << "\n";
  if (!unplayed.str().empty()) {
    figures << "levels without seconds (the solution did not win):" << unplayed.str() << "\n";
  }

  // Creates missing parent folders as well, and accepts a directory that already exists. It must
  // come before both files are opened.
  fs::create_directories(out);
  std::ofstream md(fs::path(out) / "REPORT.md");
  md << "# The levels\n\n"
     << "Seconds are virtual seconds of play of `data/solutions/NN.keys`, from the first tick "
        "of the level to the departure; keys are the keys the solution presses.\n\n"
     << "![Seconds per level](seconds.png)\n\n"
     << "| Level | Name | Idea | About | Tiles | Keys | Seconds |\n"
     << "|---|---|---|---|---|---|---|\n";
  for (const Row& r : rows) {
    md << "| " << r.level << " | " << r.name << " | " << r.idea << " | " << r.about << " | "
       << r.tiles << " | " << (r.played ? std::to_string(r.played->keys) : "-") << " | "
       << (r.played ? Seconds(r.played->seconds) : "-") << " |\n";
  }
  md << "\n## The curve\n\n";
  std::istringstream lines(figures.str());
  // Each line of the figures becomes one bullet, so a new figure must stay on a single line and
  // end with a newline.
  for (std::string line; std::getline(lines, line);) md << "- " << line << "\n";
  // Closing here flushes the report to disk before plotting, so it is written out even if the plot
  // fails.
  md.close();
  if (!Plot(rows, (fs::path(out) / "seconds.png").string())) {
    std::fprintf(stderr, "%s: the plot cannot be written\n", out.c_str());
    return 1;
  }
  // Printed last, so standard output stays empty when the run fails.
  std::fputs(figures.str().c_str(), stdout);
  return 0;
}
