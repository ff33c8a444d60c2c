#include "front/main_menu.h"

#include "play/game.h"

#include "platform/program_exit.h"
void RunMainMenu(Game& game) { for (;;) { uint8_t k = game.console.GetKey(); if (k == 13) return; if (k == 27) QuitProgram(game, 1, 1, 1, 66); } }
bool FileExists(Game& game, std::string_view name) { return game.files.Exists(name); }
void DrawMenuBox(Game&, int, int, int, int, int, int, int, int, char, std::string_view, std::string_view, int, int, int, int) {}
[[noreturn]] void QuitProgram(Game&, int16_t, int16_t, int16_t, int16_t) { throw ProgramExit{0, ""}; }
