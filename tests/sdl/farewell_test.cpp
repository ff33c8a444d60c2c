// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/farewell.h"

#include <gtest/gtest.h>

#include <string>

#include "view/screen.h"

// TerminalText turns a text screen into plain lines: trailing blanks are dropped, empty rows above
// the last filled one stay as bare newlines, and an unprintable character becomes a question mark.
TEST(Farewell, TerminalGetsTheRowsUpToTheLastFilledOne) {
  TextScreen text;
  auto put = [&](int row, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) text.At(1 + static_cast<int>(i), row).character = s[i];
  };
  put(2, "   VANT 02");
  put(4, "   Navod\xDB");  // a block character the terminal cannot show
  EXPECT_EQ(TerminalText(text), "\n   VANT 02\n\n   Navod?\n");
  EXPECT_EQ(TerminalText(TextScreen{}), "") << "a cleared screen prints nothing";
}
