// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/explosion.h"

#include <gtest/gtest.h>

#include <tuple>

#include "board_kit.h"
#include "play/move_rules.h"
#include "test_kit.h"
#include "trace_kit.h"

namespace {

// A game on level 4 with sound off, the player and samurai far from the blast.
struct BlastGame {
  // Starts with two lives, so one loss leaves 1 and two leave 0, and both can be told apart. Each
  // case builds its own game because a blast changes lives, level and positions.
  BlastGame() : t(TracingOptions(1234)) {
    t.game->settings.sound = 0;
    GameState& s = t.game->state;
    s.level = 4;
    s.lives = 2;
    s.playerX = s.playerY = 40;
    // 1000 is off the board, and it is also where a killed samurai is put.
    s.samuraiX = s.samuraiY = 1000;
  }
  // Calls the blast directly, without a countdown, with the bomb's cell as its centre.
  void BlastAt(int x, int y) {
    t.game->state.bombX = static_cast<int16_t>(x);
    t.game->state.bombY = static_cast<int16_t>(y);
    Explode(*t.game);
  }
  TestGame t;
};

TEST(Explosion, EachTileKindIsDestroyedOrKept) {
  // Every tile the table marks destructible turns into Empty; every other one stays.
  std::vector<TileCode> all;
  // Taking the codes from the table means that a tile added there is tested without a change here.
  for (const TileInfo& info : AllTiles()) all.push_back(info.value);
  for (TileCode tile : all) {
    BlastGame g;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) g.t.game->board.Set(20 + dx, 20 + dy, tile);
    }
    // The square covers columns 19 to 21, so column 22 is the first one out of reach.
    g.t.game->board.Set(22, 20, tile);  // outside the square
    g.BlastAt(20, 20);
    // The pointer is used unchecked, which holds because each code came from AllTiles.
    const bool gone = FindTile(tile)->Is(Kind::Destructible);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        EXPECT_EQ(g.t.game->board.Get(20 + dx, 20 + dy), gone ? Tile::Empty : tile)
            << "tile " << tile << " at " << dx << "," << dy;
      }
    }
    EXPECT_EQ(g.t.game->board.Get(22, 20), tile) << "two cells away stays, tile " << tile;
  }
}

TEST(Explosion, NoChainReaction) {
  BlastGame g;
  // The sketch puts charges at (9, 9), (10, 10) and (12, 10) and a detonator at (9, 11). The blast
  // covers 9 to 11 both ways, so only the charge at (12, 10) is outside. Had the detonator fired,
  // that charge would be gone too.
  Sketch(*g.t.game, 9, 9, {"Z  ", " Z Z", "T  "});
  g.BlastAt(10, 10);
  EXPECT_EQ(g.t.game->board.Get(9, 9), Tile::Empty) << "a charge in the square is removed";
  EXPECT_EQ(g.t.game->board.Get(9, 11), Tile::Empty) << "so is a detonator";
  EXPECT_EQ(g.t.game->board.Get(12, 10), Tile::DynamiteCharge) << "and nothing else goes off";
}

TEST(Explosion, CellsOffTheBoardStayUntouched) {
  // Three corners and one point on the left edge, so that part of the square falls outside in each
  // case.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{65, 48}, std::pair{0, 30}, std::pair{65, 0}}) {
    BlastGame g;
    Board& b = g.t.game->board;
    for (int yy = 0; yy < Board::Rows; ++yy) {
      // Walls everywhere make each cleared cell countable, including one cleared in a wrong place,
      // such as the far end of a neighbouring row.
      for (int xx = 0; xx < Board::Columns; ++xx) b.Set(xx, yy, Tile::Wall);
    }
    g.BlastAt(x, y);
    int cleared = 0;
    for (int yy = 0; yy < Board::Rows; ++yy) {
      for (int xx = 0; xx < Board::Columns; ++xx) cleared += b.Get(xx, yy) == Tile::Empty;
    }
    // At a corner 2 by 2 cells of the square are on the board, which makes 4. At (0, 30) only the
    // column to the left is lost, which leaves 2 by 3, or 6.
    EXPECT_EQ(cleared, (x == 0 && y == 30) ? 6 : 4) << x << "," << y;
    EXPECT_EQ(b.Get(x, y), Tile::Empty);
  }
}

TEST(Explosion, PlayerWithinOneCellDiesUnlessImmortal) {
  struct Case {
    int dx, dy, immortal, level;
    bool dies;
  };
  // dx and dy are the player's distance from the bomb at (20, 20). Diagonal neighbours die as
  // well, and two cells away is enough to live.
  const Case cases[] = {
      {0, 0, 0, 4, true},  {1, 1, 0, 4, true},   {-1, 0, 0, 4, true}, {0, -1, 0, 4, true},
      {-1, 1, 0, 4, true}, {2, 0, 0, 4, false},  {0, 2, 0, 4, false}, {2, 2, 0, 4, false},
      {1, 0, 1, 4, false}, {1, 0, 1, 50, false},  // immortality holds against a blast in hell
  };
  for (const Case& c : cases) {
    BlastGame g;
    GameState& s = g.t.game->state;
    s.level = static_cast<int16_t>(c.level);
    s.immortal = c.immortal;
    s.playerX = static_cast<int16_t>(20 + c.dx);
    s.playerY = static_cast<int16_t>(20 + c.dy);
    g.BlastAt(20, 20);
    const std::string where = std::to_string(c.dx) + "," + std::to_string(c.dy) + " immortal " +
                              std::to_string(c.immortal);
    // A death takes one of the two lives, asks for the level to be restarted and moves the player
    // to (100, 100), off the board. A survivor keeps his place, for example (22, 20) for dx 2.
    EXPECT_EQ(s.lives, c.dies ? 1 : 2) << where;
    EXPECT_EQ(s.restartLevel, c.dies ? 1 : 0) << where;
    EXPECT_EQ(s.playerX, c.dies ? 100 : 20 + c.dx) << where;
    EXPECT_EQ(s.playerY, c.dies ? 100 : 20 + c.dy) << where;
    // Compared with c.dies, so the remark must also be absent when the player survives.
    EXPECT_EQ(Contains(Remarks(*g.t.device),
                       "Do prcic! Nedostal jsem se vcas od bomby a bouchnul jsem! Je po me!"),
              c.dies)
        << where;
  }
}

TEST(Explosion, SamuraiWithinOneCellDies) {
  for (auto [dx, dy, dies] :
       {std::tuple{0, 0, true}, std::tuple{1, -1, true}, std::tuple{-1, 1, true},
        std::tuple{2, 0, false}, std::tuple{0, -2, false}}) {
    BlastGame g;
    GameState& s = g.t.game->state;
    // The player stays at (40, 40), so only the samurai can be hit here.
    s.samuraiX = static_cast<int16_t>(20 + dx);
    s.samuraiY = static_cast<int16_t>(20 + dy);
    s.samuraiAlive = 1;
    g.BlastAt(20, 20);
    EXPECT_EQ(s.samuraiAlive, dies ? 0 : 1) << dx << "," << dy;
    // A dead samurai is moved to 1000 besides being marked dead; a living one is not moved.
    EXPECT_EQ(s.samuraiX, dies ? 1000 : 20 + dx) << dx << "," << dy;
    EXPECT_EQ(Contains(Remarks(*g.t.device), "Spica! Strazce zhebnul! Uz nebude opruzovat!"), dies);
  }
}

TEST(Explosion, WardAndPlayerInOneBlastTakeTwoLivesAndRestartTheSameLevel) {
  BlastGame g;
  GameState& s = g.t.game->state;
  // Both wards and the player at (20, 19) are inside the square of 19 to 21. Counting each ward
  // would take three lives, but only two are lost.
  g.t.game->board.Set(21, 21, Tile::Ward);
  g.t.game->board.Set(19, 19, Tile::Ward);
  s.playerX = 20;
  s.playerY = 19;
  g.BlastAt(20, 20);
  EXPECT_EQ(s.lives, 0) << "two losses: the ward (once, however many) and the player";
  // If each of the two losses lowered the level, it would be 2 here.
  EXPECT_EQ(s.level, 3) << "lowered once: level 4 starts again";
  EXPECT_EQ(s.restartLevel, 1);
  // No lives are left, yet the blast itself does not end the run.
  EXPECT_EQ(s.runOver, 0);
  EXPECT_EQ(g.t.game->board.Get(21, 21), Tile::Empty);
  EXPECT_TRUE(Contains(Remarks(*g.t.device), "Do riti! Bouchnul muj sverenec. Je po me!"));
}

TEST(Explosion, EndsTheCountdownAndWipesItsField) {
  for (int sound : {1, 0}) {
    BlastGame g;
    g.t.game->settings.sound = static_cast<int16_t>(sound);
    GameState& s = g.t.game->state;
    s.bombTicking = 1;
    s.bombs = 3;
    // Paints the countdown's field white first, so that the wipe shows as black pixels at its two
    // opposite corners.
    g.t.game->graphics.SetFill(SolidPattern, 15);
    g.t.game->graphics.FillBar(476, 470, 639, 479);
    const int64_t start = g.t.device->NowMs();
    g.BlastAt(20, 20);
    EXPECT_EQ(s.bombTicking, 0);
    EXPECT_EQ(s.bombs, 3) << "the blast returns no bomb";
    // The blast takes the same 100 ms with and without sound, so the setting does not change the
    // pace of the game.
    EXPECT_EQ(g.t.device->NowMs() - start, 100) << "sound " << sound;
    // The setting is 1 or 0, which is also the number of tones expected.
    EXPECT_EQ(CountEvents(*g.t.device, "tone 50"), sound);
    EXPECT_EQ(g.t.device->SoundingHz(), 0);
    const Surface& px = g.t.game->screen.surface;
    EXPECT_EQ(px.At(476, 470), 0);
    EXPECT_EQ(px.At(639, 479), 0);
  }
}

// The player steps right onto a detonator from (5, 5), in step mode.
struct DetonatorGame : BlastGame {
  // The previous and fallback positions start at (5, 5) together with the player, so being put
  // back off the detonator at (6, 5) means x is 5 again. The tests then call ResolveMove with the
  // key already in lastKey.
  DetonatorGame() {
    GameState& s = t.game->state;
    s.hasWheel = 0;
    s.playerX = s.prevX = s.backX = 5;
    s.playerY = s.prevY = s.backY = 5;
    t.game->board.Set(6, 5, Tile::Detonator);
    s.lastKey = Key::Right;
  }
};

TEST(Detonator, FiresChargesInRowOrderWithoutChain) {
  DetonatorGame g;
  // Charge A (11, 10) is met first in row order and removes charge B (10, 11)
  // before B is found: only A's wall (12, 9) goes, B's wall (9, 12) stays.
  Sketch(*g.t.game, 9, 9, {"   2", "  Z ", " Z  ", "2   "});
  // A's blast covers columns 10 to 12 and rows 9 to 11, which takes in B at (10, 11) and the wall
  // at (12, 9). B's would have covered 9 to 11 by 10 to 12 and so the wall at (9, 12), which tells
  // whether B fired. The player at (5, 5) is out of reach of both.
  ResolveMove(*g.t.game);
  const Board& b = g.t.game->board;
  EXPECT_EQ(b.Get(11, 10), Tile::Empty);
  EXPECT_EQ(b.Get(10, 11), Tile::Empty);
  EXPECT_EQ(b.Get(12, 9), Tile::Empty);
  EXPECT_EQ(b.Get(9, 12), Tile::Wall);
  EXPECT_EQ(g.t.game->state.playerX, 5) << "put back off the detonator";
}

TEST(Detonator, EndsATickingBombsCountdown) {
  DetonatorGame g;
  GameState& s = g.t.game->state;
  // The countdown still has 4 to go, so the bomb is not about to go off by itself in this move.
  s.bombTicking = 1;
  s.bombCountdown = 4;
  s.bombX = 30;
  s.bombY = 30;
  s.bombs = 0;
  // This blast reaches only 39 to 41 by 19 to 21, far from the bomb at (30, 30). The countdown
  // therefore ends without the bomb being hit.
  g.t.game->board.Set(40, 20, Tile::DynamiteCharge);
  ResolveMove(*g.t.game);
  EXPECT_EQ(s.bombTicking, 0) << "the laid bomb never goes off";
  EXPECT_EQ(s.bombs, 0) << "and is not given back";
  EXPECT_EQ(g.t.game->board.Get(40, 20), Tile::Empty);
}

}  // namespace
