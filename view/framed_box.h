// SPDX-License-Identifier: GPL-2.0-or-later
// The framed box the game opens over the board for a question: a black
// panel with a double frame and a green title. The save and load boxes and
// the code entry differ only in where it stands and in the frame's colours.
#pragma once

#include <string_view>

class Graphics;

struct FramedBox {
  int top, bottom;   // of the black panel, from x 156 to 474; the frame lies inside
  int frameColour;   // the two outer lines
  int middleColour;  // the line between them
  int titleCentre;   // the title's 16-pixel characters stand centred here
  int titleY;
};

// Draws the box with its title; leaves the pen white and the font at the title's size.
void DrawFramedBox(Graphics& g, const FramedBox& box, std::string_view title);
