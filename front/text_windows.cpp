// SPDX-License-Identifier: GPL-2.0-or-later
#include "front/text_windows.h"

#include <new>
#include <string>

#include "base/program_exit.h"
#include "front/front_end.h"
#include "world/translate.h"

namespace {

// Code page 437 double-line frame characters.
constexpr char kTopLeft = static_cast<char>(201);
constexpr char kTopRight = static_cast<char>(187);
constexpr char kBottomLeft = static_cast<char>(200);
constexpr char kBottomRight = static_cast<char>(188);
constexpr char kHorizontal = static_cast<char>(205);
constexpr char kVertical = static_cast<char>(186);

// Shadow cells keep their characters and turn dark grey on black.
void Shade(Game& game, int column, int row) {
  // Cells beyond the screen are skipped, so a window near the right or bottom edge simply loses
  // part of its shadow.
  if (column < 1 || column > TextScreen::Columns || row < 1 || row > TextScreen::Rows) return;
  game.screen.text.At(column, row).attribute = 0x08;
}

void DrawShadow(Game& game, int left, int top, int right, int bottom) {
  // The frame ends at right + 1 and bottom + 1, so the shadow takes the next row and the next two
  // columns. For the message box, with inner area 5, 20 to 75, 21, that is row 23 from column 6 to
  // 76, and columns 77 and 78 from row 20 to 23.
  for (int column = left + 1; column <= right + 1; ++column) Shade(game, column, bottom + 2);
  for (int row = top; row <= bottom + 2; ++row) {
    Shade(game, right + 2, row);
    Shade(game, right + 3, row);
  }
  // Shade writes to the cells directly and not through the console, so the change has to be
  // flagged here.
  game.screen.changed = true;
}

// The frame lies outside the inner area, so the text area must still be the whole screen when this
// runs. It is drawn in the colours set at the time.
void DrawFrame(Game& game, int left, int top, int right, int bottom) {
  Console& console = game.console;
  const std::string line(static_cast<size_t>(right - left + 1), kHorizontal);
  console.MoveCursor(left - 1, top - 1);
  console.PutText(kTopLeft + line + kTopRight);
  for (int row = top; row <= bottom; ++row) {
    console.MoveCursor(left - 1, row);
    console.PutText(std::string(1, kVertical));
    console.MoveCursor(right + 1, row);
    console.PutText(std::string(1, kVertical));
  }
  console.MoveCursor(left - 1, bottom + 1);
  console.PutText(kBottomLeft + line + kBottomRight);
}

}  // namespace

// The caller sets the colours beforehand, since both the frame and the cleared inside use them.
void OpenTextWindow(FrontEnd& front, int left, int top, int right, int bottom) {
  Game& game = front.game;
  Console& console = game.console;
  console.SetTextArea(1, 1, TextScreen::Columns, TextScreen::Rows);
  console.HideCursor();

  std::unique_ptr<TextWindow> window;
  try {
    window = std::make_unique<TextWindow>();
  } catch (const std::bad_alloc&) {
    throw ProgramExit{203, Tr("Nedostatek pameti")};
  }
  // The copy is taken before the frame and shadow are drawn, so putting it back removes them
  // together with the window's contents.
  window->savedScreen = game.screen.text.cells;
  // The bounds are kept so that CloseTextWindow can return to this window's text area when one
  // opened above it closes.
  window->left = static_cast<uint8_t>(left);
  window->top = static_cast<uint8_t>(top);
  window->right = static_cast<uint8_t>(right);
  window->bottom = static_cast<uint8_t>(bottom);
  front.windows.open.push_back(std::move(window));

  DrawFrame(game, left, top, right, bottom);
  if (front.windows.shadow) DrawShadow(game, left, top, right, bottom);

  // Narrowing the text area comes after the frame and before clearing, so that only the inside is
  // cleared.
  console.SetTextArea(left, top, right, bottom);
  console.ClearScreen();
  console.ShowCursor();
}

void CloseTextWindow(FrontEnd& front) {
  Game& game = front.game;
  auto& open = front.windows.open;
  if (open.empty()) return;
  // This restores cells only; colours are the caller's business, as ShowMessageBox shows.
  game.screen.text.cells = open.back()->savedScreen;
  game.screen.changed = true;
  open.pop_back();
  if (open.empty()) {
    game.console.SetTextArea(1, 1, TextScreen::Columns, TextScreen::Rows);
  } else {
    const TextWindow& now = *open.back();
    game.console.SetTextArea(now.left, now.top, now.right, now.bottom);
  }
}

void ShowMessageBox(FrontEnd& front, std::string_view text) {
  Game& game = front.game;
  Console& console = game.console;
  const int colour = console.TextColour();
  const int background = console.Background();
  console.SetTextColour(15);
  console.SetBackground(4);
  OpenTextWindow(front, 5, 20, 75, 21);
  // A text of 20 characters gets (70 - 20) / 2 = 25 blanks before it; one longer than the line
  // gets none.
  const int lead = (70 - static_cast<int>(text.size())) / 2;
  console.PutLine(std::string(static_cast<size_t>(lead > 0 ? lead : 0), ' ') + std::string(text));
  const std::string prompt = Tr("Stiskni libovolnou klavesu.");
  // The size is compared first because the subtraction is unsigned and would wrap to a huge count
  // for a longer prompt.
  const size_t promptLead = prompt.size() < 71 ? (71 - prompt.size()) / 2 : 0;
  console.PutText(std::string(promptLead, ' ') + prompt);
  // Reading through ReadKeyCode takes both halves of an extended key, so no second half is left
  // for the next reader.
  ReadKeyCode(game);
  CloseTextWindow(front);
  console.SetTextColour(colour);
  console.SetBackground(background);
}

int ReadKeyCode(Game& game) {
  const int c = game.console.GetKey();
  if (c != 0) return c;
  // An extended key arrives as 0 followed by its scan code, so cursor up, scan code 72, gives 256
  // + 72 = 328 and cannot be confused with a character.
  return 256 + game.console.GetKey();
}
