// SPDX-License-Identifier: GPL-2.0-or-later
// The text console's output: the text area, cursor, colours, wrapping and
// scrolling, line input, and its echo on the graphics surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_kit.h"
#include "trace_kit.h"
#include "view/console.h"
#include "view/text_render.h"

namespace {

struct TextConsole : ::testing::Test {
  TestGame t{TracingOptions()};
  Console& c = t.game->console;
  TextScreen& screen = t.game->screen.text;

  std::string Row(int row, int from = 1, int to = 80) const {
    std::string s;
    for (int col = from; col <= to; ++col) s += static_cast<char>(screen.At(col, row).character);
    return s;
  }
  std::pair<int, int> Cursor() const { return {c.CursorColumn(), c.CursorRow()}; }
  // True when the 8 x 16 cell (col, row) of the surface shows the glyph of ch
  // in fg on bg.
  bool CellShows(int col, int row, uint8_t ch, int fg, int bg) const {
    const auto& glyph = TextGlyph(ch);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool on = (glyph[static_cast<size_t>(y)] >> (7 - x)) & 1;
        if (t.game->graphics.GetPixel(8 * (col - 1) + x, 16 * (row - 1) + y) != (on ? fg : bg))
          return false;
      }
    return true;
  }
};

TEST_F(TextConsole, TextAreaIgnoresBadRectangles) {
  c.SetTextArea(10, 5, 30, 12);
  struct Case {
    int x1, y1, x2, y2;
  };
  for (const Case bad : {Case{5, 5, 4, 10}, Case{5, 10, 8, 9}, Case{0, 1, 10, 10},
                         Case{1, 1, 81, 10}, Case{1, 1, 10, 26}, Case{1, 0, 10, 10}}) {
    c.SetTextArea(bad.x1, bad.y1, bad.x2, bad.y2);
  }
  c.MoveCursor(21, 8);
  EXPECT_EQ(Cursor(), (std::pair{21, 8}));
  EXPECT_EQ(screen.cursorColumn, 30);
  EXPECT_EQ(screen.cursorRow, 12);
}

TEST_F(TextConsole, MoveCursorOutsideTheWindowLeavesTheCursor) {
  c.MoveCursor(5, 7);
  for (auto [col, row] : {std::pair{100, 100}, {0, 3}, {81, 1}, {1, 26}, {3, 0}}) {
    c.MoveCursor(col, row);
    EXPECT_EQ(Cursor(), (std::pair{5, 7}));
  }
  c.SetTextArea(20, 10, 29, 14);
  c.MoveCursor(11, 1);  // the window is 10 wide
  EXPECT_EQ(Cursor(), (std::pair{1, 1}));
  c.MoveCursor(10, 5);
  EXPECT_EQ(screen.cursorColumn, 29);
  EXPECT_EQ(screen.cursorRow, 14);
}

TEST_F(TextConsole, ColoursMakeTheAttributeAndBackgroundCountsModEight) {
  c.SetTextColour(14);
  c.SetBackground(9);
  c.PutText("A");
  c.MoveCursor(1, 1);
  EXPECT_EQ(c.ReadScreenCell().character, 'A');
  EXPECT_EQ(c.ReadScreenCell().attribute, 0x1E);
  c.SetBackground(8);
  EXPECT_EQ(c.Background(), 0);
}

TEST_F(TextConsole, ClearScreenBlanksOnlyTheWindowInTheBackground) {
  c.PutText(std::string(80 * 3, 'x'));
  c.SetTextArea(3, 1, 6, 2);
  c.SetBackground(4);
  c.MoveCursor(2, 2);
  c.ClearScreen();
  EXPECT_EQ(Cursor(), (std::pair{1, 1}));
  EXPECT_EQ(Row(1, 1, 8), "xx    xx");
  EXPECT_EQ(Row(2, 1, 8), "xx    xx");
  EXPECT_EQ(Row(3, 1, 8), "xxxxxxxx");
  EXPECT_EQ(screen.At(3, 1).attribute, 0x47);
  EXPECT_EQ(screen.At(2, 1).attribute, 0x07);
}

TEST_F(TextConsole, TextWrapsAtTheWindowEdgeAndScrollsInsideIt) {
  // Marks outside the window must survive its scrolling.
  c.MoveCursor(1, 3);
  c.PutText("#########");
  c.MoveCursor(1, 6);
  c.PutText("#########");
  c.SetTextArea(2, 4, 6, 5);
  c.SetBackground(1);
  c.PutText("abcdefg");  // wraps after five
  EXPECT_EQ(Row(4, 1, 7), " abcde ");
  EXPECT_EQ(Row(5, 1, 7), " fg    ");
  EXPECT_EQ(Cursor(), (std::pair{3, 2}));
  c.PutLine("hi");
  EXPECT_EQ(Row(4, 1, 7), " fghi  ");  // scrolled up one row
  EXPECT_EQ(Row(5, 1, 7), "       ");
  EXPECT_EQ(screen.At(2, 5).attribute, 0x17);
  EXPECT_EQ(Cursor(), (std::pair{1, 2}));
  EXPECT_EQ(Row(3, 1, 9), "#########");
  EXPECT_EQ(Row(6, 1, 9), "#########");
}

TEST_F(TextConsole, PutLineAfterAFullRowLeavesABlankRowAsThePcDid) {
  c.PutLine(std::string(80, 'a'));
  c.PutLine("b");
  EXPECT_EQ(Row(1), std::string(80, 'a'));
  EXPECT_EQ(Row(2), std::string(80, ' '));
  EXPECT_EQ(Row(3, 1, 1), "b");
}

TEST_F(TextConsole, WritingTheLastCellScrollsTheScreenButColumn79DoesNot) {
  c.MoveCursor(1, 1);
  c.PutText("top");
  c.MoveCursor(38, 25);
  c.PutText(std::string(42, 'c'));  // the copyright line may reach column 79
  EXPECT_EQ(Row(1, 1, 3), "top");
  c.PutText("!");  // column 80 of row 25
  EXPECT_EQ(Row(1, 1, 3), "   ");
  EXPECT_EQ(Row(24, 79, 80), "c!");
  EXPECT_EQ(Cursor(), (std::pair{1, 25}));
}

TEST_F(TextConsole, ControlCharactersMoveTheCursor) {
  c.PutText("abc\rX\nY\bZ\a");
  EXPECT_EQ(Row(1, 1, 3), "Xbc");
  EXPECT_EQ(Row(2, 1, 3), " Z ");  // a line feed keeps the column
}

TEST_F(TextConsole, GetLineEditing) {
  struct Case {
    const char* name;
    std::vector<RawKey> keys;
    std::string text;
  };
  auto keys = [](const std::string& s) {
    std::vector<RawKey> k;
    for (char ch : s) k.push_back(RawKey{static_cast<uint8_t>(ch), 0});
    return k;
  };
  auto join = [](std::vector<RawKey> a, const std::vector<RawKey>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Case> cases = {
      {"plain", keys("abc\r"), "abc"},
      {"empty", keys("\r"), ""},
      {"backspace", keys("abc\bd\r"), "abd"},
      {"backspace on nothing", keys("\b\ba\r"), "a"},
      {"esc erases the line", keys("abc\x1bxy\r"), "xy"},
      {"blanks kept", keys(" a b \r"), " a b "},
      {"extended keys do not edit",
       join(keys("ab"), join({RawKey{0, 75}, RawKey{0, 72}}, keys("c\r"))), "abc"},
      {"other control keys ignored", keys("a\tb\x01\r"), "ab"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.ClearScreen();
    c.MoveCursor(5, 3);
    t.Keys(k.keys);
    EXPECT_EQ(c.GetLine(), k.text);
    EXPECT_EQ(Row(3, 5, 12), (k.text + std::string(8, ' ')).substr(0, 8));
    EXPECT_EQ(Cursor(), (std::pair{1, 4}));
  }
}

TEST_F(TextConsole, GetLineBackspaceReturnsOverAWrappedRow) {
  c.SetTextArea(1, 1, 4, 3);
  t.Keys({{'a', 0}, {'b', 0}, {'c', 0}, {'d', 0}, {'e', 0}, {8, 0}, {8, 0}, {'X', 0}, {13, 0}});
  EXPECT_EQ(c.GetLine(), "abcX");
  EXPECT_EQ(Row(1, 1, 4), "abcX");
  EXPECT_EQ(Row(2, 1, 4), "    ");
}

TEST_F(TextConsole, GetLineReadsThroughTheKeyboardAndItsClock) {
  t.device->QueueKeys({{'o', 0}, {'k', 0}, {13, 0}}, 250);
  EXPECT_EQ(c.GetLine(), "ok");
  EXPECT_EQ(t.device->NowMs(), 250);
  const auto& trace = t.device->TraceLines();
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(trace[trace.size() - 3], "250 key 111");
  EXPECT_EQ(trace.back(), "250 key 13");
}

TEST_F(TextConsole, InGraphicsModeTextIsPaintedInItsCells) {
  Graphics& g = t.game->graphics;
  g.EnterGraphics();
  g.SetFill(SolidPattern, 6);
  g.FillBar(0, 0, 639, 479);
  c.SetTextColour(15);
  c.SetBackground(0);
  c.MoveCursor(23, 18);
  t.Keys({{'4', 0}, {'2', 0}, {'7', 0}, {8, 0}, {13, 0}});
  EXPECT_EQ(c.GetLine(), "42");
  EXPECT_TRUE(CellShows(23, 18, '4', 15, 0));
  EXPECT_TRUE(CellShows(24, 18, '2', 15, 0));
  EXPECT_TRUE(CellShows(25, 18, ' ', 15, 0));  // the erased 7
  EXPECT_EQ(g.GetPixel(8 * 25, 16 * 17), 6);   // the page beyond is untouched

  c.SetTextColour(12);
  c.ClearScreen();
  EXPECT_EQ(g.GetPixel(0, 0), 0);
  EXPECT_EQ(g.GetPixel(639, 399), 0);
  EXPECT_EQ(g.GetPixel(639, 400), 6);  // below the 25 rows
  c.MoveCursor(35, 13);
  c.PutLine("Z A L V O R");
  EXPECT_TRUE(CellShows(35, 13, 'Z', 12, 0));
  EXPECT_TRUE(CellShows(37, 13, 'A', 12, 0));
}

}  // namespace
