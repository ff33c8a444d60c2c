// SPDX-License-Identifier: GPL-2.0-or-later
#include "front/screen_saver.h"

#include <array>
#include <string>
#include <string_view>

#include "play/game.h"
#include "world/translate.h"

namespace {

// A text box of 12 columns by 5 rows and where it is heading.
struct Box {
  // column and row give the top left corner, counted from 1. dx and dy are each 1 or -1, so a box
  // moves diagonally by one cell a frame.
  int column = 1, row = 1;
  int dx = 1, dy = 1;
};

// Code page 437 characters. The horizontal character serves both the top and the bottom edge, and
// side serves both the left and the right one.
struct Frame {
  uint8_t topLeft, horizontal, topRight, side, bottomLeft, bottomRight;
};
constexpr Frame kSingle{218, 196, 191, 179, 192, 217};
constexpr Frame kDouble{201, 205, 187, 186, 200, 188};

// Indexed by the weekday number, so Sunday must stay first. The leading spaces centre the shorter
// names in the clock box.
constexpr std::array<std::string_view, 7> kWeekdays{
    TrNoop("Nedele"),  TrNoop("Pondeli"), TrNoop(" Utery"), TrNoop("Streda"),
    TrNoop("Ctvrtek"), TrNoop(" Patek"),  TrNoop("Sobota")};
constexpr std::array<std::string_view, 3> kCompanyRows{"  ZALVOR  ", TrNoop("setri vasi"),
                                                       TrNoop("obrazovku ")};
constexpr std::array<std::string_view, 3> kAuthorRows{"   Tovi   ", " Kvasmarn ", " VANT  02 "};

std::string TwoDigits(int n) {
  std::string s = std::to_string(n);
  return s.size() == 1 ? "0" + s : s;
}

// Turns at the edges first, then moves, so a box stays in columns 1-80 and
// rows 1-24.
void Move(Box& box) {
  // The edges are tested for equality, which holds because a box starts between them and moves one
  // cell at a time. At column 69 a box covers columns 69 to 80, and at row 20 rows 20 to 24; there
  // the step turns to -1 and the box goes on to 68 or 19.
  if (box.column == 69) box.dx = -1;
  if (box.column == 1) box.dx = 1;
  if (box.row == 20) box.dy = -1;
  if (box.row == 1) box.dy = 1;
  box.column += box.dx;
  box.row += box.dy;
}

// Each row is placed with the cursor. A line end after a row, as the PC's
// console would give it, scrolls the whole screen when a box stands in the
// last column and reaches row 24, so none is written.
void DrawBox(Console& console, const Box& box, const Frame& frame,
             const std::array<std::string_view, 3>& inner) {
  // An empty text stands for ten copies of the middle character. Any other text is taken as it is,
  // so it must be ten columns wide itself or the right side of the frame is displaced.
  auto line = [&](uint8_t left, uint8_t middle, uint8_t right, std::string_view text) {
    std::string s(1, static_cast<char>(left));
    s += text.empty() ? std::string(10, static_cast<char>(middle)) : std::string(text);
    s += static_cast<char>(right);
    return s;
  };
  console.MoveCursor(box.column, box.row);
  console.PutText(line(frame.topLeft, frame.horizontal, frame.topRight, ""));
  for (int i = 0; i < 3; ++i) {
    console.MoveCursor(box.column, box.row + 1 + i);
    console.PutText(line(frame.side, ' ', frame.side, inner[static_cast<size_t>(i)]));
  }
  console.MoveCursor(box.column, box.row + 4);
  console.PutText(line(frame.bottomLeft, frame.horizontal, frame.bottomRight, ""));
}

// The frame is drawn with blank rows first and the three texts are put over them. A date with a
// four-digit year, 2 + 1 + 2 + 1 + 4 characters, fills all ten inner columns; the time needs eight
// and therefore starts one column further in.
void DrawClockBox(Console& console, const Box& box) {
  const std::array<std::string_view, 3> blank{"          ", "          ", "          "};
  DrawBox(console, box, kSingle, blank);
  const DateValue date = console.Today();
  const TimeValue time = console.TimeOfDay();
  console.MoveCursor(box.column + 1, box.row + 1);
  console.PutText(TwoDigits(date.day) + ":" + TwoDigits(date.month) + ":" + TwoDigits(date.year));
  console.MoveCursor(box.column + 2, box.row + 2);
  console.PutText(Tr(kWeekdays[static_cast<size_t>(date.weekday % 7)]));
  console.MoveCursor(box.column + 2, box.row + 3);
  console.PutText(TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" +
                  TwoDigits(time.second));
}

void TextShow(Game& game) {
  Console& console = game.console;
  console.SetTextColour(7);
  console.SetBackground(0);
  console.ClearScreen();
  std::array<Box, 3> boxes{Box{1, 1, 1, 1}, Box{1, 1, 1, -1}, Box{1, 1, -1, 1}};
  // The starting cells lie inside the turning edges of Move, which relies on that.
  for (Box& box : boxes) {
    box.column = 2 + console.RandomBelow(65);
    box.row = 2 + console.RandomBelow(15);
  }
  Box& clock = boxes[0];
  Box& company = boxes[1];
  Box& author = boxes[2];
  // The company's words fill the box's ten columns in any language.
  std::array<std::string, 3> companyText;
  for (size_t i = 0; i < companyText.size(); ++i) {
    companyText[i] = Tr(kCompanyRows[i]);
    companyText[i].resize(10, ' ');
  }
  // These views point into companyText, which must stay alive and unchanged while the loop draws
  // from them.
  const std::array<std::string_view, 3> companyRows{companyText[0], companyText[1], companyText[2]};
  // The test comes last, so at least one frame appears even when a key is already waiting. Boxes
  // drawn later cover earlier ones where they overlap.
  do {
    console.SetBackground(0);
    console.SetTextColour(7);
    console.ClearScreen();
    for (Box& box : boxes) Move(box);
    DrawClockBox(console, clock);
    DrawBox(console, company, kSingle, companyRows);
    DrawBox(console, author, kDouble, kAuthorRows);
    // The colour stays black until the next frame, so each frame has to set colour 7 again before
    // it draws.
    console.SetTextColour(0);
    console.MoveCursor(company.column + 10, company.row + 3);
    console.WaitMs(600);
  } while (!console.KeyWaiting());
}

struct Dot {
  int x = 0, y = 0, dx = 1, dy = 1, colour = 1;
};

void DotShow(Game& game) {
  Graphics& g = game.graphics;
  Console& console = game.console;
  // A nonzero result means that graphics mode was not entered; the program then ends with code 1
  // before any dot is drawn.
  if (g.EnterGraphics() != 0) console.EndProgram(1);
  console.SeedRandom();
  std::array<Dot, 200> dots{};
  for (Dot& dot : dots) {
    dot.x = 1 + console.RandomBelow(677);
    dot.y = 1 + console.RandomBelow(477);
    dot.dx = console.RandomBelow(2) == 0 ? -1 : 1;
    dot.dy = console.RandomBelow(2) == 0 ? -1 : 1;
    // Colours run from 1 to 14. Colour 0 is left out because it is the one that erases a dot.
    dot.colour = 1 + console.RandomBelow(14);
  }
  do {
    // All dots are drawn before any is erased. Where two dots share a pixel, erasing one also
    // removes the other, but the next round draws every dot again.
    for (const Dot& dot : dots) g.SetPixel(dot.x, dot.y, dot.colour);
    console.WaitMs(10);
    for (Dot& dot : dots) {
      g.SetPixel(dot.x, dot.y, 0);
      dot.x += dot.dx;
      dot.y += dot.dy;
      // The direction changes after the move, for the next round: a dot that steps from 1 to 0
      // stays at 0 for one round and then returns to 1. Comparing with <= and >= also sends back a
      // dot that is already beyond an edge.
      if (dot.x <= 0) dot.dx = 1;
      if (dot.y <= 0) dot.dy = 1;
      if (dot.x >= 640) dot.dx = -1;
      if (dot.y >= 480) dot.dy = -1;
    }
  } while (!console.KeyWaiting());
  g.LeaveGraphics();
}

}  // namespace

void RunScreenSaver(Game& game) {
  Console& console = game.console;
  console.SeedRandom();
  if (console.RandomBelow(100) % 2 == 1) {
    TextShow(game);
  } else {
    DotShow(game);
  }
  // Both shows return with the key that ended them still unread. GetKey takes it here, so that the
  // caller does not act on it.
  console.ClearScreen();
  console.GetKey();
}
