// SPDX-License-Identifier: GPL-2.0-or-later
// The two strips of the play screen: the message line over board row 0 where
// the player remarks on what happens, the status bar with the stocks over
// row 47, and the bomb countdown field at its right end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Console;
class Graphics;
struct GameState;
struct Settings;

// Shows a text of up to 255 characters, centred, while remarks are on; red and
// yellow on level 50, cyan and black elsewhere.
void ShowMessage(Graphics& graphics, const Settings& settings, const GameState& state,
                 std::string_view text);
// Shows prefix + count + suffix, always cyan and black, while enabled is 1.
void ShowCountMessage(Graphics& graphics, std::string_view prefix, int16_t count, int16_t enabled,
                      std::string_view suffix);
void DrawStatusBar(Graphics& graphics, int16_t brownKeys, int16_t blueKeys, int16_t bombs,
                   int16_t diamonds, int16_t lives, int16_t immortal, int16_t diamondsNeeded,
                   int16_t hasWheel);
// The status bar from the current GameState (the low 16 bits of the wide fields).
void DrawStatusBar(Graphics& graphics, const GameState& state);
// Shows n in the countdown field and sounds the fuse, whatever the sound
// setting; the speaker is left at 19 Hz for the tick to silence.
void ShowBombCountdown(Graphics& graphics, Console& console, int16_t n);
