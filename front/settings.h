// SPDX-License-Identifier: GPL-2.0-or-later
// The settings screen: shows sound, remarks, flights and the computer's
// speed, lets the user change them, and writes the settings file when left.
#pragma once

class FrontEnd;

// Returns after the settings file has been written; the menu key is then 0.
void RunSettingsScreen(FrontEnd& front);
