// SPDX-License-Identifier: GPL-2.0-or-later
// Text from outside reaches the terminal with its control characters shown,
// and everything else, UTF-8 included, as it is.
#include "world/terminal_safe.h"

#include <gtest/gtest.h>

TEST(TerminalSafe, ShowsControlCharactersAsHexAndKeepsTheRest) {
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"./KVOL2.SAV", "./KVOL2.SAV"},
      {"\x1b]2;title\x07", "\\x1B]2;title\\x07"},
      {"a\x1b[2Jb", "a\\x1B[2Jb"},
      {"line\nbreak\r", "line\\x0Abreak\\x0D"},
      {std::string("nul\0", 4), "nul\\x00"},
      {"del\x7f", "del\\x7F"},
      {"csi\xc2\x9b"
       "2J",
       "csi\\xC2\\x9B2J"},                                   // the one-character CSI in UTF-8
      {"slo\xc5\xbeka \xc2\xa0", "slo\xc5\xbeka \xc2\xa0"},  // letters and a no-break space
      {"tab\there", "tab\\x09here"},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalSafe(c.text), c.shown) << c.shown;
}
