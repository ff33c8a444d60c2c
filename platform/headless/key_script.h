// SPDX-License-Identifier: GPL-2.0-or-later
// The key script of the headless machine: named keys, quoted text, character
// codes, repeats and waits, turned into groups of keys released together.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_device.h"

struct KeyScript {
  std::vector<KeyGroup> groups;
  std::string error;  // one line naming the bad token; empty when the script is sound
  bool Ok() const { return error.empty(); }
};

// Tokens are separated by white space; '#' outside quotes starts a comment to
// the end of the line. A repeat count may follow any token as "*N".
KeyScript ParseKeyScript(std::string_view text);
