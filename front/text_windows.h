// Framed pop-up windows of the text screen that give the screen back exactly
// when they close, the message box, and a key reader that folds extended keys.
#pragma once

#include <string_view>

class Game;

void InitTextWindows(Game& game);
void OpenTextWindow(Game& game, int left, int top, int right, int bottom);
void CloseTextWindow(Game& game);
void ShowMessageBox(Game& game, std::string_view text);
// The character code, or 256 plus the scan code for an extended key.
int ReadKeyCode(Game& game);
