// SPDX-License-Identifier: GPL-2.0-or-later
// What the page's program does with a level that came in its address: the
// level, read by the game's own readers, or the reader's one-line reason.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "tools/editor/level_set.h"

struct LinkRefused {
  std::string report;  // one line, for the page
};

// The level a link text holds, checked as the level file's reader checks a block.
std::variant<EditLevel, LinkRefused> ReadLinkLevel(const std::string& link);

// The name a link's level goes by, as a set of one level.
inline constexpr std::string_view kLinkSetName = "ODKAZ.DAT";

// Writes level as a set of one level into folder (of the page's memory, never
// its storage) and returns the file's path; the report when it could not.
std::variant<std::string, LinkRefused> WriteLinkSet(const EditLevel& level,
                                                    const std::string& folder);
