// SPDX-License-Identifier: GPL-2.0-or-later
// The save and load boxes over the play screen: the ten slots of the
// saved-game file listed as "digit. name", a digit chooses, Esc cancels.
// Both expect graphics mode; when they close they repaint the cells under them.
#pragma once

class FrontEnd;

// After a digit the loaded game is in the state with loadedGame and
// restartLevel 1 and lastKey the digit; after Esc lastKey is Tab and nothing
// else has changed.
void RunLoadScreen(FrontEnd& front);
// A digit chooses the slot, then its name is typed (Enter saves, Esc at
// either point cancels and saves nothing); afterwards lastKey is 0.
void RunSaveScreen(FrontEnd& front);
