// SPDX-License-Identifier: GPL-2.0-or-later
// Every row of the tile table is known to each tool that reads a board: the
// level checker's reach search, the cell painter and the headless dump. A tile
// added as docs/DEVELOPING.md says passes here with no change to this file;
// one that a tool does not know fails, and the search refuses a value that
// has no row, naming it.
#include <gtest/gtest.h>

#include <string>

#include "app/dump_writer.h"
#include "board_kit.h"
#include "play/game_view.h"
#include "test_kit.h"
#include "tools/levelkit/reach.h"
#include "world/tiles.h"

namespace {

// A small open level: the player at (2, 2), the tile east of him, the airport beyond.
LoadedLevel LevelWith(TileCode tile) {
  LoadedLevel level;
  level.level = 1;
  for (int x = 0; x < Board::Columns; ++x) {
    for (int y = 0; y < Board::Rows; ++y) {
      const bool frame = x == 0 || y == 0 || x == Board::Columns - 1 || y == Board::Rows - 1;
      level.board.Set(x, y, frame ? Tile::Armour : Tile::Empty);
    }
  }
  level.board.Set(3, 2, tile);
  level.board.Set(6, 2, Tile::Airport);
  level.state.playerX = 2;
  level.state.playerY = 2;
  return level;
}

}  // namespace

TEST(EveryTile, IsKnownToTheReachSearchWithAndWithoutEachMechanic) {
  for (const TileInfo& t : AllTiles()) {
    SCOPED_TRACE(std::string(t.name));
    const LoadedLevel level = LevelWith(t.value);
    EXPECT_NO_THROW(ReachOf(level, std::nullopt));
    EXPECT_NO_THROW(CanWin(level, std::nullopt));
    for (const MechanicInfo& m : AllMechanics()) {
      EXPECT_NO_THROW(CanWin(level, m.mechanic)) << m.word;
    }
  }
}

TEST(EveryTile, HasADumpCharacterAndALookTheCellPainterDraws) {
  TestGame t;
  Game& g = *t.game;
  g.graphics.EnterGraphics();
  g.state.level = 1;
  for (const TileInfo& tile : AllTiles()) {
    SCOPED_TRACE(std::string(tile.name));
    EXPECT_NE(DumpCharForTile(tile.value), '?');
    const Sprite* look = CellSprite(g.state, tile.value);
    EXPECT_EQ(look != nullptr, tile.sprite != SpriteId::None);
    if (look == nullptr) continue;
    g.board.Set(5, 5, tile.value);
    DrawCell(g, 5, 5);
    EXPECT_EQ(SpriteMismatch(g.graphics, 50, 50, *look), "");
  }
}

TEST(ReachSearch, RefusesACellValueWithNoRowNamingIt) {
  for (const TileCode unknown : {kTileCount, TileCode{3}, TileCode{-1}}) {
    const LoadedLevel level = LevelWith(unknown);
    try {
      ReachOf(level, std::nullopt);
      ADD_FAILURE() << "the search took " << unknown;
    } catch (const UnknownTile& e) {
      EXPECT_EQ(e.Value(), unknown);
      EXPECT_NE(std::string(e.what()).find("tile " + std::to_string(unknown) + " (at 3, 2)"),
                std::string::npos)
          << e.what();
    }
  }
}
