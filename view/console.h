// SPDX-License-Identifier: GPL-2.0-or-later
// The 80 x 25 text console, the keyboard, the speaker, time, random numbers
// and ending the program. While graphics mode is on, text output is also
// painted on the surface in 8 x 16 cells, so that it stays visible.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/device.h"
#include "view/screen.h"

struct ScreenCellValue {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
};

struct DateValue {
  int year = 0, month = 0, day = 0, weekday = 0;  // weekday 0 is Sunday
};

struct TimeValue {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Console {
 public:
  Console(Device& device, Screen& screen) : device_(device), screen_(screen) {}

  // Text output (1-based coordinates, inside the current text area).
  void SetTextArea(int x1, int y1, int x2, int y2);
  void ClearScreen();
  void MoveCursor(int column, int row);
  int CursorColumn() const;
  int CursorRow() const;
  void SetTextColour(int colour);
  void SetBackground(int colour);
  int TextColour() const { return foreground_; }
  int Background() const { return background_; }
  void PutText(std::string_view text);
  void PutLine(std::string_view text);
  std::string GetLine();
  void HideCursor();
  void ShowCursor();
  ScreenCellValue ReadScreenCell() const;

  // Keyboard: an extended key arrives as 0 and then its scan code.
  bool KeyWaiting();
  uint8_t GetKey();

  // Speaker: below 19 Hz a tone changes nothing.
  void Tone(int hz);
  void Silence();
  int SoundingHz() const { return soundingHz_; }

  void WaitMs(int ms);
  DateValue Today();
  TimeValue TimeOfDay();
  void SeedRandom();
  int RandomBelow(int n);  // 0 .. n-1; 0 when n < 1
  // The generator's state, so that a level tool can set a game back to a tick it saw.
  uint64_t RandomState() const { return randomState_; }
  void SetRandomState(uint64_t state) { randomState_ = state; }
  [[noreturn]] void EndProgram(int code);

  // Shows the finished picture; every wait and key read does this first.
  void Present();

 private:
  void PutChar(uint8_t c);
  // One cell back, to the end of the row above at the start of a row.
  void StepBack();
  uint8_t Attribute() const;
  void NewLine();
  void ScrollArea();
  void PaintCellOnSurface(int column, int row);

  Device& device_;
  Screen& screen_;
  // Text area, 1-based inclusive absolute coordinates.
  int areaLeft_ = 1, areaTop_ = 1, areaRight_ = 80, areaBottom_ = 25;
  int foreground_ = 7;
  int background_ = 0;
  int soundingHz_ = 0;
  uint64_t randomState_ = 1;
};
