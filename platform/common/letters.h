// SPDX-License-Identifier: GPL-2.0-or-later
// Typed text as the game can take it. The game writes Czech without
// diacritics, so a letter with a mark arrives as its base letter (a Czech
// player's "č" as "c", "ß" as "ss"); printable ASCII is kept and every other
// character is dropped.
#pragma once

#include <string>
#include <string_view>

std::string BaseLetters(std::string_view utf8);
