// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/level_link.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "world/level_file.h"

namespace {

// Cuts one level out of the shipped file by counting line ends: level 3 starts after 2 *
// kLinesPerLevel of them. The file is opened as binary so that "\r\n" stays two bytes and the
// block is exactly what the file holds.
std::string ShippedBlock(int level) {
  std::ifstream in(std::string(VANT02_SOURCE_DIR) + "/data/KVOL2.DAT", std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  size_t start = 0;
  for (int line = 0; line < (level - 1) * kLinesPerLevel; ++line)
    start = text.find('\n', start) + 1;
  size_t end = start;
  for (int line = 0; line < kLinesPerLevel; ++line) end = text.find('\n', end) + 1;
  return text.substr(start, end - start);
}

// Folds both outcomes of DecodeLevelLink into one string, with "error: " in front of a reason, so
// that one comparison covers success and failure.
std::string Decoded(std::string_view link) {
  auto result = DecodeLevelLink(link);
  if (auto* error = std::get_if<LinkError>(&result)) return "error: " + error->reason;
  return std::get<std::string>(result);
}

TEST(LevelLink, EveryShippedLevelComesBackWholeInAShortLink) {
  size_t longest = 0;
  int longestLevel = 0;
  for (int level = 1; level <= kLevelCount; ++level) {
    const std::string block = ShippedBlock(level);
    // The 48 map rows of 66 bytes alone make 3168. If the data file cannot be opened ShippedBlock
    // gives "", and the test stops here instead of passing on empty blocks.
    ASSERT_GT(block.size(), 3000u) << level;
    const std::string link = EncodeLevelLink(block);
    EXPECT_EQ(Decoded(link), block) << "level " << level;
    // These characters need no escaping in a web address; "+", "/" and "=" must not appear.
    EXPECT_EQ(
        link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos);
    if (link.size() > longest) {
      longest = link.size();
      longestLevel = level;
    }
  }
  std::cout << "longest link: " << longest << " characters (level " << longestLevel << ")\n";
  EXPECT_LE(longest, 1200u);
}

TEST(LevelLink, AnyBytesComeBackAsTheyWere) {
  std::string all;
  for (int i = 0; i < 3; ++i)
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // The edges: nothing at all, a bare line end, every byte value three times including zero, and a
  // block of exactly the largest size, which must still be accepted.
  for (const std::string& block :
       {std::string(), std::string("\r\n"), all, std::string(kMaxLinkBlockBytes, 'P')}) {
    EXPECT_EQ(Decoded(EncodeLevelLink(block)), block);
  }
}

TEST(LevelLink, BrokenLinksGiveAReasonNotABlock) {
  const std::string good = EncodeLevelLink(ShippedBlock(12));
  std::string altered = good;
  // The choice between "A" and "B" makes sure that the letter really changes.
  altered[good.size() / 2] = altered[good.size() / 2] == 'A' ? 'B' : 'A';
  const struct {
    const char* what;
    std::string link;
  } cases[] = {
      {"empty", ""},
      {"another format", "L2" + good.substr(2)},
      {"not base64url", good.substr(0, 40) + "+/=" + good.substr(40)},
      {"truncated", good.substr(0, good.size() - 5)},
      {"prefix only", "L1"},
      {"junk appended", good + "AAAA"},
      {"a letter altered", altered},
      {"a length past the limit", "L1" + std::string("_____8")},
      {"far too long", "L1" + std::string(70000, 'A')},
  };
  for (const auto& c : cases) {
    const std::string result = Decoded(c.link);
    EXPECT_EQ(result.rfind("error: ", 0), 0u) << c.what;
    // A reason has to fit on one line.
    EXPECT_EQ(result.find('\n'), std::string::npos) << c.what;
  }
}

}  // namespace
