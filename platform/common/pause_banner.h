// SPDX-License-Identifier: GPL-2.0-or-later
// The word "PAUZA" that a device shows over the picture while the player has
// paused the game: drawn by the device on what it presents, never on the
// game's own screen.
#pragma once

#include <cstdint>
#include <vector>

struct PauseBanner {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // width x height pixels, rows top to bottom
};

// The banner with each of its pixels `scale` x `scale` window pixels.
PauseBanner MakePauseBanner(int scale);

// The banner's scale for a picture area of that height: it keeps its size
// relative to the picture.
int PauseBannerScale(int areaHeight);
