// Text output of the console.
#include "view/console.h"

void Console::SetTextArea(int x1, int y1, int x2, int y2) {
  if (x2 < x1 || y2 < y1 || x1 < 1 || y1 < 1 || x2 > 80 || y2 > 25) return;
  areaLeft_ = x1;
  areaTop_ = y1;
  areaRight_ = x2;
  areaBottom_ = y2;
  screen_.text.cursorColumn = x1;
  screen_.text.cursorRow = y1;
}
void Console::ClearScreen() {}
void Console::MoveCursor(int, int) {}
int Console::CursorColumn() const { return screen_.text.cursorColumn - areaLeft_ + 1; }
int Console::CursorRow() const { return screen_.text.cursorRow - areaTop_ + 1; }
void Console::SetTextColour(int colour) { foreground_ = colour & 15; }
void Console::SetBackground(int colour) { background_ = colour & 7; }
void Console::PutText(std::string_view) {}
void Console::PutLine(std::string_view) {}
std::string Console::GetLine() {
  std::string s;
  for (;;) {
    uint8_t c = GetKey();
    if (c == 13) return s;
    s += static_cast<char>(c);
  }
}
void Console::HideCursor() { screen_.text.cursorVisible = false; }
void Console::ShowCursor() { screen_.text.cursorVisible = true; }
ScreenCellValue Console::ReadScreenCell() const { return {}; }
void Console::PutChar(uint8_t) {}
void Console::NewLine() {}
void Console::ScrollArea() {}
void Console::PaintCellOnSurface(int, int) {}
