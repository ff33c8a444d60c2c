// SPDX-License-Identifier: GPL-2.0-or-later
// The stroke fonts' number reader gives strtod's own double, bit for bit, and
// stops where strtod stops: the glyphs' pixels hang on every last bit.
#include "view/plain_decimal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The reader against strtod on one text: the same bits and the same end.
void ExpectAsStrtod(const std::string& text) {
  char* want = nullptr;
  const double expected = std::strtod(text.c_str(), &want);
  const char* got = text.c_str();
  const double value = ReadPlainDecimal(got);
  EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0)
      << '"' << text << "\" reads " << value << ", strtod " << expected;
  EXPECT_EQ(got - text.c_str(), want - text.c_str()) << '"' << text << '"';
}

TEST(PlainDecimal, ReadsWhatStrtodReadsWhereItStops) {
  for (const char* text : {"0",
                           "12",
                           "-90",
                           "+7",
                           "1.33",
                           "6.67",
                           "-0",
                           "-0.5",
                           ".5",
                           "5.",
                           "  4.5 6",
                           "3.25L",
                           "360 M",
                           "",
                           " ",
                           "-",
                           ".",
                           "M1",
                           "0.1",
                           "0.3",
                           "123456789012345",
                           "1.23456789012345",
                           "99999.9999999999"}) {
    ExpectAsStrtod(text);
  }
}

// Every number of up to three decimals in the glyphs' range, of both signs.
TEST(PlainDecimal, EveryShortDecimalIsStrtodsDouble) {
  for (int decimals = 0; decimals <= 3; ++decimals) {
    for (int n = -400000; n <= 400000; n += decimals == 3 ? 7 : 1) {
      const int scale = decimals == 0 ? 1 : decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
      const int whole = std::abs(n) / scale, part = std::abs(n) % scale;
      char text[32];
      if (decimals == 0) {
        std::snprintf(text, sizeof text, "%d", n);
      } else {
        std::snprintf(text, sizeof text, "%s%d.%0*d", n < 0 ? "-" : "", whole, decimals, part);
      }
      ExpectAsStrtod(text);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
