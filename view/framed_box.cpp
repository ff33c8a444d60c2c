// SPDX-License-Identifier: GPL-2.0-or-later
#include "view/framed_box.h"

#include "view/graphics.h"

// Blackens the panel first, then draws three nested one-pixel rectangles over it and centres the
// title by moving left 8 pixels, half a size 2 character, per letter: 5 letters start 40 left of
// titleCentre.
void DrawFramedBox(Graphics& g, const FramedBox& box, std::string_view title) {
  g.SetFill(SolidPattern, 0);
  g.FillBar(156, box.top, 474, box.bottom);
  g.SetPenColour(box.frameColour);
  g.DrawRect(159, box.top - 1, 471, box.bottom - 5);
  g.DrawRect(161, box.top + 1, 469, box.bottom - 7);
  g.SetPenColour(box.middleColour);
  g.DrawRect(160, box.top, 470, box.bottom - 6);
  g.SetPenColour(10);
  g.SetFont(0, 0, 2);
  g.DrawText(box.titleCentre - 8 * static_cast<int>(title.size()), box.titleY, title);
  g.SetPenColour(15);
}
