// SPDX-License-Identifier: GPL-2.0-or-later
// What the PC's keyboard would have delivered for a browser's key press: the
// non-printing keys by their KeyboardEvent.code, printable ASCII as typed (the
// event's key, in the player's layout), letters with marks as their base
// letters. Pure C++, so tests run it natively.
#pragma once

#include <string_view>
#include <vector>

#include "base/device.h"

struct BrowserKeyPress {
  std::string_view code;  // KeyboardEvent.code: the physical key
  std::string_view key;   // KeyboardEvent.key: what it types, or its name
  bool ctrl = false, alt = false, meta = false;
};

// The keys the game reads (one, or two for a letter such as "ß"), or none for
// keys it has no code for and for the browser's own shortcuts (Ctrl, Alt or
// Meta with a key).
std::vector<RawKey> TranslateBrowserKey(const BrowserKeyPress& press);
