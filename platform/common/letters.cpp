// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/letters.h"

#include <unordered_map>

namespace {
// Decodes UTF-8 one code point at a time and writes ASCII: printable ASCII passes, a marked letter
// is looked up for its base, and the rest vanishes. BaseOf turns the rows of kBaseLetters into a
// map with the same decoder, NextCodePoint, that reads the typed text. Each decoding call moves
// `at` forward by at least one byte, which is what ends both loops.
struct BaseLetter {
  const char* base;
  const char* marked;  // UTF-8, every letter standing for `base`
};

constexpr BaseLetter kBaseLetters[] = {
    {"A", "ÀÁÂÃÄÅĀĂĄ"},  {"a", "àáâãäåāăą"}, {"AE", "Æ"},        {"ae", "æ"},
    {"C", "ÇĆĈĊČ"},      {"c", "çćĉċč"},     {"D", "ĎĐÐ"},       {"d", "ďđð"},
    {"E", "ÈÉÊËĒĔĖĘĚ"},  {"e", "èéêëēĕėęě"}, {"G", "ĜĞĠĢ"},      {"g", "ĝğġģ"},
    {"H", "ĤĦ"},         {"h", "ĥħ"},        {"I", "ÌÍÎÏĨĪĬĮİ"}, {"i", "ìíîïĩīĭįı"},
    {"IJ", "Ĳ"},         {"ij", "ĳ"},        {"J", "Ĵ"},         {"j", "ĵ"},
    {"K", "Ķ"},          {"k", "ķĸ"},        {"L", "ĹĻĽĿŁ"},     {"l", "ĺļľŀł"},
    {"N", "ÑŃŅŇŊ"},      {"n", "ñńņňŉŋ"},    {"O", "ÒÓÔÕÖØŌŎŐ"}, {"o", "òóôõöøōŏő"},
    {"OE", "Œ"},         {"oe", "œ"},        {"R", "ŔŖŘ"},       {"r", "ŕŗř"},
    {"S", "ŚŜŞŠ"},       {"s", "śŝşšſ"},     {"ss", "ß"},        {"T", "ŢŤŦ"},
    {"t", "ţťŧ"},        {"TH", "Þ"},        {"th", "þ"},        {"U", "ÙÚÛÜŨŪŬŮŰŲ"},
    {"u", "ùúûüũūŭůűų"}, {"W", "Ŵ"},         {"w", "ŵ"},         {"Y", "ÝŶŸ"},
    {"y", "ýÿŷ"},        {"Z", "ŹŻŽ"},       {"z", "źżž"},
};

// The next code point of the text, or -1 for a byte that starts no valid
// character (it is skipped alone).
long NextCodePoint(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  long value = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return -1;
  }
  // Works on a copy: when the sequence is cut short or a continuation byte is wrong, `at` stays
  // just past the lead byte and the next call starts there.
  size_t next = at;
  for (int i = 0; i < extra; ++i, ++next) {
    if (next >= text.size()) return -1;
    const auto c = static_cast<unsigned char>(text[next]);
    if ((c & 0xC0) != 0x80) return -1;
    // "č" is C4 8D: 0x04 from the lead byte, then (0x04 << 6) | 0x0D = 0x10D.
    value = (value << 6) | (c & 0x3F);
  }
  at = next;
  return value;
}

const std::unordered_map<long, const char*>& BaseOf() {
  // Built on the first call and then kept; the values point at string literals, so they stay
  // valid.
  static const std::unordered_map<long, const char*> table = [] {
    std::unordered_map<long, const char*> t;
    for (const BaseLetter& letter : kBaseLetters) {
      const std::string_view marked = letter.marked;
      for (size_t at = 0; at < marked.size();) t[NextCodePoint(marked, at)] = letter.base;
    }
    return t;
  }();
  return table;
}
}  // namespace

std::string BaseLetters(std::string_view utf8) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    const long c = NextCodePoint(utf8, at);
    // Control characters, 127 and the -1 of a bad byte match neither branch and are dropped.
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else if (c >= 0x80) {
      const auto found = BaseOf().find(c);
      if (found != BaseOf().end()) out += found->second;
    }
  }
  return out;
}
