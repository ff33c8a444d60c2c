// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/letters.h"

#include <gtest/gtest.h>

TEST(BaseLetters, LettersWithMarksArriveAsTheirBaseLetters) {
  const struct {
    const char* typed;
    const char* arrives;
  } cases[] = {
      {"Hráč ěšč", "Hrac esc"},
      {"ěšč abc", "esc abc"},
      {"áčďéěíňóřšťúůýž", "acdeeinorstuuyz"},
      {"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ", "ACDEEINORSTUUYZ"},
      {"äöüß ÄÖÜ", "aouss AOU"},
      {"łŁőŐűŰçÇñÑåøæœ", "lLoOuUcCnNaoaeoe"},
      {"Plain ASCII: 0-9 ~!", "Plain ASCII: 0-9 ~!"},
      {"€ 日本 x→y", "  xy"},  // other characters are dropped
      {"\xC3\x28\xFF"
       "ab\xE2\x82",
       "(ab"},                     // broken UTF-8: the bad bytes only
      {"tab\there\n", "tabhere"},  // control characters are no typing
  };
  for (const auto& c : cases) EXPECT_EQ(BaseLetters(c.typed), c.arrives) << c.typed;
}
