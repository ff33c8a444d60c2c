// SPDX-License-Identifier: GPL-2.0-or-later
// What the PC's keyboard would have delivered for an SDL key event: the
// non-printing keys by their physical position as 0 and a scan code, or as
// one control character; printable characters come from text input, in the
// user's layout, letters with marks as their base letters.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "base/device.h"

// The key press of a non-printing key, or nothing for keys that type text
// (those arrive as text input) and keys the PC had no code for.
std::optional<RawKey> TranslateKeyDown(SDL_Scancode scancode, Uint16 modifiers);

// The characters of a text-input event (UTF-8), as BaseLetters gives them.
std::vector<RawKey> TranslateText(const char* utf8);

// Alt+Enter and F11 switch between window and full screen; the game never sees them.
bool IsFullscreenToggle(SDL_Scancode scancode, Uint16 modifiers);

// Pause, and F12 for keyboards without it, pause the program; the game never sees them.
bool IsPauseKey(SDL_Scancode scancode);

// Alt+S (the left Alt) switches the scaling between "fit" and "whole"; the
// game never sees it.
bool IsScalingToggle(SDL_Scancode scancode, Uint16 modifiers);

// PrintScreen takes a screenshot; the game never sees it.
bool IsScreenshotKey(SDL_Scancode scancode);
