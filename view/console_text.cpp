// SPDX-License-Identifier: GPL-2.0-or-later
// Text output of the console: the text area, the cursor, colours, wrapping and
// scrolling, line input. While graphics mode is on, every cell written is also
// painted on the surface in its 8 x 16 cell, so text stays visible there.
#include "view/console.h"
#include "view/text_render.h"

namespace {

constexpr uint8_t kEnter = 13, kEsc = 27, kBackspace = 8, kLineFeed = 10, kBell = 7;

}  // namespace

void Console::SetTextArea(int x1, int y1, int x2, int y2) {
  if (x2 < x1 || y2 < y1 || x1 < 1 || y1 < 1 || x2 > TextScreen::Columns || y2 > TextScreen::Rows)
    return;
  areaLeft_ = x1;
  areaTop_ = y1;
  areaRight_ = x2;
  areaBottom_ = y2;
  screen_.text.cursorColumn = x1;
  screen_.text.cursorRow = y1;
  screen_.changed = true;
}

void Console::ClearScreen() {
  const uint8_t attribute = Attribute();
  for (int row = areaTop_; row <= areaBottom_; ++row)
    for (int col = areaLeft_; col <= areaRight_; ++col) {
      screen_.text.At(col, row) = TextCell{' ', attribute};
      PaintCellOnSurface(col, row);
    }
  screen_.text.cursorColumn = areaLeft_;
  screen_.text.cursorRow = areaTop_;
  screen_.changed = true;
}

void Console::MoveCursor(int column, int row) {
  if (column < 1 || row < 1 || column > areaRight_ - areaLeft_ + 1 ||
      row > areaBottom_ - areaTop_ + 1)
    return;
  screen_.text.cursorColumn = areaLeft_ + column - 1;
  screen_.text.cursorRow = areaTop_ + row - 1;
  screen_.changed = true;
}

int Console::CursorColumn() const { return screen_.text.cursorColumn - areaLeft_ + 1; }
int Console::CursorRow() const { return screen_.text.cursorRow - areaTop_ + 1; }
void Console::SetTextColour(int colour) { foreground_ = colour & 15; }
void Console::SetBackground(int colour) { background_ = colour & 7; }

void Console::PutText(std::string_view text) {
  for (char c : text) PutChar(static_cast<uint8_t>(c));
  screen_.changed = true;
}

void Console::PutLine(std::string_view text) {
  PutText(text);
  screen_.text.cursorColumn = areaLeft_;
  NewLine();
}

std::string Console::GetLine() {
  TypingLine typing(device_);
  std::string line;
  auto eraseLast = [&]() {
    line.pop_back();
    StepBack();
    TextScreen& t = screen_.text;
    t.At(t.cursorColumn, t.cursorRow) = TextCell{' ', Attribute()};
    PaintCellOnSurface(t.cursorColumn, t.cursorRow);
  };
  for (;;) {
    const uint8_t c = GetKey();
    if (c == kEnter) break;
    if (c == 0) {
      GetKey();  // the scan code of an extended key; such keys do not edit
    } else if (c == kBackspace) {
      if (!line.empty()) eraseLast();
    } else if (c == kEsc) {
      while (!line.empty()) eraseLast();
    } else if (c >= 32) {
      line += static_cast<char>(c);
      PutChar(c);
    }
    screen_.changed = true;
  }
  screen_.text.cursorColumn = areaLeft_;
  NewLine();
  return line;
}

void Console::HideCursor() {
  screen_.text.cursorVisible = false;
  screen_.changed = true;
}

void Console::ShowCursor() {
  screen_.text.cursorVisible = true;
  screen_.changed = true;
}

ScreenCellValue Console::ReadScreenCell() const {
  const TextCell& cell = screen_.text.At(screen_.text.cursorColumn, screen_.text.cursorRow);
  return ScreenCellValue{cell.character, cell.attribute};
}

uint8_t Console::Attribute() const {
  return static_cast<uint8_t>(foreground_ | (background_ << 4));
}

// Writing in the last column moves on to the next row at once, and past the
// last row the area scrolls, as on the PC's console.
void Console::PutChar(uint8_t c) {
  TextScreen& t = screen_.text;
  switch (c) {
    case kEnter:
      t.cursorColumn = areaLeft_;
      return;
    case kLineFeed:
      NewLine();
      return;
    case kBackspace:
      if (t.cursorColumn > areaLeft_) --t.cursorColumn;
      return;
    case kBell:
      return;
    default:
      break;
  }
  t.At(t.cursorColumn, t.cursorRow) = TextCell{c, Attribute()};
  PaintCellOnSurface(t.cursorColumn, t.cursorRow);
  if (++t.cursorColumn > areaRight_) {
    t.cursorColumn = areaLeft_;
    NewLine();
  }
}

void Console::StepBack() {
  TextScreen& t = screen_.text;
  if (t.cursorColumn > areaLeft_) {
    --t.cursorColumn;
  } else if (t.cursorRow > areaTop_) {
    --t.cursorRow;
    t.cursorColumn = areaRight_;
  }
}

void Console::NewLine() {
  if (screen_.text.cursorRow < areaBottom_) {
    ++screen_.text.cursorRow;
  } else {
    ScrollArea();
  }
}

void Console::ScrollArea() {
  TextScreen& t = screen_.text;
  for (int row = areaTop_; row < areaBottom_; ++row)
    for (int col = areaLeft_; col <= areaRight_; ++col) t.At(col, row) = t.At(col, row + 1);
  for (int col = areaLeft_; col <= areaRight_; ++col)
    t.At(col, areaBottom_) = TextCell{' ', Attribute()};
  if (screen_.graphicsMode)
    for (int row = areaTop_; row <= areaBottom_; ++row)
      for (int col = areaLeft_; col <= areaRight_; ++col) PaintCellOnSurface(col, row);
  screen_.changed = true;
}

void Console::PaintCellOnSurface(int column, int row) {
  if (!screen_.graphicsMode) return;
  const TextCell& cell = screen_.text.At(column, row);
  const auto& glyph = TextGlyph(cell.character);
  const uint8_t fg = cell.attribute & 0x0F, bg = (cell.attribute >> 4) & 0x07;
  const int left = 8 * (column - 1), top = 16 * (row - 1);
  for (int y = 0; y < 16; ++y) {
    const int py = top + y;
    for (int x = 0; x < 8; ++x)
      screen_.surface.pixels[static_cast<size_t>(py * Surface::Width + left + x)] =
          ((glyph[static_cast<size_t>(y)] >> (7 - x)) & 1) ? fg : bg;
  }
  screen_.changed = true;
}
