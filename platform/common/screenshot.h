// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots of the game's own picture: the 640 x 480 surface or the text
// screen at 640 x 400, as the headless game's --shot renders them, written as
// a PNG under a name of the date and time, never over another file.
#pragma once

#include <string>

#include "base/device.h"

struct Screen;

// Where screenshots go: $XDG_PICTURES_DIR, or the pictures folder the
// desktop's user-dirs.dirs names, when it is a folder; otherwise gameFolder.
std::string ShotFolder(const std::string& gameFolder);

// "vant02-2027-01-02-094500.png", and "-2", "-3" ... before ".png" for the
// second and later shots of one second.
std::string ShotName(const LocalTime& time, int number);

// Writes the screen as a new file in the folder; its path, or "" when it
// could not be written.
std::string SaveShot(const Screen& screen, const std::string& folder, const LocalTime& time);
