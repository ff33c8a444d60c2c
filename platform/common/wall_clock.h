// SPDX-License-Identifier: GPL-2.0-or-later
// The machine's own date and time of day, for the devices that run on a real
// clock (the window and the page).
#pragma once

#include <ctime>

#include "base/device.h"

LocalTime WallClockNow();
// A broken-down time as the game's clock reads it.
LocalTime ToLocalTime(const std::tm& tm, int hundredths);
