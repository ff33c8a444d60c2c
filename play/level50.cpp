// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/level50.h"

#include "play/game.h"
#include "play/game_view.h"
#include "play/samurai.h"
#include "world/translate.h"

namespace {

void CoverSatanArea(Graphics& g) {
  g.SetFill(HellPattern, 15);
  g.FillBar(kSatanAreaLeft, kSatanAreaTop, kSatanAreaRight, kSatanAreaBottom);
}

// Draws the Satan figure around (ox, oy) with the pen, arcs, lines and fills
// of its picture, in the order they overlap.
class Figure {
 public:
  Figure(Game& game, int ox, int oy) : game_(game), g_(game.graphics), ox_(ox), oy_(oy) {}

  void Pen(int colour) { g_.SetPenColour(colour); }
  void Arc(int dx, int dy, int start, int end, int rx, int ry) {
    g_.DrawArc(ox_ + dx, oy_ + dy, start, end, rx, ry);
  }
  void Circle(int dx, int dy, int r) { g_.DrawCircle(ox_ + dx, oy_ + dy, r); }
  void Line(int x1, int y1, int x2, int y2) { g_.DrawLine(ox_ + x1, oy_ + y1, ox_ + x2, oy_ + y2); }
  // The colour spreads from the given point until it meets the border colour, so the outline must
  // be closed and drawn first; through a gap it would run out over the screen.
  void Fill(int colour, int dx, int dy, int border) {
    g_.SetFill(SolidPattern, colour);
    g_.FillRegion(ox_ + dx, oy_ + dy, border);
  }
  // Twenty red pixels scattered over the body.
  void Speckles() {
    for (int i = 0; i < 20; ++i) {
      // dx runs from -13 to 12 and dy from 17 to 82, which keeps the pixels within the body
      // outline.
      const int dx = -13 + game_.console.RandomBelow(26);
      const int dy = 17 + game_.console.RandomBelow(66);
      g_.SetPixel(ox_ + dx, oy_ + dy, 4);
    }
  }

 private:
  Game& game_;
  Graphics& g_;
  int ox_, oy_;
};

void DrawSatan(Game& game) {
  Figure f(game, game.state.satanX, game.state.satanY);
  // Horns.
  f.Pen(7);
  for (int dx : {-5, -4, -3}) f.Arc(dx, -10, 90, 0, 2, 5);
  for (int dx : {5, 4, 3}) f.Arc(dx, -10, 270, 90, 2, 5);
  // Head and eyes.
  f.Pen(12);
  f.Circle(0, 0, 10);
  f.Circle(4, -2, 3);
  f.Circle(-4, -2, 3);
  // The eye outlines already stand in colour 12, so this fill flows round them and leaves the eyes
  // for their own colour.
  f.Fill(12, 0, 0, 12);
  f.Fill(14, -3, -3, 12);
  f.Fill(14, 3, -3, 12);
  // Mouth.
  f.Pen(4);
  f.Line(-4, 4, 4, 4);
  f.Line(-5, 5, 5, 5);
  // Teeth.
  f.Pen(7);
  f.Line(-1, 4, -2, 8);
  f.Line(-2, 4, -2, 8);
  f.Line(-3, 4, -2, 8);
  f.Line(1, 4, 2, 8);
  f.Line(2, 4, 2, 8);
  f.Line(3, 4, 2, 8);
  // Chin.
  f.Pen(4);
  f.Line(-3, 11, 3, 11);
  f.Line(-3, 12, 3, 12);
  // Body.
  f.Pen(12);
  f.Arc(0, 30, 360, 180, 20, 18);
  f.Line(-20, 30, -15, 82);
  f.Line(20, 30, 15, 82);
  f.Line(-15, 82, 15, 82);
  // The half ellipse ends at (-20, 30) and (20, 30), where the sides begin, and the line at 82
  // closes the outline around this fill.
  f.Fill(12, 0, 70, 12);
  // Belt.
  f.Pen(6);
  f.Line(-16, 83, 16, 83);
  f.Line(-16, 84, 16, 84);
  f.Line(-16, 85, 16, 85);
  f.Speckles();
  f.Pen(4);
  f.Arc(-2, 33, 180, 270, 10, 10);
  f.Pen(8);
  f.Line(-14, 36, -10, 35);
  f.Line(-12, 39, -8, 38);
  f.Line(-11, 41, -7, 40);
  f.Line(-9, 43, -5, 41);
  f.Line(-5, 45, -3, 42);
  // Legs.
  f.Pen(1);
  f.Line(-15, 86, 15, 86);
  f.Line(-15, 86, -20, 140);
  f.Line(0, 90, -6, 140);
  f.Line(-20, 140, -6, 140);
  f.Line(15, 86, 20, 140);
  f.Line(0, 90, 6, 140);
  f.Line(20, 140, 6, 140);
  // The inner edges meet at (0, 90), below the top line at 86, so one fill from (0, 87) reaches
  // both legs.
  f.Fill(1, 0, 87, 1);
  f.Pen(4);
  f.Line(-18, 141, -8, 141);
  f.Line(-18, 142, -8, 142);
  f.Line(18, 141, 8, 141);
  f.Line(18, 142, 8, 142);
  // Hooves.
  f.Pen(7);
  f.Line(-18, 143, -20, 150);
  f.Line(-8, 143, -7, 150);
  f.Line(-20, 150, -7, 150);
  f.Line(-18, 143, -8, 143);
  f.Line(18, 143, 20, 150);
  f.Line(8, 143, 7, 150);
  f.Line(20, 150, 7, 150);
  f.Line(18, 143, 8, 143);
  f.Fill(7, -18, 145, 7);
  f.Fill(7, 18, 145, 7);
  f.Pen(0);
  f.Line(-12, 150, -12, 147);
  f.Line(-11, 150, -12, 147);
  f.Line(15, 150, 14, 147);
  f.Line(14, 150, 14, 147);
  // Arms.
  f.Pen(12);
  f.Line(-25, 30, -35, 85);
  f.Line(-15, 30, -25, 85);
  f.Line(-25, 85, -35, 85);
  f.Line(25, 30, 35, 85);
  f.Line(15, 30, 25, 85);
  f.Line(25, 85, 35, 85);
  f.Arc(0, 30, 360, 180, 25, 18);
  // The body, already solid 12, serves as the inner border at the shoulders; the outer arc and the
  // arm lines close the rest.
  f.Fill(12, -24, 30, 12);
  f.Fill(12, 24, 30, 12);
  // Claws.
  f.Pen(12);
  f.Line(-25, 86, -35, 86);
  f.Line(25, 86, 35, 86);
  f.Line(-34, 87, -34, 90);
  f.Line(-32, 87, -32, 91);
  f.Line(-30, 87, -30, 92);
  f.Line(-28, 87, -28, 91);
  f.Line(-26, 87, -26, 88);
  f.Line(-25, 87, -25, 89);
  f.Line(34, 87, 34, 90);
  f.Line(32, 87, 32, 91);
  f.Line(30, 87, 30, 92);
  f.Line(28, 87, 28, 91);
  f.Line(26, 87, 26, 88);
  f.Line(25, 87, 25, 89);
  // These strokes lie on the left leg and must follow its fill, which stops only at colour 1 and
  // would paint over them.
  f.Pen(4);
  f.Line(-12, 100, -10, 110);
  f.Line(-8, 100, -12, 110);
  f.Line(-7, 105, -13, 105);
  f.Line(-8, 103, -13, 108);
}

}  // namespace

// Defeat is read from one board tile, and any other tile there counts as alive, on other levels
// too, so GameTick tests InHell first.
bool SatanAlive(const Game& game) {
  return game.board.Get(kSatanMarkerX, kSatanMarkerY) != Tile::SatanDefeated;
}

void PrepareLevel50(Game& game) {
  // The centre of the head. Offsets reach from -15 at the horns to 150 at the hooves, so the
  // figure spans y 164 to 329.
  game.state.satanX = 320;
  game.state.satanY = 179;
  CoverSatanArea(game.graphics);
  // Runs include both ends. The tiles are set but not drawn; LevelSetUp has painted the cells
  // before this, so a new tile shows only once its cell is redrawn.
  for (const CellRun& run : kHellCells) {
    for (int y = run.y1; y <= run.y2; ++y) {
      for (int x = run.x1; x <= run.x2; ++x) game.board.Set(x, y, run.tile);
    }
  }
}

// The board stays as it is. GameTick calls this on every tick that finds the player on a trigger
// cell while the Satan lives, and play halts for the 400 ms.
void SatanApparition(Game& game) {
  Graphics& g = game.graphics;
  ShowMessage(game, Tr("U vsech svatejch! Co to k sakru je? Snad ne ten Satan..."));
  g.SetFill(SolidPattern, 0);
  g.FillBar(kSatanAreaLeft, kSatanAreaTop, kSatanAreaRight, kSatanAreaBottom);
  game.console.SeedRandom();
  // The Satan's drone sounds even with the sound switched off.
  game.console.Tone(40);
  DrawSatan(game);
  game.console.WaitMs(400);
  CoverSatanArea(g);
  game.console.Silence();
}

void SatanFinale(Game& game) {
  Graphics& g = game.graphics;
  GameState& s = game.state;
  g.SetFill(SolidPattern, 0);
  g.FillBar(kSatanAreaLeft, kSatanAreaTop, kSatanAreaRight, kSatanAreaBottom);
  for (int x = kRubbleLeft; x <= kRubbleRight; ++x) {
    for (int y = kRubbleTop; y <= kRubbleBottom; ++y) {
      game.board.Set(x, y, kRubble[game.console.RandomBelow(3)]);
      DrawCell(game, x, y);
    }
  }
  // Set after the rubble so that no rubble tile can replace it. SatanAlive is false from here on,
  // which stops the apparitions and lets the airport end the level.
  game.board.Set(kSatanMarkerX, kSatanMarkerY, Tile::SatanDefeated);
  // The samurai may still be parked at (1000, 1000), where there is no cell to draw.
  if (Board::OnBoard(s.samuraiX, s.samuraiY)) DrawCell(game, s.samuraiX, s.samuraiY);
  SamuraiDies(game);
  // The passages come last, so they win over rubble on the same cells.
  for (const PlacedTile& passage : kFinalePassages) {
    game.board.Set(passage.x, passage.y, passage.tile);
    DrawCell(game, passage.x, passage.y);
  }
}
