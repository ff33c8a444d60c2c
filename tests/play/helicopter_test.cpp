// SPDX-License-Identifier: GPL-2.0-or-later
// The helicopter flights: the arrival down the player's column and the
// departure along his row, with their steps, tones, remarks and settings.
#include "play/helicopter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_kit.h"
#include "play/game_view.h"
#include "test_kit.h"
#include "trace_kit.h"
#include "view/sprites.h"

namespace {

struct Flight : ::testing::Test {
  TestGame t{TracingOptions()};
  // The references point into t, so t has to be declared, and thereby constructed, before them.
  Game& g = *t.game;
  GameState& s = g.state;

  void SetUp() override {
    // Each flight starts from a wall above the player's cell and a diamond below it in the same
    // column, so the tests can see the picture restored on both sides of the landing place.
    g.graphics.EnterGraphics();
    s.level = 3;
    s.playerX = s.startX = 20;
    s.playerY = s.startY = 30;
    s.diamondsNeeded = 12;
    g.board.Set(20, 30, Tile::PlayerStart);
    g.board.Set(20, 10, Tile::Wall);
    g.board.Set(20, 40, Tile::Diamond);
    // Comes last, so that the first event in the trace is the first one of the flight.
    t.device->ClearTrace();
  }
  std::vector<std::string> Events() const { return TraceEvents(*t.device); }
  int Count(const std::string& event) const { return CountEvents(*t.device, event); }
  int CountPrefix(const std::string& prefix) const {
    return CountEventsStartingWith(*t.device, prefix);
  }
  // The leading colons are needed: inside the class the plain name would find this member and not
  // the free function.
  bool CellShows(int x, int y, SpriteId id) const { return ::CellShows(g.graphics, x, y, id); }
  bool CellBlack(int x, int y) const { return ::CellBlack(g.graphics, x, y); }
};

// The 12 comes from diamondsNeeded in SetUp, so the two have to change together.
const char* kArrival = "message A je to! Letim vrtulnikem do akce, sezbyrat 12 diamantu a prezit.";

TEST_F(Flight, ArrivalFliesDownTheColumnAndSetsThePlayerDown) {
  HelicopterArrival(g);
  // The start tile is used up by the landing, and the player is drawn on an empty cell.
  EXPECT_EQ(g.board.Get(20, 30), Tile::Empty);
  EXPECT_TRUE(CellShows(20, 30, SpriteId::Player));
  // The column behind the helicopter shows its cells again.
  EXPECT_TRUE(CellShows(20, 10, SpriteId::Wall));
  EXPECT_TRUE(CellShows(20, 40, SpriteId::Diamond));
  EXPECT_TRUE(CellBlack(20, 20));
  EXPECT_TRUE(CellBlack(20, 47));
  // 49 rotor beats of 45 + 45 ms; the message twice, the landing's remark once.
  EXPECT_EQ(Count("tone 30"), 49 + 1);  // and once in the landing's whistle
  // Each of the 49 beats, one for each board row, waits twice: 45 ms with the tone and 45 ms
  // without.
  EXPECT_EQ(Count("wait 45"), 98);
  // The beats account for all of the 4410 ms, so the landing's whistle and remark add no time on
  // the device's clock.
  EXPECT_EQ(t.device->NowMs(), 49 * 90);
  EXPECT_EQ(Count(kArrival), 2);
  EXPECT_EQ(Count("message Tak do akce!"), 1);
  EXPECT_EQ(Count("tone 9999"), 1);
  EXPECT_EQ(Events().front(), kArrival);
  EXPECT_EQ(g.graphics.messageShown, "Tak do akce!");
}

TEST_F(Flight, ArrivalWithSoundOffTakesHalfAsLong) {
  g.settings.sound = 0;
  HelicopterArrival(g);
  EXPECT_EQ(CountPrefix("tone "), 0);
  // Without the tone a beat has only one wait left, so the flight takes 49 times 45, or 2205 ms.
  EXPECT_EQ(Count("wait 45"), 49);
  EXPECT_EQ(t.device->NowMs(), 49 * 45);
  EXPECT_EQ(g.board.Get(20, 30), Tile::Empty);
}

TEST_F(Flight, ArrivalWithRemarksOffShowsNoText) {
  g.settings.remarks = 0;
  HelicopterArrival(g);
  EXPECT_EQ(CountPrefix("message "), 0);
  // The settings change only what is seen and heard: the start cell is still cleared.
  EXPECT_EQ(g.board.Get(20, 30), Tile::Empty);
  EXPECT_TRUE(CellShows(20, 30, SpriteId::Player));
}

TEST_F(Flight, NoArrivalWithFlightsOff) {
  g.settings.flights = 0;
  // A full copy of the picture, since with flights off not a single pixel may change.
  const Surface before = g.screen.surface;
  HelicopterArrival(g);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(g.board.Get(20, 30), Tile::PlayerStart);
  EXPECT_TRUE(before.pixels == g.screen.surface.pixels);
}

TEST_F(Flight, ArrivalCoversTheMessageLineAndShowsTheMessageAgain) {
  // Cells are ten pixels wide, so the helicopter in column 20 passes over x 200 to 209 of the
  // strip. Those are the pixels checked for the strip's colour.
  HelicopterArrival(g);
  // The strip is whole again after the helicopter passed row 0.
  for (int x = 200; x < 210; ++x) EXPECT_EQ(g.graphics.GetPixel(x, 0), 3) << x;
}

TEST_F(Flight, DepartureFliesAlongTheRowIn65Steps) {
  g.board.Set(20, 30, Tile::Airport);
  g.board.Set(5, 30, Tile::Stone);
  // Draws the player over the airport at cell (20, 30) by hand, so that the flight has a figure to
  // wipe.
  DrawSprite(g, 200, 300, SpriteId::Player);
  HelicopterDeparture(g);
  EXPECT_EQ(Count("tone 30"), 65);
  // As on arrival, two waits a step: 65 steps make 130 waits and 5850 ms.
  EXPECT_EQ(Count("wait 45"), 130);
  EXPECT_EQ(t.device->NowMs(), 65 * 90);
  EXPECT_EQ(
      Events().front(),
      "message Slava! Sebral vsechny diamanty a jsem na letisti. Za chvili je tady vrtulnik.");
  // The player's figure is wiped; the row shows its cells.
  EXPECT_TRUE(CellShows(20, 30, SpriteId::Airport));
  EXPECT_TRUE(CellShows(5, 30, SpriteId::Stone));
  EXPECT_TRUE(CellBlack(63, 30));
  // The flight is only a picture; it does not move the player in the state.
  EXPECT_EQ(s.playerX, 20);
}

TEST_F(Flight, DepartureWithSoundOffTakes45MsAStep) {
  g.settings.sound = 0;
  HelicopterDeparture(g);
  EXPECT_EQ(CountPrefix("tone "), 0);
  EXPECT_EQ(Count("wait 45"), 65);
  // The silence is still sent at each step although no tone came before it.
  EXPECT_EQ(Count("silence"), 65);
  EXPECT_EQ(t.device->NowMs(), 65 * 45);
}

TEST_F(Flight, DepartureWithFlightsOffOnlyFromHell) {
  g.settings.flights = 0;
  HelicopterDeparture(g);
  EXPECT_TRUE(Events().empty());
  // The first call left the trace empty, so the 65 tones counted below all belong to this second
  // flight, which ignores the setting.
  s.level = 50;
  HelicopterDeparture(g);
  EXPECT_EQ(Count("tone 30"), 65);
}

// A level's start as the player sees it after the landing.
TEST_F(Flight, LandingMatchesItsReferencePicture) {
  for (int y = 1; y < 47; ++y)
    for (int x = 0; x < 64; ++x)
      if (x == 0 || x == 63 || y == 1 || y == 46) g.board.Set(x, y, Tile::Wall);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 66; ++x) DrawCell(g, x, y);
  // The whole board is drawn beforehand because the flight redraws only what it passes over.
  HelicopterArrival(g);
  EXPECT_EQ(CompareWithReference(g.screen.surface, "landing"), "");
}

}  // namespace
