// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "tools/editor/edit_history.h"
#include "tools/editor/edit_tools.h"

namespace {

// Exercises the drawing tools on single levels and the undo history on a whole set of them. The
// tool tests start from EmptyLevel(), which has 'P' round its edge and the player's start '4' at
// (2, 2), and read cells back with At. The history tests edit through what Begin() hands out and
// close the action with Commit(). Undo and Redo then step between committed states, which are
// compared through Set().
LevelSet TwoLevels() { return {{EmptyLevel(), EmptyLevel()}}; }

TEST(EditTools, FloodFillStopsAtOtherCharacters) {
  EditLevel level = EmptyLevel();
  FillRect(level, 10, 0, 10, 47, 'P');  // a wall splits the field
  FloodFill(level, 5, 5, '5');
  // The wall fills column 10 over all rows, so the fill has no gap to leak through; columns 9 and
  // 11 are its two sides.
  EXPECT_EQ(level.At(9, 20), '5');
  EXPECT_EQ(level.At(11, 20), ' ');
  EXPECT_EQ(level.At(0, 20), 'P');
  EXPECT_EQ(level.At(2, 2), '4');  // the start is not the field's character
}

TEST(EditTools, RectanglesAreClippedAndTakeEitherCorner) {
  EditLevel a = EmptyLevel();
  EditLevel b = EmptyLevel();
  // Reaches past the last cell (63, 47), while the other call names its corners in reverse; both
  // must leave columns 60..63 and rows 40..47.
  FillRect(a, 60, 40, 70, 50, 'S');
  FillRect(b, 63, 47, 60, 40, 'S');
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.At(63, 47), 'S');
}

TEST(EditTools, ThePlayersStartMovesRatherThanDoubles) {
  EditLevel level = EmptyLevel();
  Paint(level, 30, 30, '4');
  int starts = 0;
  // Counting over the whole map finds a second start anywhere, not just in the two cells checked
  // below.
  for (const auto& row : level.rows)
    starts += static_cast<int>(std::count(row.begin(), row.end(), '4'));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(level.At(30, 30), '4');
  EXPECT_EQ(level.At(2, 2), ' ');
}

TEST(EditTools, ThePaletteHoldsEveryTileWithACharacter) {
  const auto palette = Palette();
  for (const TileInfo& tile : AllTiles()) {
    // A tile without a map character cannot be drawn into a level, so the palette need not offer
    // it.
    if (tile.levelChar == '\0') continue;
    EXPECT_TRUE(std::any_of(palette.begin(), palette.end(), [&](const PaletteEntry& e) {
      return e.mapChar == tile.levelChar;
    })) << tile.name;
  }
}

// Each step does something to the history and says what the set must then be.
TEST(EditHistory, UndoAndRedoGoByWholeActions) {
  EditHistory history(TwoLevels());
  const LevelSet start = history.Set();

  // A drag: three cells in one open action, one undo takes all three back.
  for (int x = 5; x < 8; ++x) Paint(history.Begin().levels[0], x, 5, 'P');
  history.Commit();
  const LevelSet dragged = history.Set();

  history.Begin().levels.push_back(EmptyLevel());  // a third level
  history.Commit();
  const LevelSet added = history.Set();

  // Were this recorded, the first undo below would give back the same three levels instead of the
  // dragged set.
  history.Begin();
  history.Commit();  // an action that changed nothing is no action

  struct Step {
    const char* what;
    bool (EditHistory::*op)();
    bool done;
    const LevelSet* expected;
  } steps[] = {
      {"undo the level added", &EditHistory::Undo, true, &dragged},
      {"undo the drag", &EditHistory::Undo, true, &start},
      {"nothing left to undo", &EditHistory::Undo, false, &start},
      {"redo the drag", &EditHistory::Redo, true, &dragged},
      {"redo the level added", &EditHistory::Redo, true, &added},
      {"nothing left to redo", &EditHistory::Redo, false, &added},
  };
  for (const auto& step : steps) {
    EXPECT_EQ((history.*step.op)(), step.done) << step.what;
    EXPECT_TRUE(history.Set() == *step.expected) << step.what;
  }
}

TEST(EditHistory, ANewActionDropsWhatWasUndone) {
  EditHistory history(TwoLevels());
  Paint(history.Begin().levels[1], 3, 3, 'S');
  history.Commit();
  history.Undo();
  // Painting another cell than before shows that the undone 'S' at (3, 3) does not come back with
  // the new action.
  Paint(history.Begin().levels[1], 4, 4, 'S');
  history.Commit();
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Set().levels[1].At(3, 3), ' ');
  EXPECT_EQ(history.Set().levels[1].At(4, 4), 'S');
}

}  // namespace
