// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/levelkit/variety.h"

#include <cctype>
#include <sstream>

namespace {

// Groups a mechanics table's levels by leading idea and holds the group sizes to two limits, looks
// for that idea in a level's text, and compares seconds of play with the mean of nearby levels.
// MainIdeaOf feeds LevelsPerIdea, whose map both size checks read. LowerWords serves both text
// checks, and MeanSeconds gives both curve checks their yardstick. No state is kept between calls,
// so their order is free.
std::vector<std::string> LowerWords(const std::string& text) {
  std::string letters;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // A negative char is undefined for std::isalpha, hence the cast. Any non-letter ends a word:
    // "Test-2b" gives "test" and "b".
    letters += std::isalpha(u) ? static_cast<char>(std::tolower(u)) : ' ';
  }
  std::istringstream in(letters);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

std::string MainIdeaOf(const MechanicsTable& table, int level) {
  const MechanicsLine* line = table.Find(level);
  if (line == nullptr) return "?";
  if (line->Exempt()) return line->exemptKind;
  return line->mechanics.empty() ? "?" : std::string(InfoOf(line->mechanics.front()).word);
}

std::map<std::string, std::vector<int>> LevelsPerIdea(const MechanicsTable& table) {
  std::map<std::string, std::vector<int>> ideas;
  for (const MechanicsLine& line : table.levels) {
    // Exempt levels gather under their kind and unnamed ones under "?", so these groups count
    // against the upper limit too.
    ideas[MainIdeaOf(table, line.level)].push_back(line.level);
  }
  return ideas;
}

std::vector<std::string> IdeasLeadingTooMany(const MechanicsTable& table) {
  std::vector<std::string> over;
  for (const auto& [idea, led] : LevelsPerIdea(table)) {
    if (led.size() > kMostLevelsPerIdea)
      over.push_back(idea + " (" + std::to_string(led.size()) + ")");
  }
  return over;
}

std::vector<std::string> WordsLeadingTooFew(const MechanicsTable& table) {
  const auto ideas = LevelsPerIdea(table);
  std::vector<std::string> under;
  for (const MechanicInfo& info : AllMechanics()) {
    // Looked up from the vocabulary, because a word leading no level has no entry in the map; it
    // is listed with "(0)".
    const auto it = ideas.find(std::string(info.word));
    const size_t count = it == ideas.end() ? 0 : it->second.size();
    if (count < kFewestLevelsPerWord) {
      under.push_back(std::string(info.word) + " (" + std::to_string(count) + ")");
    }
  }
  return under;
}

bool TextSaysIdea(const MechanicsTable& table, int level, const std::string& text) {
  const MechanicsLine* line = table.Find(level);
  // Without a leading mechanic there is nothing the text must say.
  if (line == nullptr || line->Exempt() || line->mechanics.empty()) return true;
  const MechanicInfo& info = InfoOf(line->mechanics.front());
  for (const std::string& word : LowerWords(text)) {
    for (std::string_view stem : info.said) {
      if (word.starts_with(stem)) return true;
    }
  }
  return false;
}

bool CalledATest(const std::string& text) {
  for (const std::string& word : LowerWords(text)) {
    if (word.starts_with("zkous") || word.starts_with("test")) return true;
  }
  return false;
}

double MeanSeconds(const std::vector<LevelPlay>& levels, int from, int to) {
  double sum = 0;
  int count = 0;
  for (const LevelPlay& l : levels) {
    // Unplayed levels stay out of the count too: 10, none and 20 average 15.
    if (l.level >= from && l.level <= to && l.seconds) {
      sum += *l.seconds;
      ++count;
    }
  }
  return count == 0 ? 0 : sum / count;
}

std::vector<CurveBreak> LateDips(const std::vector<LevelPlay>& levels) {
  std::vector<CurveBreak> dips;
  for (const LevelPlay& l : levels) {
    if (l.level <= 30 || !l.seconds) continue;
    const double before = MeanSeconds(levels, l.level - 10, l.level - 1);
    // Level 31 is held to levels 21 to 30: against a mean of 60, 29 is a dip and 30 is not.
    if (*l.seconds < before / 2) dips.push_back({l.level, *l.seconds, before, CalledATest(l.text)});
  }
  return dips;
}

std::vector<CurveBreak> EarlySpikes(const std::vector<LevelPlay>& levels) {
  std::vector<CurveBreak> spikes;
  for (const LevelPlay& l : levels) {
    if (l.level >= 20 || l.level <= 1 || !l.seconds) continue;
    const double around = (MeanSeconds(levels, l.level - 1, l.level - 1) +
                           MeanSeconds(levels, l.level + 1, l.level + 1)) /
                          2;
    // Neighbours of 20 and 40 seconds give 30, so 61 is a spike and 60 is not.
    if (*l.seconds > 2 * around)
      spikes.push_back({l.level, *l.seconds, around, CalledATest(l.text)});
  }
  return spikes;
}
