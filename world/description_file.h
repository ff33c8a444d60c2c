// SPDX-License-Identifier: GPL-2.0-or-later
// The description file "vant02.txt": the text the menu's "Navod" pages
// through and the program leaves on the screen when it ends.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

class DataFolder;

// Only this much of a line is kept.
inline constexpr size_t kLongestDescriptionLine = 255;

// The description in the current language: "vant02.txt" for Czech, and the
// name its catalogue gives for another ("vant02.en.txt").
std::string DescriptionFileName();

// The file's lines up to its end, at most maxLines of them; a missing file
// ends the program like every other read.
std::vector<std::string> ReadDescriptionLines(DataFolder& files,
                                              size_t maxLines = std::numeric_limits<size_t>::max());
