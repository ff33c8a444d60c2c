// SPDX-License-Identifier: GPL-2.0-or-later
// The pause banner in the player's language: the Czech word as it always
// was, another word in the banner's own letters, and a word it cannot draw.
#include "platform/common/pause_banner.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kInk = 0xFFFFFF55u;

// The inked pixels of one letter cell (7 x 9, after a margin of 6 and gaps of 2).
std::string LetterInk(const PauseBanner& banner, int index) {
  std::string ink;
  for (int y = 6; y < 15; ++y) {
    for (int x = 6 + 9 * index; x < 13 + 9 * index; ++x) {
      ink += banner.argb[static_cast<size_t>(y * banner.width + x)] == kInk ? '#' : '.';
    }
  }
  return ink;
}

}  // namespace

TEST(PauseBanner, AnotherWordIsDrawnInTheBannersLettersAndAnUnknownOneAsPauza) {
  const PauseBanner czech = MakePauseBanner(1);
  EXPECT_EQ(MakePauseBanner(1, "PAUZA").argb, czech.argb);
  EXPECT_EQ(czech.width, 2 * 6 + 5 * 7 + 4 * 2);

  const PauseBanner english = MakePauseBanner(1, "PAUSE");
  ASSERT_EQ(english.width, czech.width);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LetterInk(english, i), LetterInk(czech, i)) << i;
  EXPECT_NE(LetterInk(english, 3), LetterInk(czech, 3)) << "S, not Z";
  EXPECT_NE(LetterInk(english, 4), LetterInk(czech, 4)) << "E, not A";
  EXPECT_EQ(LetterInk(english, 4).substr(0, 7), "#######");

  EXPECT_EQ(MakePauseBanner(2, "PAUS").width, 2 * (2 * 6 + 4 * 7 + 3 * 2));
  for (const char* word : {"Pause", "PAUSE!", ""}) {
    EXPECT_FALSE(PauseBannerDraws(word)) << word;
    EXPECT_EQ(MakePauseBanner(1, word).argb, czech.argb) << word;
  }
}
