// SPDX-License-Identifier: GPL-2.0-or-later
// The locale variables in the order that decides the language, for the
// programs that follow the player's locale (the window and the editor).
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

inline std::vector<std::string> LocaleVariables() {
  std::vector<std::string> values;
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    values.emplace_back(value == nullptr ? "" : value);
  }
  return values;
}
