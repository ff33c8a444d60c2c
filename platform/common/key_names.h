// SPDX-License-Identifier: GPL-2.0-or-later
// The PC's keys that type no printable character, each by one name: the key
// script writes them so, and every device's key map finds its codes here.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/device.h"

struct NamedKey {
  std::string_view name;
  RawKey key;  // a control character, or 0 and the scan code
};

inline constexpr std::array<NamedKey, 25> kNamedKeys{{
    {"Up", {0, 72}},    {"Down", {0, 80}}, {"Left", {0, 75}}, {"Right", {0, 77}},
    {"Home", {0, 71}},  {"End", {0, 79}},  {"PgUp", {0, 73}}, {"PgDn", {0, 81}},
    {"Ins", {0, 82}},   {"Del", {0, 83}},  {"F1", {0, 59}},   {"F2", {0, 60}},
    {"F3", {0, 61}},    {"F4", {0, 62}},   {"F5", {0, 63}},   {"F6", {0, 64}},
    {"F7", {0, 65}},    {"F8", {0, 66}},   {"F9", {0, 67}},   {"F10", {0, 68}},
    {"Enter", {13, 0}}, {"Esc", {27, 0}},  {"Tab", {9, 0}},   {"Bksp", {8, 0}},
    {"Space", {32, 0}},
}};

// The key of a name in the table, or nothing.
constexpr std::optional<RawKey> FindNamedKey(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.name == name) return k.key;
  }
  return std::nullopt;
}

// The key of a name that must be in the table (a compile-time error otherwise
// where it is evaluated at compile time).
consteval RawKey NamedKeyCode(std::string_view name) { return FindNamedKey(name).value(); }
