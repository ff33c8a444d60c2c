// SPDX-License-Identifier: GPL-2.0-or-later
// The word "PAUZA" that a device shows over the picture while the player has
// paused the game, and the window's own notices for a moment (the scaling
// chosen, a screenshot taken): drawn by the device on what it presents, never
// on the game's own screen.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct PauseBanner {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // width x height pixels, rows top to bottom
};

// The word as the game writes it; a device shows the word of the player's
// language, given by its program.
inline constexpr std::string_view kPauseWord = "PAUZA";

// True when the banner has a letter for each character of the word (capitals
// P, A, U, Z, S, E).
bool PauseBannerDraws(std::string_view word);
// The banner with each of its pixels `scale` x `scale` window pixels; a word
// it cannot draw shows as "PAUZA".
PauseBanner MakePauseBanner(int scale, std::string_view word = kPauseWord);

// The banner's scale for a picture area of that height: it keeps its size
// relative to the picture.
int PauseBannerScale(int areaHeight);

// A line of text in the text screen's 8 x 16 glyphs, in the banner's box.
PauseBanner MakeNoticeBanner(std::string_view text, int scale);
// The notice's scale for a picture area: as the picture is enlarged, at most
// what still fits the area's width; 0 when the text fits at no scale.
int NoticeScale(std::string_view text, int areaWidth, int areaHeight);
