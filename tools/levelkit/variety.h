// SPDX-License-Identifier: GPL-2.0-or-later
// The game's variety and its curve: the idea each level leads, how many
// levels each idea leads, whether a level's name and text say its idea, and
// where the seconds of play break the curve. The level report prints these,
// and the suite holds the shipped levels to them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/levelkit/mechanics.h"

inline constexpr size_t kMostLevelsPerIdea = 4;
inline constexpr size_t kFewestLevelsPerWord = 3;

// A level's main idea: the first word of its line, or the kind it is exempt as.
std::string MainIdeaOf(const MechanicsTable& table, int level);

// Each main idea with the levels it leads, in order.
std::map<std::string, std::vector<int>> LevelsPerIdea(const MechanicsTable& table);

// "magicwalls (6)": the ideas leading more than kMostLevelsPerIdea levels.
std::vector<std::string> IdeasLeadingTooMany(const MechanicsTable& table);
// "teleporters (1)": the words of the vocabulary leading fewer than kFewestLevelsPerWord.
std::vector<std::string> WordsLeadingTooFew(const MechanicsTable& table);

// True when a word of the level's text (its name included) names the
// mechanic, as MechanicInfo::said spells it; an exempt level always does.
bool TextSaysIdea(const MechanicsTable& table, int level, const std::string& text);

// A level's text with its seconds of play (none when its solution did not win).
struct LevelPlay {
  int level = 0;
  std::string text;
  std::optional<double> seconds;
};

// The text calls its level a test ("zkouska"), which may stand out of the curve.
bool CalledATest(const std::string& text);

struct CurveBreak {
  int level = 0;
  double seconds = 0;
  double against = 0;  // the mean it is held to
  bool test = false;   // the level's text calls it a test
};

// Levels after 30 shorter than half the mean of the ten before them.
std::vector<CurveBreak> LateDips(const std::vector<LevelPlay>& levels);
// Levels before 20 longer than twice the mean of their two neighbours.
std::vector<CurveBreak> EarlySpikes(const std::vector<LevelPlay>& levels);

// The mean seconds of the played levels from..to, 0 when none was played.
double MeanSeconds(const std::vector<LevelPlay>& levels, int from, int to);
