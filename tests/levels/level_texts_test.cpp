// SPDX-License-Identifier: GPL-2.0-or-later
// A level's text tells the truth about its map: a number it gives of charges,
// stones, half-walls, piercers, teleporters, bombs or the diamonds to collect
// is the number the level has, and "nothing spare" means nothing is spare.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "test_kit.h"
#include "tools/levelkit/loaded_level.h"
#include "world/tiles.h"

namespace {

// Loads each shipped level and compares what its text claims with what its map and starting state
// hold. The text is cut into lower-case words, and each neighbouring pair is tried as a number
// followed by a noun: NumberOf reads the first, HasOf counts the thing named by the second through
// CountTiles, and a pair that either does not know is passed over. Two fixed phrases are then
// looked up in the uncut text and checked against the diamonds needed.
int CountTiles(const LoadedLevel& level, std::initializer_list<TileCode> tiles) {
  int count = 0;
  for (int x = 0; x < Board::Columns; ++x) {
    for (int y = 0; y < 48; ++y) {
      for (TileCode t : tiles) count += level.board.Get(x, y) == t ? 1 : 0;
    }
  }
  return count;
}

// The number a Czech number word stands for, 0 when it is none.
int NumberOf(std::string_view word) {
  // A row's place gives its value, so the order matters: "tri" is in the row with index 2 and
  // yields 3. Empty strings pad the short rows and are skipped in the comparison.
  static constexpr std::string_view kWords[][3] = {
      {"jeden", "jedna", "jedno"}, {"dva", "dve", "dva"}, {"tri", "tri", "tri"},
      {"ctyri", "ctyri", "ctyri"}, {"pet", "pet", "pet"}, {"sest", "sest", "sest"},
      {"sedm", "sedm", "sedm"},    {"osm", "osm", "osm"}, {"devet", "devet", "devet"},
      {"deset", "deset", "deset"}, {"jedenact", "", ""},  {"dvanact", "", ""}};
  for (size_t n = 0; n < std::size(kWords); ++n) {
    for (std::string_view w : kWords[n]) {
      if (!w.empty() && w == word) return static_cast<int>(n) + 1;
    }
  }
  return 0;
}

std::vector<std::string> WordsOf(const std::string& text) {
  std::string lower;
  for (char c : text) {
    // Digits and punctuation become blanks as well, so "Tri kameny!" gives "tri" and "kameny", and
    // a number written in digits is not checked. The cast is needed because isalpha is undefined
    // for negative char values.
    lower += std::isalpha(static_cast<unsigned char>(c))
                 ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                 : ' ';
  }
  std::istringstream in(lower);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// What the level has of the thing a noun names; -1 for a noun the rule does not know.
int HasOf(const LoadedLevel& level, std::string_view noun) {
  // Nouns are matched by their beginning, so that different Czech endings lead to the same count.
  // Zero is a real answer here and fails a text that promises something the level lacks, which is
  // why an unknown noun has to be -1.
  const auto starts = [&](std::string_view stem) { return noun.starts_with(stem); };
  if (starts("nalo")) return CountTiles(level, {Tile::DynamiteCharge});
  if (starts("kamen") || starts("kameny")) return CountTiles(level, {Tile::Stone});
  if (starts("polozd")) return CountTiles(level, {Tile::HalfWall});
  if (starts("pruraznik")) {
    return CountTiles(level,
                      {Tile::PiercerUp, Tile::PiercerDown, Tile::PiercerLeft, Tile::PiercerRight});
  }
  if (starts("teleporter")) return CountTiles(level, {Tile::TeleporterA, Tile::TeleporterB});
  if (starts("bomb")) return CountTiles(level, {Tile::Bomb}) + level.state.bombs;
  // The number needed, not the number lying on the map.
  if (starts("diamant")) return level.state.diamondsNeeded;
  return -1;
}

class LevelText : public ::testing::TestWithParam<int> {};

TEST_P(LevelText, SaysWhatItsMapHolds) {
  const int level = GetParam();
  const auto loaded = LoadLevelOf(SourceDataDir(), "KVOL2.DAT", level);
  ASSERT_TRUE(loaded);
  const std::string& text = loaded->state.levelText;
  const std::vector<std::string> words = WordsOf(text);
  // Writing i + 1 < size keeps an empty text out of the loop, where size - 1 would wrap around.
  // Just direct neighbours count: a word between number and noun makes HasOf return -1.
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    const int said = NumberOf(words[i]);
    if (said == 0) continue;
    const int has = HasOf(*loaded, words[i + 1]);
    if (has < 0) continue;
    EXPECT_EQ(said, has) << "level " << level << ": \"" << words[i] << " " << words[i + 1]
                         << "\" in \"" << text << "\"";
  }
  const int diamonds = CountTiles(*loaded, {Tile::Diamond});
  const int stones = CountTiles(*loaded, {Tile::Stone});
  if (text.find("navic neni") != std::string::npos) {
    EXPECT_EQ(diamonds, loaded->state.diamondsNeeded) << "level " << level << ": " << text;
  }
  if (text.find("nazmar") != std::string::npos) {
    // Each stone counts as one diamond here: 10 diamonds and 4 stones must mean 14 needed.
    EXPECT_EQ(diamonds + stones, loaded->state.diamondsNeeded) << "level " << level << ": " << text;
  }
}

// Range leaves out its end, so this covers levels 1 to 50, with names such as Level07.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelText, ::testing::Range(1, 51),
                         [](const ::testing::TestParamInfo<int>& param) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Level%02d", param.param);
                           return std::string(name);
                         });

}  // namespace
