// Turning the game's picture into window pixels: the 16-colour indices into
// 32-bit colours, and where on the window the 4:3 picture goes.
#pragma once

#include <cstdint>

// out receives width x height ARGB8888 pixels, rows pitchBytes apart.
void ExpandIndexed(const uint8_t* indices, int width, int height, void* out, int pitchBytes);

struct PictureArea {
  int x = 0, y = 0, w = 0, h = 0;
  int scale = 1;  // whole pixels of the window per pixel of the 640 x 480 surface
};

// The largest whole scale at which the 640 x 480 picture fits, centred; a
// window smaller than 640 x 480 gets the largest 4:3 area that fits instead.
PictureArea PlacePicture(int outputWidth, int outputHeight);

// The window's opening scale: the largest whole one that fits the desktop's
// usable area with room for the title bar, at least 1.
int OpeningScale(int usableWidth, int usableHeight);
