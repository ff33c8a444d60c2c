// SPDX-License-Identifier: GPL-2.0-or-later
#include "front/text_windows.h"

#include <gtest/gtest.h>

#include "front_kit.h"

namespace {

// A screen where every cell differs, so that any cell not given back shows.
void FillPattern(Game& game) {
  // Characters run from 33 to 122 and are never a blank, so a cleared cell stands out. At column
  // 1, row 1 the character is 33 + 8 = 41 and the attribute 2.
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    for (int column = 1; column <= TextScreen::Columns; ++column) {
      TextCell& cell = game.screen.text.At(column, row);
      cell.character = static_cast<uint8_t>('!' + (row * 7 + column) % 90);
      cell.attribute = static_cast<uint8_t>((row + column) % 128);
    }
  }
}

struct TextWindows : ::testing::Test {
  TestGame t;
  // Refers into t, so t must stay declared first: members are initialised in this order.
  Game& game = *t.game;
  void SetUp() override { FillPattern(game); }
};

TEST_F(TextWindows, ClosingGivesBackEveryCellUnderTheWindowFrameAndShadow) {
  // The largest window allowed: its shadow reaches column 80 and row 25.
  const auto before = game.screen.text.cells;
  game.console.SetTextColour(14);
  game.console.SetBackground(1);
  // The coordinates are those of the inner area. The frame stands one cell outside it, from 1,1 to
  // 78,24, and the shadow falls two columns right and one row down, ending at 80,25.
  OpenTextWindow(*t.front, 2, 2, 77, 23);
  EXPECT_EQ(CharAt(game, 1, 1), 201);
  EXPECT_EQ(CharAt(game, 78, 1), 187);
  EXPECT_EQ(CharAt(game, 1, 24), 200);
  EXPECT_EQ(CharAt(game, 78, 24), 188);
  EXPECT_EQ(CharAt(game, 40, 1), 205);
  EXPECT_EQ(CharAt(game, 1, 12), 186);
  EXPECT_EQ(CharAt(game, 78, 12), 186);
  EXPECT_EQ(Attr(game, 1, 1), 0x1E);
  // Inner area cleared in the current background.
  EXPECT_EQ(CharAt(game, 2, 2), ' ');
  EXPECT_EQ(Attr(game, 77, 23) & 0x70, 0x10);
  // The shadow keeps the characters, dark grey on black; nothing scrolled.
  for (auto [column, row] : {std::pair{3, 25}, {79, 25}, {80, 25}, {79, 2}, {80, 24}}) {
    SCOPED_TRACE(testing::Message() << column << "," << row);
    EXPECT_EQ(CharAt(game, column, row), before[(row - 1) * 80 + column - 1].character);
    EXPECT_EQ(Attr(game, column, row), 0x08);
  }
  // The shadow is shifted from the frame, so these two cells just beyond its ends keep their
  // attributes. The saved cells count from 0: row 25, column 2 is 24 * 80 + 1.
  EXPECT_EQ(Attr(game, 2, 25), before[24 * 80 + 1].attribute);
  EXPECT_EQ(Attr(game, 79, 1), before[78].attribute);
  game.console.PutText("text inside the window");
  CloseTextWindow(*t.front);
  EXPECT_EQ(FirstDifference(game.screen.text.cells, before), -1);
  EXPECT_TRUE(t.front->windows.open.empty());
}

TEST_F(TextWindows, NestedWindowsCloseInReverseOrderAndOutputFollows) {
  const auto original = game.screen.text.cells;
  OpenTextWindow(*t.front, 10, 5, 40, 12);
  game.console.PutText("outer");
  const auto withOuter = game.screen.text.cells;
  // Overlaps the outer window and reaches past its right and lower edges, so closing it must give
  // back cells of that window and of the screen behind it.
  OpenTextWindow(*t.front, 20, 8, 60, 15);
  game.console.PutText("inner");
  EXPECT_EQ(TextRow(game, 8).substr(19, 5), "inner");

  CloseTextWindow(*t.front);
  EXPECT_EQ(FirstDifference(game.screen.text.cells, withOuter), -1);
  // Output goes to the outer window's inner area again.
  game.console.PutText("again");
  // Written over "outer": closing a window puts the cursor at the start of the area below, not
  // after its earlier text.
  EXPECT_EQ(TextRow(game, 5).substr(9, 5), "again");
  game.console.MoveCursor(50, 1);  // outside the outer area's 31 columns: ignored
  game.console.PutText("#");
  // The ignored move leaves the cursor after "again" in columns 10 to 14, so the mark falls in
  // column 15, which is index 14.
  EXPECT_EQ(TextRow(game, 5)[14], '#');

  CloseTextWindow(*t.front);
  EXPECT_EQ(FirstDifference(game.screen.text.cells, original), -1);
  // Output goes to the whole screen.
  game.console.MoveCursor(70, 20);
  game.console.PutText("@");
  EXPECT_EQ(CharAt(game, 70, 20), '@');

  CloseTextWindow(*t.front);  // none open: nothing happens
  EXPECT_EQ(CharAt(game, 70, 20), '@');
}

TEST_F(TextWindows, MessageBoxCentresTheMissingFileMessages) {
  struct Case {
    const char* text;
    int blanks;
  };
  for (const Case& c :
       {Case{"K tomuto prikazu je treba soubor KVOL2.DAT a ten nebzl nalezen", 4},
        Case{"K tomuto prikazu je treba soubor VANT02.TXT a ten nebzl nalezen", 3}}) {
    SCOPED_TRACE(c.text);
    // The box is still open when a case ends, so each case needs its own game.
    TestGame fresh;
    Game& g = *fresh.game;
    // No key: the box stays up when the keys run out.
    EXPECT_EQ(RunScreen([&] { ShowMessageBox(*fresh.front, c.text); }).kind,
              Outcome::Kind::KeysUsedUp);
    // The blanks match (70 - length) / 2 rounded down: 62 characters give 4, 63 give 3.
    const std::string expected = std::string(c.blanks, ' ') + c.text;
    EXPECT_EQ(TextRow(g, 20).substr(4, expected.size() + 1), expected + " ");
    EXPECT_EQ(TextRow(g, 21).substr(4, 50), "                      Stiskni libovolnou klavesu. ");
    EXPECT_EQ(CharAt(g, 4, 19), 201);
    EXPECT_EQ(CharAt(g, 76, 22), 188);
    EXPECT_EQ(Attr(g, 10, 20), 0x4F);
    EXPECT_EQ(Attr(g, 77, 23), 0x08);
    EXPECT_EQ(Attr(g, 78, 20), 0x08);
  }
}

TEST_F(TextWindows, MessageBoxTakesAWholeArrowKeyAndKeepsTheColours) {
  const auto before = game.screen.text.cells;
  game.console.SetTextColour(11);
  game.console.SetBackground(2);
  // An arrow arrives as two key reads. Were only the first taken, the second would turn up in
  // GetKey below instead of the 'x'.
  t.Keys({kRight, Ch('x')});
  ShowMessageBox(*t.front, "K tomuto prikazu je treba soubor KVOL2.DAT a ten nebzl nalezen");
  EXPECT_EQ(FirstDifference(game.screen.text.cells, before), -1);
  EXPECT_EQ(game.console.TextColour(), 11);
  EXPECT_EQ(game.console.Background(), 2);
  EXPECT_EQ(game.console.GetKey(), 'x');  // nothing of the arrow is left over
}

TEST_F(TextWindows, ReadKeyCodeFoldsExtendedKeys) {
  t.Keys({Ch('a'), kUp, kEnter, Ext(';')});
  EXPECT_EQ(ReadKeyCode(game), 'a');
  // Adding 256 to an extended key's code keeps it apart from plain characters: Ext(';') gives 256
  // + 59, while a typed ';' would be 59.
  EXPECT_EQ(ReadKeyCode(game), 256 + 72);
  EXPECT_EQ(ReadKeyCode(game), 13);
  EXPECT_EQ(ReadKeyCode(game), 256 + 59);
}

}  // namespace
