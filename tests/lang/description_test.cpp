// SPDX-License-Identifier: GPL-2.0-or-later
// Each language's game description keeps the rules of the Czech one: pages of
// 23 lines of at most 79 columns, the last line at the foot of the last page,
// plain ASCII in CR LF lines, and the farewell listing in its first 22 lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "test_kit.h"
#include "world/builtin_catalogues.h"
#include "world/catalogue.h"

namespace {

// The description file of each language, as the game names it.
std::vector<std::string> DescriptionFiles() {
  std::vector<std::string> files = {"VANT02.TXT"};
  for (const BuiltInCatalogue& builtIn : BuiltInCatalogues()) {
    std::string error;
    const Catalogue catalogue = Catalogue::Parse(builtIn.poText, error);
    const std::string* name = catalogue.Find("file name", "vant02.txt");
    EXPECT_NE(name, nullptr) << builtIn.code << ".po names no description file";
    if (name == nullptr) continue;
    std::string upper = *name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    files.push_back(upper);
  }
  return files;
}

}  // namespace

TEST(Description, EveryLanguagesDescriptionIsPagedByTheSameRules) {
  for (const std::string& name : DescriptionFiles()) {
    const std::string text = ShippedFile(name);
    ASSERT_FALSE(text.empty()) << name << " is not shipped in data/";
    ASSERT_TRUE(text.ends_with("\r\n")) << name;
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
      const size_t end = text.find("\r\n", start);
      ASSERT_NE(end, std::string::npos) << name << ": a line without CR LF";
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    EXPECT_EQ(lines.size() % 23, 0u) << name << ": " << lines.size() << " lines";
    EXPECT_FALSE(lines.back().empty()) << name << ": the last page ends in a blank line";
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(lines[i].size(), 79u) << name << " line " << i + 1;
      EXPECT_TRUE(std::all_of(lines[i].begin(), lines[i].end(),
                              [](char c) { return c >= 0x20 && c <= 0x7E; }))
          << name << " line " << i + 1 << " holds a character the font cannot draw";
    }
    // The farewell listing ends before the guide's rule on line 23.
    ASSERT_GE(lines.size(), 23u);
    EXPECT_TRUE(lines[22].starts_with("=====")) << name;
  }
}
