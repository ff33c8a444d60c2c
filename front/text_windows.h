// SPDX-License-Identifier: GPL-2.0-or-later
// Framed pop-up windows of the text screen that give the screen back exactly
// when they close, the message box, and a key reader that folds extended keys.
// Windows nest: closing always takes the most recently opened one.
#pragma once

#include <string_view>

class FrontEnd;
class Game;

// left, top, right, bottom: the inner area (1-based); the frame lies one cell
// outside it and the shadow two columns right and one row down of the frame.
void OpenTextWindow(FrontEnd& front, int left, int top, int right, int bottom);
// Gives back the screen as it was when the last window opened; nothing when
// no window is open.
void CloseTextWindow(FrontEnd& front);
// Two lines in a red window, then waits for any key; colours are kept.
void ShowMessageBox(FrontEnd& front, std::string_view text);
// The character code, or 256 plus the scan code for an extended key.
int ReadKeyCode(Game& game);
