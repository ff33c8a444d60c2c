// SPDX-License-Identifier: GPL-2.0-or-later
// The game's data files, named as the game writes them. The folder finds each
// in any case, so a file copied from a DOS disk as "KVOL2.DAT" is found too.
#pragma once

#include <cctype>
#include <string_view>

inline constexpr std::string_view kLevelFileName = "kvol2.dat";
inline constexpr std::string_view kSaveFileName = "kvol2.sav";
inline constexpr std::string_view kSettingsFileName = "nas.dat";
inline constexpr std::string_view kDescriptionFileName = "vant02.txt";

// True when two names name the same file of the folder: equal but for case.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}
