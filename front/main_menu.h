// The main menu, the box painter, the file test and the quit routine.
#pragma once

#include <cstdint>
#include <string_view>

class Game;

// Returns when play is to begin (a new game, or a game just loaded).
void RunMainMenu(Game& game);
bool FileExists(Game& game, std::string_view name);
void DrawMenuBox(Game& game, int left, int top, int right, int bottom, int frameColour,
                 int frameBackground, int fillColour, int fillBackground, char fillChar,
                 std::string_view title, std::string_view footer, int titleColour,
                 int titleBackground, int footerColour, int footerBackground);
[[noreturn]] void QuitProgram(Game& game, int16_t sound, int16_t remarks, int16_t flights,
                              int16_t speedMHz);
