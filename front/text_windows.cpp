#include "front/text_windows.h"

#include "play/game.h"

void InitTextWindows(Game&) {}
void OpenTextWindow(Game&, int, int, int, int) {}
void CloseTextWindow(Game&) {}
void ShowMessageBox(Game&, std::string_view) {}
int ReadKeyCode(Game& game) { int c = game.console.GetKey(); return c ? c : 256 + game.console.GetKey(); }
