// SPDX-License-Identifier: GPL-2.0-or-later
// What the window keeps of the player's choices between runs: its place and
// size, full screen, the scaling, and whether losing focus pauses. A small
// text file of the window's own ($XDG_CONFIG_HOME/vant02/window.ini), never
// part of the game's files; replaced in one step, read at start, and a
// damaged one is ignored with one line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/common/window_texts.h"

// "fit": the picture fills the window's 4:3 area, enlarged by whole pixels as
// far as they go and smoothed the rest of the way. "whole": only whole
// multiples, pixel exact, centred with black around it.
enum class ScalingChoice { Fit, Whole };

struct WindowSettings {
  bool placed = false;  // x and y hold where the window stood
  int x = 0, y = 0;
  int width = 0, height = 0;  // 0: the opening size
  bool fullScreen = false;
  ScalingChoice scaling = ScalingChoice::Fit;
  bool pauseOnFocusLoss = true;

  bool operator==(const WindowSettings&) const = default;
};

// The file's place: $XDG_CONFIG_HOME/vant02/window.ini, or ~/.config/...;
// "" when neither variable is set.
std::string WindowFilePath();

// Reads the text into settings; on a damaged line returns false, says what is
// wrong in problem and leaves settings at their defaults.
bool ParseWindowFile(std::string_view text, WindowSettings& settings, std::string& problem,
                     const WindowTexts& texts = {});
std::string FormatWindowFile(const WindowSettings& settings);

// The file's settings: the defaults when it is missing, and when it is
// damaged also one line on standard error, in the words of texts.
WindowSettings ReadWindowFile(const std::string& path, const WindowTexts& texts = {});
// Writes under a temporary name beside it and renames that over it in one
// step; the folder is made if missing. False (and one line) when it fails.
bool WriteWindowFile(const std::string& path, const WindowSettings& settings,
                     const WindowTexts& texts = {});

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where the window opens: the saved place and size when enough of it lies on
// one of the displays to be grabbed, otherwise the saved size centred on the
// main display (centred is true then). The size never exceeds the main
// display's usable area; without a saved size, the opening size is kept.
struct OpeningPlace {
  ScreenRect rect;
  bool centred = true;
};
OpeningPlace PlaceOpeningWindow(const WindowSettings& saved,
                                const std::vector<ScreenRect>& displays,
                                const ScreenRect& mainUsable, int openingWidth, int openingHeight);
