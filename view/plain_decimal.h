// SPDX-License-Identifier: GPL-2.0-or-later
// Reads a plain decimal number ("12", "-4.5", "1.33"): the same double as
// strtod, without the C library's whole number scanner, which the page would
// download for a few short constants.
#pragma once

// Reads the number at p, after any spaces, and moves p past it; p stays
// where it was when no digit follows. Exact (the value strtod gives) for up to
// 15 digits, the only numbers it is given.
inline double ReadPlainDecimal(const char*& p) {
  constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* at = p;
  while (*at == ' ') ++at;
  const bool negative = *at == '-';
  if (*at == '-' || *at == '+') ++at;
  long long digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (;; ++at) {
    if (*at >= '0' && *at <= '9' && count < 15) {
      digits = digits * 10 + (*at - '0');
      ++count;
      decimals += point;
    } else if (*at == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (count == 0) return 0;
  p = at;
  // Both the digits and the power of ten are exact doubles, so their quotient
  // is the correctly rounded value, as strtod's is.
  const double value = static_cast<double>(digits) / kTens[decimals];
  return negative ? -value : value;
}
