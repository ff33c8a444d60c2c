// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu, the box painter it draws with, and the quit routine that saves the
// settings, leaves the farewell listing on the screen and ends the program.
#pragma once

#include <cstdint>
#include <string_view>

class FrontEnd;
class Game;

// Returns when play is to begin (a new game, or a game just loaded); ends the
// program itself when the user quits.
void RunMainMenu(FrontEnd& front);
// A filled box with a block-character frame, a title at the top left and a
// footer ending one column before the right frame.
void DrawMenuBox(Game& game, int left, int top, int right, int bottom, int frameColour,
                 int frameBackground, int fillColour, int fillBackground, char fillChar,
                 std::string_view title, std::string_view footer, int titleColour,
                 int titleBackground, int footerColour, int footerBackground);
[[noreturn]] void QuitProgram(Game& game, int16_t sound, int16_t remarks, int16_t flights,
                              int16_t speedMHz);
