// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "board_kit.h"
#include "play/explosion.h"
#include "play/game_tick.h"
#include "play/life_loss.h"
#include "test_kit.h"
#include "trace_kit.h"
#include "view/png.h"

namespace {

// Keeps a copy of the picture each time the program shows one.
class Level50Device : public HeadlessDevice {
 public:
  using HeadlessDevice::HeadlessDevice;
  // The surface is copied, because the program goes on drawing on its own one and the Satan is
  // covered again before the call returns.
  void Show(const Screen& screen) override { shots.push_back(screen.surface); }
  std::vector<Surface> shots;
};

struct HellGame {
  HellGame() : device(TracingOptions(1234)), game(device, folder.Path()) {
    game.graphics.EnterGraphics();
    game.settings.sound = 0;
    game.state.level = 50;
    game.state.lives = 2;
    // Row 60 is below the board's last row, 48, so no blast in these tests reaches the player.
    game.state.playerX = game.state.playerY = 60;
    game.state.samuraiX = game.state.samuraiY = 1000;
  }
  // The order of the members matters: the game is built from the device and the folder's path, so
  // both must exist before it and outlive it.
  TempFolder folder;
  Level50Device device;
  Game game;
};

// The cells the preparation writes, as the level's designer listed them.
std::map<std::pair<int, int>, TileCode> HellCells() {
  // Later entries replace earlier ones for the same cell, so the order of the calls is part of the
  // list. The wall run in column 36, for example, gets its two deadly squares at rows 23 and 26
  // afterwards, and the grass at (3, 37) replaces a deadly square.
  std::map<std::pair<int, int>, TileCode> m;
  const TileCode D = Tile::DeadlySquare;
  // Fills a rectangle with both corners included; run(1, 34, 25, 34, D) writes 25 cells of one
  // row.
  auto run = [&](int x1, int y1, int x2, int y2, TileCode t) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) m[{x, y}] = t;
    }
  };
  auto cells = [&](std::initializer_list<std::pair<int, int>> list, TileCode t) {
    for (auto c : list) m[c] = t;
  };
  run(36, 16, 36, 32, Tile::Wall);
  cells({{36, 23}, {36, 26}}, D);
  run(1, 34, 25, 34, D);
  run(1, 42, 27, 42, D);
  run(1, 34, 1, 42, D);
  run(3, 34, 3, 42, D);
  cells({{3, 37}}, Tile::Grass);
  run(6, 34, 6, 40, D);
  run(5, 40, 10, 40, D);
  cells({{5, 36}, {5, 38}, {8, 36}, {8, 38}, {10, 35}, {10, 39}}, D);
  run(8, 37, 12, 37, D);
  run(12, 36, 12, 41, D);
  cells({{13, 36}, {13, 38}, {14, 38}, {14, 40}, {15, 36}, {15, 40}}, D);
  run(16, 35, 16, 40, D);
  cells({{17, 38}, {18, 36}, {18, 40}}, D);
  run(20, 37, 23, 37, D);
  cells({{21, 35}, {21, 39}, {23, 38}}, D);
  run(25, 36, 25, 40, D);
  run(21, 40, 25, 40, D);
  run(27, 39, 27, 41, D);
  cells({{48, 6}, {54, 14}, {57, 1}, {58, 1}}, Tile::Grass);
  return m;
}

TEST(Level50, PreparationWritesEveryListedCellAndNoOther) {
  HellGame h;
  for (int y = 0; y < Board::Rows; ++y) {
    // Diamonds are not among the tiles the preparation writes, so any cell it touches beyond the
    // list shows up.
    for (int x = 0; x < Board::Columns; ++x) h.game.board.Set(x, y, Tile::Diamond);
  }
  const Surface before = h.game.screen.surface;
  PrepareLevel50(h.game);
  const auto expected = HellCells();
  for (int y = 0; y < Board::Rows; ++y) {
    for (int x = 0; x < Board::Columns; ++x) {
      const auto it = expected.find({x, y});
      EXPECT_EQ(h.game.board.Get(x, y), it == expected.end() ? Tile::Diamond : it->second)
          << x << "," << y;
    }
  }
  // These are pixels, not cells: the point lies inside the area of x 280 to 359 and y 160 to 329
  // that is checked next.
  EXPECT_EQ(h.game.state.satanX, 320);
  EXPECT_EQ(h.game.state.satanY, 179);
  // The hell pattern in white on black over the area, and nothing redrawn.
  const Surface& now = h.game.screen.surface;
  std::set<int> colours;
  for (int y = 160; y <= 329; ++y) {
    for (int x = 280; x <= 359; ++x) colours.insert(now.At(x, y));
  }
  // Equality demands both colours and no third one.
  EXPECT_EQ(colours, (std::set<int>{0, 15}));
  // The pixel columns directly left and right of the area must be as they were.
  EXPECT_EQ(now.At(279, 200), before.At(279, 200));
  EXPECT_EQ(now.At(360, 200), before.At(360, 200));
  // This strip covers columns 1 to 27 and rows 34 to 42, where most of the deadly squares were
  // just written. The board has changed there but the picture must not have. ASSERT stops at the
  // first wrong pixel, which avoids thousands of messages.
  for (int y = 340; y < 430; ++y) {
    for (int x = 10; x < 280; ++x) ASSERT_EQ(now.At(x, y), before.At(x, y)) << "cells undrawn";
  }
}

TEST(Level50, ApparitionShowsTheSatanWithItsDroneEvenWithSoundOff) {
  HellGame h;
  PrepareLevel50(h.game);
  const Surface hidden = h.game.screen.surface;
  const int64_t start = h.device.NowMs();
  // Called twice to show that an apparition leaves everything ready for the next one.
  SatanApparition(h.game);
  SatanApparition(h.game);
  EXPECT_EQ(h.device.NowMs() - start, 800) << "400 ms each time";
  EXPECT_EQ(CountEvents(h.device, "tone 40"), 2) << "heard with sound off";
  EXPECT_EQ(h.device.SoundingHz(), 0) << "silent again afterwards";
  EXPECT_EQ(h.game.graphics.messageShown,
            "U vsech svatejch! Co to k sakru je? Snad ne ten Satan...");
  ASSERT_FALSE(h.device.shots.empty());
  // Refers into the vector of shots, so it is good only until another picture is shown and the
  // vector grows.
  const Surface& shown = h.device.shots.back();
  // Leaves the picture in the temporary folder for a person to look at; nothing below reads it
  // back.
  WritePng(::testing::TempDir() + "satan.png", shown.pixels.data(), Surface::Width,
           Surface::Height);
  // Spot checks of the figure at its origin (320, 179).
  struct Spot {
    int dx, dy, colour;
    const char* what;
  };
  // Offsets are in pixels from the origin, so the left eye at (-3, -3) is read at (317, 176). The
  // spots with colour 0 check the gaps around the figure, as between the legs.
  const Spot spots[] = {{0, 0, 12, "head"},
                        {-3, -3, 14, "left eye"},
                        {3, -3, 14, "right eye"},
                        {0, 4, 4, "mouth"},
                        {0, 11, 4, "chin"},
                        {0, 60, 12, "body"},
                        {0, 84, 6, "belt"},
                        {0, 100, 0, "between the legs"},
                        {-13, 120, 1, "left leg"},
                        {-18, 141, 4, "shin"},
                        {-14, 146, 7, "hoof"},
                        {-30, 60, 12, "arm"},
                        {-30, 90, 12, "claw"},
                        {-40, 60, 0, "beside the arm"},
                        {0, -25, 0, "above the horns"}};
  for (const Spot& s : spots) {
    EXPECT_EQ(shown.At(320 + s.dx, 179 + s.dy), s.colour) << s.what;
  }
  // Afterwards the pattern covers the area again.
  for (int y = 160; y <= 329; ++y) {
    for (int x = 280; x <= 359; ++x) {
      ASSERT_EQ(h.game.screen.surface.At(x, y), hidden.At(x, y)) << x << "," << y;
    }
  }
}

TEST(Level50, SatanOutsideItsAreaStaysInsideIt) {
  HellGame h;
  PrepareLevel50(h.game);
  SatanApparition(h.game);
  const Surface& shown = h.device.shots.back();
  int outside = 0;
  // The top and bottom ten pixel rows are left out, since the message line and the countdown's
  // field are drawn there.
  for (int y = 10; y < 470; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool inArea = x >= 280 && x <= 359 && y >= 160 && y <= 329;
      if (!inArea && shown.At(x, y) != 0) ++outside;
    }
  }
  EXPECT_EQ(outside, 0) << "the figure fits the black area";
}

TEST(Level50, BlastAtTheCornerEndsTheSatan) {
  HellGame h;
  GameState& s = h.game.state;
  PrepareLevel50(h.game);
  // Far outside the blast of 26 to 28 by 14 to 16, so the samurai's death below comes from the
  // Satan's end and not from being hit.
  s.samuraiX = 40;
  s.samuraiY = 40;
  s.samuraiAlive = 1;
  // The blast's lower right cell is then (28, 16), the corner of the Satan's area.
  s.bombX = 27;
  s.bombY = 15;
  ASSERT_TRUE(SatanAlive(h.game));
  Explode(h.game);
  std::set<TileCode> kinds;
  for (int x = 28; x <= 36; ++x) {
    for (int y = 16; y <= 33; ++y) {
      // This cell holds the mark of the defeat, so it is left out of the random filling. The other
      // 161 cells of the 9 by 18 block are checked.
      if (x == 28 && y == 16) continue;
      const TileCode t = h.game.board.Get(x, y);
      kinds.insert(t);
      EXPECT_TRUE(t == Tile::BlackHole || t == Tile::Death || t == Tile::DeadlySquare)
          << x << "," << y << " holds " << t;
    }
  }
  EXPECT_EQ(kinds.size(), 3u) << "all three kinds at random";
  EXPECT_EQ(h.game.board.Get(28, 16), Tile::SatanDefeated);
  EXPECT_FALSE(SatanAlive(h.game));
  EXPECT_EQ(s.samuraiAlive, 0) << "the samurai dies wherever it is";
  EXPECT_EQ(s.samuraiX, 1000);
  EXPECT_EQ(h.game.board.Get(52, 15), Tile::PassageDown);
  EXPECT_EQ(h.game.board.Get(25, 30), Tile::PassageUpDown);
  EXPECT_EQ(s.lives, 2);
  // The hell pattern is gone from the area: the cells are drawn there now.
  const Surface& px = h.game.screen.surface;
  std::set<int> colours;
  for (int y = 160; y <= 329; ++y) {
    for (int x = 280; x <= 359; ++x) colours.insert(px.At(x, y));
  }
  // Drawn cells bring in colours besides the pattern's black and white.
  EXPECT_NE(colours, (std::set<int>{0, 15}));
}

TEST(Level50, SameBlastElsewhereIsOrdinary) {
  struct Case {
    int level, x, y;
  };
  // One row too low, one column too far left, and the right cell on another level. The blast at
  // (27, 16) still covers the corner (28, 16), so reaching the corner is not enough: the bomb must
  // lie exactly at (27, 15).
  for (const Case& c : {Case{50, 27, 16}, Case{50, 26, 15}, Case{49, 27, 15}}) {
    HellGame h;
    h.game.state.level = static_cast<int16_t>(c.level);
    // Prepared on level 49 as well, so that this case differs from the real one by the level
    // number alone.
    PrepareLevel50(h.game);
    h.game.state.samuraiX = 40;
    h.game.state.samuraiY = 40;
    h.game.state.samuraiAlive = 1;
    h.game.state.bombX = static_cast<int16_t>(c.x);
    h.game.state.bombY = static_cast<int16_t>(c.y);
    Explode(h.game);
    EXPECT_TRUE(SatanAlive(h.game)) << c.level << " " << c.x << "," << c.y;
    EXPECT_EQ(h.game.state.samuraiAlive, 1);
    // Neither cell is written by the preparation, so anything but Empty would mean that the
    // passages or the random filling had come.
    EXPECT_EQ(h.game.board.Get(52, 15), Tile::Empty);
    EXPECT_EQ(h.game.board.Get(30, 20), Tile::Empty);
  }
}

}  // namespace

namespace {

// Level 50 on a walled test board, played through the game tick: the player
// stands on a trigger, the bomb at (27, 15) blows the Satan up, the airport
// then lets him go.
struct HellTicks : ::testing::Test {
  TestGame t{TracingOptions(1234)};
  Game& g = *t.game;
  GameState& s = g.state;

  void SetUp() override {
    g.graphics.EnterGraphics();
    g.settings.sound = 0;
    // The departure from level 50 is flown even with this setting off.
    g.settings.flights = 0;
    for (int x = 0; x < 64; ++x) {
      g.board.Set(x, 1, Tile::Wall);
      g.board.Set(x, 46, Tile::Wall);
    }
    for (int y = 1; y < 47; ++y) {
      g.board.Set(0, y, Tile::Wall);
      g.board.Set(63, y, Tile::Wall);
    }
    g.board.Set(45, 10, Tile::SatanTrigger);
    g.board.Set(47, 10, Tile::Airport);
    s.level = 50;
    s.lives = 2;
    s.tickDelay = 50;
    // No diamonds are needed, so only the living Satan can keep the airport from working.
    s.diamondsNeeded = 0;
    s.samuraiAlive = 0;
    s.samuraiX = s.samuraiY = 1000;
    // Must follow the walls: the preparation puts grass at (57, 1) and (58, 1), which the wall
    // along row 1 would overwrite.
    PrepareLevel50(g);
    Stand(45, 10);
    // With no keys queued, the player changes place only through Stand.
    t.device->QueueKeys({}, 1000000);
    t.device->ClearTrace();
  }
  // Sets the previous and fallback positions too, so that the next tick sees a player at rest and
  // has no older cell to put him back on.
  void Stand(int x, int y) {
    s.playerX = s.prevX = s.backX = static_cast<int16_t>(x);
    s.playerY = s.prevY = s.backY = static_cast<int16_t>(y);
  }
};

TEST_F(HellTicks, TriggerCallsTheSatanEveryTickUntilTheFinale) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(GameTick(g), TickResult::Continue);
  EXPECT_EQ(CountEvents(*t.device, "tone 40"), 3) << "once a tick, sound off or not";
  // Each tick lasts at least the apparition's 400 ms plus the tick delay of 50, so three take 1350
  // ms or more.
  EXPECT_GE(t.device->NowMs(), 3 * (400 + 50));

  // The airport does nothing while the Satan lives.
  Stand(47, 10);
  EXPECT_EQ(GameTick(g), TickResult::Continue);

  // A bomb going off at (27, 15) ends the Satan.
  s.bombTicking = 1;
  // One step is left on the fuse, so the bomb goes off within the single tick below.
  s.bombCountdown = 1;
  s.bombX = 27;
  s.bombY = 15;
  // Back on the trigger, where he stays for the tick after the blast, to show that it has lost its
  // effect.
  Stand(45, 10);
  GameTick(g);
  EXPECT_EQ(g.board.Get(28, 16), Tile::SatanDefeated);
  EXPECT_EQ(g.board.Get(52, 15), Tile::PassageDown);
  EXPECT_EQ(g.board.Get(25, 30), Tile::PassageUpDown);
  t.device->ClearTrace();  // the fuse's sweep passes 40 Hz too
  GameTick(g);
  EXPECT_EQ(CountEvents(*t.device, "tone 40"), 0) << "the trigger calls up nothing any more";

  Stand(47, 10);
  // The same cell and diamonds gave Continue before the blast, so the Satan's defeat is what makes
  // the difference.
  EXPECT_EQ(GameTick(g), TickResult::ToLevelSetUp) << "the helicopter takes him away";
  EXPECT_EQ(s.lives, 2);
}

}  // namespace
