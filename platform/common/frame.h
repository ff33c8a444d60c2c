// SPDX-License-Identifier: GPL-2.0-or-later
// Turning the game's picture into window pixels: the 16-colour indices into
// 32-bit colours, where on the window the 4:3 picture goes, and how it is
// scaled there. One rule for every device that shows the picture.
#pragma once

#include <cstdint>

// out receives width x height ARGB8888 pixels, rows pitchBytes apart.
void ExpandIndexed(const uint8_t* indices, int width, int height, void* out, int pitchBytes);

struct PictureArea {
  int x = 0, y = 0, w = 0, h = 0;
};

// The largest 4:3 area of the output, centred. Both the 640 x 480 surface and
// the 640 x 400 text screen fill it, as a VGA monitor showed them.
PictureArea PlacePicture(int outputWidth, int outputHeight);

// How a source picture of sourceWidth x sourceHeight reaches an area: either
// enlarged by whole pixels (nearest) to stageWidth x stageHeight, the smallest
// whole multiple that covers the area, and then smoothed to the area (when the
// stage is the area itself, the pixels are exact); or, for an area smaller
// than the source, reduced by averaging (AreaAverage).
struct PictureScaling {
  bool reduce = false;
  int stageWidth = 0, stageHeight = 0;
};
PictureScaling ScalePicture(const PictureArea& area, int sourceWidth, int sourceHeight);

// The area of "whole" scaling: the largest whole multiple of the source that
// fits the output, centred; w and h are 0 when not even the source's own size
// fits (the picture is then reduced as "fit" does).
PictureArea PlaceWholePicture(int outputWidth, int outputHeight, int sourceWidth, int sourceHeight);

// True when the area holds the source at a whole multiple in both directions:
// then nearest enlargement is exact and nothing needs smoothing.
bool WholeMultiple(const PictureArea& area, int sourceWidth, int sourceHeight);

// Resamples ARGB8888 pixels (pitches in pixels): each output pixel is the
// average of the source over the area it covers, so a reduced picture keeps
// thin lines and text readable where dropping pixels would break them. Above
// the source's size it is the enlargement by whole pixels smoothed the rest of
// the way: only where an output pixel straddles two source pixels does it
// blend them, by how much of each it covers.
void AreaAverage(const uint32_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
                 uint32_t* out, int width, int height, int outPitch);

// The window's opening scale: the largest whole one that fits the desktop's
// usable area with room for the title bar, at least 1.
int OpeningScale(int usableWidth, int usableHeight);
