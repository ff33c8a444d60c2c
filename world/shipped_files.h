// SPDX-License-Identifier: GPL-2.0-or-later
// The levels and the description as the game ships them, put into the game
// folder at start from where they are installed: a copy the game shipped
// before is replaced in one step, a player's own file (one that differs from
// every file the game has shipped, or a link) is kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class DataFolder;

// Refreshes the folder's copies from shippedFolder; the lines to show, one
// for each file kept. A missing shipped file is passed over; an error
// reading one or writing the folder's copy ends the program with its report.
std::vector<std::string> RefreshShippedFiles(DataFolder& folder, const std::string& shippedFolder);

// True when content is the file of that name (any case) as some version of
// the game shipped it.
bool IsShippedVersion(std::string_view fileName, std::string_view content);
