// The machine's own date and time of day, for the devices that run on a real
// clock (the window and the page).
#pragma once

#include "platform/device.h"

LocalTime WallClockNow();
