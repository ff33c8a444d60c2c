// SPDX-License-Identifier: GPL-2.0-or-later
// The drawing operations of the play and picture screens, over the indexed
// 640 x 480 surface. Everything outside the surface is clipped silently.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "view/screen.h"

class Device;

// One byte per pixel row of an 8 x 8 tile, bit 7 leftmost; set bits take the
// fill colour, clear bits colour 0.
struct FillPattern {
  std::array<uint8_t, 8> rows{};
};
inline constexpr FillPattern SolidPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
inline constexpr FillPattern HellPattern{{0x18, 0x24, 0x04, 0x18, 0x20, 0x24, 0x18, 0x00}};

class Graphics {
 public:
  Graphics(Device& device, Screen& screen) : device_(device), screen_(screen) {}

  // Leaves text mode: surface black, pen 15, fill solid 15, font 0 size 1.
  // 0 is success.
  int EnterGraphics();
  void LeaveGraphics();
  bool InGraphics() const { return screen_.graphicsMode; }

  void ClearGraphics();
  // Inline: sprites and the board are painted a pixel at a time in places.
  void SetPixel(int x, int y, int colour) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(Surface::Width) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(Surface::Height))
      screen_.surface.pixels[static_cast<size_t>(y * Surface::Width + x)] =
          static_cast<uint8_t>(colour & 15);
    screen_.changed = true;
  }
  // A width x height block of colour indices, row after row `stride` apart,
  // with its top-left pixel at (x, y); clipped like SetPixel, a row at a time.
  void PutBlock(int x, int y, const uint8_t* colours, int width, int height, int stride);
  int GetPixel(int x, int y) const;  // 0 outside the surface
  void SetPenColour(int colour);
  int PenColour() const { return pen_; }
  void DrawLine(int x1, int y1, int x2, int y2);
  void DrawRect(int x1, int y1, int x2, int y2);
  void SetFill(const FillPattern& pattern, int colour);
  void FillBar(int x1, int y1, int x2, int y2);
  void DrawCircle(int x, int y, int radius);
  // Degrees, 0 pointing right, counter-clockwise.
  void DrawArc(int x, int y, int startDeg, int endDeg, int radiusX, int radiusY);
  void FillRegion(int x, int y, int border);
  // Font 0 is the 8 x 8 bitmap font; 1, 5 and 10 are the outline fonts.
  void SetFont(int font, int direction, int size);
  void DrawText(int x, int y, std::string_view text);
  // Width in pixels that DrawText gives the text in the current font.
  int TextWidth(std::string_view text) const;
  int FontNumber() const { return font_; }
  int FontSize() const { return fontSize_; }
  const FillPattern& FillPatternNow() const { return fillPattern_; }
  int FillColour() const { return fillColour_; }
  Device& device() const { return device_; }

  // Sprites are drawn in a yellow frame while this is on (the cast page).
  bool framedMode = false;
  // The text last painted on the message line (empty when none yet).
  std::string messageShown;

 private:
  // One pixel, clipped; the callers mark the screen changed.
  void Plot(int x, int y, int colour);

  Device& device_;
  Screen& screen_;
  int pen_ = 15;
  FillPattern fillPattern_ = SolidPattern;
  int fillColour_ = 15;
  int font_ = 0;
  int fontSize_ = 1;
};
