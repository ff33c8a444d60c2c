// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/editor/editor_check.h"

#include <functional>
#ifndef __EMSCRIPTEN__
#include <future>
#endif
#include <system_error>

#include "tools/editor/scratch_folder.h"
#include "tools/levelkit/loaded_level.h"
#include "world/tiles.h"
#include "world/translate.h"

namespace {

// A search asked aside: on a thread of its own where there are threads, else
// worked out where its answer is read. The page's program has no threads.
class AsideAnswer {
 public:
  AsideAnswer() = default;
  explicit AsideAnswer(std::function<bool()> search) {
#ifndef __EMSCRIPTEN__
    try {
      // The search is copied into the thread, not moved, so when no thread can be started and
      // async throws, it is still whole for the line that keeps it for later.
      future_ = std::async(std::launch::async, search);
      return;
    } catch (const std::system_error&) {
    }
#endif
    later_ = std::move(search);
  }
  // An answer made with no search is not valid; CheckEditedLevel uses that to mark a mechanic the
  // level does not have.
  bool valid() const {
#ifndef __EMSCRIPTEN__
    if (future_.valid()) return true;
#endif
    return static_cast<bool>(later_);
  }
  // Call it once, and only after valid() has said yes: reading the future uses it up, and a second
  // call would fall through to an empty later_, which throws.
  bool get() {
#ifndef __EMSCRIPTEN__
    if (future_.valid()) return future_.get();
#endif
    return later_();
  }

 private:
  std::function<bool()> later_;
#ifndef __EMSCRIPTEN__
  // A future from std::async waits for its thread when it is destroyed, so an answer nobody reads
  // still holds up the end of the check until its search is done.
  std::future<bool> future_;
#endif
};

// The folder the reach search loads the set from, kept while the program runs.
EditorScratch& Scratch() {
  static EditorScratch scratch("vant02-edit");
  return scratch;
}

// Takes spaces, one optional sign, at least one digit, and then the end of the line or a blank. So
// "50" and " -3 x" pass, while "-", "5x" and a line of spaces fail.
bool IsNumberLine(const std::string& line) {
  size_t at = line.find_first_not_of(' ');
  if (at == std::string::npos) return false;
  if (line[at] == '-' || line[at] == '+') ++at;
  const size_t digits = at;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
  if (at == digits) return false;
  // The cast matters where char is signed: a letter above 127 would be negative there and would
  // pass for a blank.
  return at == line.size() || static_cast<uint8_t>(line[at]) <= ' ';
}

// Adds one finding for each number line that is not a number, each cell with an unknown character,
// and a start or airport that is missing. The Text and Spare lines may hold anything, so they are
// not in the list.
void CheckForm(const EditLevel& level, std::vector<Finding>& findings) {
  static constexpr HeaderLine kNumbers[] = {
      HeaderLine::DiamondsNeeded, HeaderLine::Wheel,     HeaderLine::TickDelay, HeaderLine::Bombs,
      HeaderLine::BlueKeys,       HeaderLine::BrownKeys, HeaderLine::BombFuse};
  for (HeaderLine line : kNumbers) {
    if (!IsNumberLine(level.Field(line))) {
      findings.push_back({-1, -1, Tr("V hlavicce urovne je pole, ktere neni cislo.")});
    }
  }
  int starts = 0, airports = 0;
  for (int y = 0; y < kMapRows; ++y) {
    for (int x = 0; x < kMapColumns; ++x) {
      const char c = level.At(x, y);
      if (c == '4') ++starts;
      if (c == '6') ++airports;
      // The blank and the samurai's start are accepted by name, before the tile table is asked.
      if (c != ' ' && c != kSamuraiStartChar && !TileOfLevelChar(c)) {
        findings.push_back({x, y, Tr("Tento znak hra nezna: bunka zustane prazdna.")});
      }
    }
  }
  if (starts == 0) findings.push_back({-1, -1, Tr("Na mape chybi start hrace.")});
  if (airports == 0) findings.push_back({-1, -1, Tr("Na mape chybi letiste.")});
}

}  // namespace

std::string MechanicName(Mechanic mechanic) {
  static constexpr std::pair<Mechanic, std::string_view> kNames[] = {
      {Mechanic::Wheel, TrNoop("kolo")},
      {Mechanic::Bombs, TrNoop("bomby")},
      {Mechanic::Dynamite, TrNoop("dynamit")},
      {Mechanic::Stones, TrNoop("kameny")},
      {Mechanic::Piercers, TrNoop("pruraznici")},
      {Mechanic::Ward, TrNoop("sverenec")},
      {Mechanic::Doors, TrNoop("dvere")},
      {Mechanic::BlackHoles, TrNoop("cerne diry")},
      {Mechanic::MagicWalls, TrNoop("kouzelne zdi")},
      {Mechanic::HalfWalls, TrNoop("polozdi")},
      {Mechanic::Teleporters, TrNoop("teleporty")},
      {Mechanic::Passages, TrNoop("pruchody")},
  };
  for (const auto& [m, name] : kNames) {
    if (m == mechanic) return Tr(name);
  }
  // A mechanic without a row in the table is shown by its plain word, untranslated.
  return std::string(InfoOf(mechanic).word);
}

LevelCheck CheckEditedLevel(const LevelSet& set, int n, const std::vector<Mechanic>& mechanics) {
  LevelCheck check;
  // A level number outside the set gives an empty result: no findings, no reach, not winnable.
  if (n < 1 || n > static_cast<int>(set.levels.size())) return check;
  CheckForm(set.levels[static_cast<size_t>(n - 1)], check.findings);
  // The searches need a level that loads, so a fault of form ends the check here with reach still
  // empty. The whole set is written, not just one level, because the loader finds level n by its
  // place in the file. A failed write or load returns without a finding of its own.
  if (!check.findings.empty() || !Scratch().Write("kvol2.dat", LevelSetText(set))) return check;
  auto level = LoadLevelOf(Scratch().Path(), "kvol2.dat", n);
  if (!level) return check;
  // Whether the level is won without each mechanic it has is asked at once,
  // beside the search with all of them; an answer is read only when the
  // level is won with all of them, as one by one it would be asked.
  std::vector<AsideAnswer> without;
  for (Mechanic m : mechanics) {
    // Each search holds level by reference and its mechanic by value, as m changes with the loop.
    // The level is declared before the answers, so it is destroyed after them, when their threads
    // have ended. An absent mechanic gets an empty answer to keep the indexes in step with
    // mechanics.
    without.push_back(LevelHas(*level, m) ? AsideAnswer([&level, m] { return CanWin(*level, m); })
                                          : AsideAnswer());
  }
  const ReachAndWin both = ReachAndCanWin(*level, std::nullopt);
  const Reach& all = both.reach;
  check.reach = all.cells;
  check.winnable = both.winnable;
  if (!check.winnable) {
    check.findings.push_back(
        {level->state.startX, level->state.startY,
         Tr("Na letiste se nedostanu s ") + std::to_string(level->state.diamondsNeeded) +
             Tr(" diamanty: dosahnu nejvys na ") + std::to_string(all.diamonds) + "."});
  }
  for (size_t i = 0; i < mechanics.size(); ++i) {
    const std::string word = MechanicName(mechanics[i]);
    if (!without[i].valid()) {
      check.findings.push_back({-1, -1, Tr("Na mape chybi mechanika ") + "\"" + word + "\"."});
    } else if (check.winnable && without[i].get()) {
      check.findings.push_back(
          {-1, -1, Tr("Uroven se da vyhrat i bez mechaniky ") + "\"" + word + "\"."});
    }
  }
  return check;
}
