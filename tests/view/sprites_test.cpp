// SPDX-License-Identifier: GPL-2.0-or-later
// The sprite table, DrawSprite with its frame, and DrawCell for every code.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board_kit.h"
#include "play/game_view.h"
#include "test_kit.h"
#include "trace_kit.h"

namespace {

// Checks cells and sprites pixel by pixel against the 10 x 10 pictures that SpriteFor returns.
// DrawCell chooses its picture from the board's code, the level and detonatorUsed, so tests set
// those first, paint the cell in this colour and then draw; a cell left alone still shows the
// paint. DrawSprite is also called directly at pixel positions, with and without the frame.
// Arrival drawing changes the board and makes sound as well, which the tests follow through the
// device's trace.
constexpr int kPaint = 9;  // a colour that no cell draw leaves behind by chance

struct SpriteScreen : ::testing::Test {
  TestGame t{TracingOptions()};
  // Refers into t, which therefore has to be declared first.
  Game& g = *t.game;

  void SetUp() override {
    g.graphics.EnterGraphics();
    g.state.level = 1;
    // Comes after EnterGraphics because entering writes a mode line of its own; the trace then
    // holds only what the test causes.
    t.device->ClearTrace();
  }
  // Takes board coordinates, while Shows and Plain take pixels: cell (5, 5) is the square from 50
  // to 59 both ways.
  void PaintCell(int x, int y, int colour) {
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 10; ++c) g.graphics.SetPixel(10 * x + c, 10 * y + r, colour);
  }
  // "" when the 10 x 10 square at (px, py) shows the sprite, else the first difference.
  std::string Shows(int px, int py, const Sprite& sprite) const {
    return SpriteMismatch(g.graphics, px, py, sprite);
  }
  bool Plain(int px, int py, int colour) const {
    // The far corner is part of the rectangle, hence 9 and not 10.
    return PlainRect(g.graphics, px, py, px + 9, py + 9, colour);
  }
  int Count(const std::string& event) const { return CountEvents(*t.device, event); }
};

TEST(SpriteTable, EverySpriteDiffersFromEveryOther) {
  // A sprite copied into the wrong row shows up as a duplicate.
  std::set<Sprite> seen;
  // Blank is the last id compared; a sprite numbered above it would be left out.
  for (int i = 0; i <= static_cast<int>(SpriteId::Blank); ++i) {
    // The set holds whole pictures, so insert reports false as soon as two ids share the same 100
    // pixels.
    EXPECT_TRUE(seen.insert(SpriteFor(static_cast<SpriteId>(i))).second) << "sprite " << i;
  }
}

TEST(SpriteTable, RowTextReadsLeftToRightTopToBottom) {
  // Each character is one pixel's colour in hexadecimal and blanks only separate rows. The picture
  // is indexed row first: s[1][5] is the F of ABCDEF, 15.
  constexpr Sprite s = SpriteFromRows(
      "0123456789 ABCDEF0000 0000000000 0000000000 0000000000 "
      "0000000000 0000000000 0000000000 0000000000 000000000F");
  EXPECT_EQ(s[0][1], 1);
  EXPECT_EQ(s[0][9], 9);
  EXPECT_EQ(s[1][5], 15);
  EXPECT_EQ(s[9][9], 15);
  EXPECT_EQ(s[9][0], 0);
}

// One situation for DrawCell: the code on the board, the two state values that can change its
// look, and the expected picture.
struct CellCase {
  TileCode code;
  int16_t level;
  int32_t detonatorUsed;
  std::optional<SpriteId> sprite;  // nothing: the cell keeps its pixels
};

TEST_F(SpriteScreen, EveryCodeDrawsItsSpriteOrKeepsThePixels) {
  // Each row of the tile table on an ordinary level draws its sprite; then the
  // looks that level 50 and a fired detonator change, and values with no row.
  std::vector<CellCase> cases;
  // Inside this loop t is a row of the tile table and hides the fixture's t.
  for (const TileInfo& t : AllTiles()) {
    // The expectation comes from the table itself, so these cases show that DrawCell follows the
    // table. The cases written out below do not depend on it.
    cases.push_back(
        {t.value, 1, 0, t.sprite == SpriteId::None ? std::nullopt : std::optional(t.sprite)});
  }
  // 256 + Tile::Wall has the same low 8 bits as Tile::Wall, so a code cut down to a byte would
  // wrongly draw a wall.
  const CellCase special[] = {
      {Tile::Bomb, 1, 0, SpriteId::Bomb},
      {Tile::PlayerStart, 1, 0, std::nullopt},
      {Tile::Armour, 49, 0, SpriteId::Armour},
      {Tile::Armour, 50, 0, SpriteId::ArmourLevel50},
      {Tile::Detonator, 1, 0, SpriteId::DetonatorReady},
      {Tile::Detonator, 1, 1, SpriteId::DetonatorFired},
      {Tile::HalfWall, 1, 0, SpriteId::HalfWall},
      {Tile::HalfWall, 50, 0, std::nullopt},
      {Tile::SatanTrigger, 50, 0, SpriteId::SatanTrigger},
      {Tile::SatanDefeated, 50, 0, std::nullopt},
      {3, 1, 0, std::nullopt},
      {kTileCount, 1, 0, std::nullopt},
      {-1, 1, 0, std::nullopt},
      {256 + Tile::Wall, 1, 0, std::nullopt},
  };
  cases.insert(cases.end(), std::begin(special), std::end(special));
  for (const CellCase& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " on level " + std::to_string(c.level));
    g.state.level = c.level;
    g.state.detonatorUsed = c.detonatorUsed;
    g.board.Set(5, 5, c.code);
    // Repainted for each case, since otherwise a code that draws nothing would show the sprite of
    // the case before.
    PaintCell(5, 5, kPaint);
    DrawCell(g, 5, 5);
    if (c.sprite) {
      EXPECT_EQ(Shows(50, 50, SpriteFor(*c.sprite)), "");
    } else {
      EXPECT_TRUE(Plain(50, 50, kPaint));
    }
    // Drawing in the default mode only reads the board; even PlayerStart stays where it is.
    EXPECT_EQ(g.board.Get(5, 5), c.code);
    // The neighbours are never touched.
    EXPECT_EQ(g.graphics.GetPixel(49, 55), 0);
    // x = 49 and x = 60 lie just outside the cell's 50 to 59 and have been black since SetUp.
    EXPECT_EQ(g.graphics.GetPixel(60, 55), 0);
  }
}

TEST_F(SpriteScreen, EmptyCellTurnsBlackAndTheFillStaysSolidBlack) {
  PaintCell(7, 3, kPaint);
  // A patterned fill is left over on purpose. Were DrawCell to use the current fill instead of
  // setting its own, the cell would come out in colour 12.
  g.graphics.SetFill(HellPattern, 12);
  DrawCell(g, 7, 3);
  EXPECT_TRUE(Plain(70, 30, 0));

  // After a sprite cell the fill is solid black too.
  g.board.Set(8, 3, Tile::Wall);
  g.graphics.SetFill(HellPattern, 12);
  DrawCell(g, 8, 3);
  PaintCell(9, 3, kPaint);
  // Sets no fill of its own, so it paints with whatever the last DrawCell left behind.
  g.graphics.FillBar(90, 30, 99, 39);
  EXPECT_TRUE(Plain(90, 30, 0));
}

TEST_F(SpriteScreen, CellsBeyondTheScreenDrawNothingVisible) {
  // The screen shows 64 x 48 cells, so columns 64 and 65 and row 48 exist on the board but begin
  // at x = 640 or y = 480.
  g.board.Set(64, 10, Tile::Wall);
  g.board.Set(65, 10, Tile::Diamond);
  g.board.Set(10, 48, Tile::Wall);
  PaintCell(63, 10, kPaint);
  PaintCell(10, 47, kPaint);
  // A full copy, so a pixel that wrapped round to any other place is noticed too.
  const Surface before = g.screen.surface;
  DrawCell(g, 64, 10);
  DrawCell(g, 65, 10);
  DrawCell(g, 10, 48);
  EXPECT_TRUE(before.pixels == g.screen.surface.pixels);
}

TEST_F(SpriteScreen, PlayerStartInNormalModeChangesNothing) {
  g.board.Set(4, 4, Tile::PlayerStart);
  PaintCell(4, 4, kPaint);
  DrawCell(g, 4, 4, CellMode::Normal);
  EXPECT_TRUE(Plain(40, 40, kPaint));
  EXPECT_EQ(g.board.Get(4, 4), Tile::PlayerStart);
  EXPECT_EQ(Count("silence"), 0);
}

TEST_F(SpriteScreen, ArrivalSetsThePlayerDownOnceWithWhistleAndRemark) {
  g.board.Set(4, 4, Tile::PlayerStart);
  DrawCell(g, 4, 4, CellMode::Arrival);
  EXPECT_EQ(Shows(40, 40, SpriteFor(SpriteId::Player)), "");
  EXPECT_EQ(g.board.Get(4, 4), Tile::Empty);
  EXPECT_EQ(g.graphics.messageShown, "Tak do akce!");
  const auto& trace = t.device->TraceLines();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(Count("tone 9999"), 1);
  EXPECT_EQ(Count("tone 0"), 1);
  // The whistle is 10000 tone events in all, with 0 and 9999 occurring once each.
  EXPECT_EQ(CountEventsStartingWith(*t.device, "tone "), 10000);
  // A trace line has a prefix before its first blank, which is cut off here. The remark being last
  // means that it follows the whole whistle.
  EXPECT_EQ(trace.back().substr(trace.back().find(' ') + 1), "message Tak do akce!");
  EXPECT_EQ(t.device->SoundingHz(), 0);

  // A second arrival redraw finds an Empty cell and paints it black.
  DrawCell(g, 4, 4, CellMode::Arrival);
  EXPECT_TRUE(Plain(40, 40, 0));
}

TEST_F(SpriteScreen, ArrivalWithSoundAndRemarksOffStillSilencesTheSpeaker) {
  g.settings.sound = 0;
  g.settings.remarks = 0;
  g.board.Set(4, 4, Tile::PlayerStart);
  DrawCell(g, 4, 4, CellMode::Arrival);
  EXPECT_EQ(Shows(40, 40, SpriteFor(SpriteId::Player)), "");
  EXPECT_EQ(g.board.Get(4, 4), Tile::Empty);
  EXPECT_EQ(g.graphics.messageShown, "");
  // Neither a tone nor a message is traced: the single silence is all that the arrival sends.
  ASSERT_EQ(t.device->TraceLines().size(), 1u);
  EXPECT_EQ(Count("silence"), 1);
}

TEST_F(SpriteScreen, FramedSpriteStandsInAYellowFrameWithABlackGap) {
  g.graphics.framedMode = true;
  PaintCell(30, 28, kPaint);  // under the frame of a sprite at (300, 280)
  PaintCell(31, 28, kPaint);
  PaintCell(30, 29, kPaint);
  PaintCell(31, 29, kPaint);
  // The sprite covers x 305 to 314. Two black pixels follow on each side and the frame is the
  // third: 305 - 3 = 302 and 314 + 3 = 317. Vertically that gives 282 and 297.
  DrawSprite(g, 305, 285, SpriteId::Diamond);
  EXPECT_EQ(Shows(305, 285, SpriteFor(SpriteId::Diamond)), "");
  EXPECT_EQ(g.graphics.GetPixel(304, 290), 0);
  EXPECT_EQ(g.graphics.GetPixel(303, 290), 0);
  EXPECT_EQ(g.graphics.GetPixel(302, 290), 14);
  EXPECT_EQ(g.graphics.GetPixel(301, 290), kPaint);
  EXPECT_EQ(g.graphics.GetPixel(317, 290), 14);
  EXPECT_EQ(g.graphics.GetPixel(310, 282), 14);
  EXPECT_EQ(g.graphics.GetPixel(310, 297), 14);
  EXPECT_EQ(g.graphics.GetPixel(302, 282), 14);
  // Drawing the frame changes the pen and does not put it back, so later drawing must set its own
  // colour.
  EXPECT_EQ(g.graphics.PenColour(), 14);
}

TEST_F(SpriteScreen, LaterFramedSpriteCutsTheEarlierOnesFrameEdge) {
  g.graphics.framedMode = true;
  DrawSprite(g, 320, 300, SpriteId::Bomb);
  EXPECT_EQ(g.graphics.GetPixel(332, 305), 14);
  // The first frame's right edge is at 329 + 3 = 332, inside the second sprite's gap of 332 and
  // 333. The first sprite ends at 329, so its picture survives.
  DrawSprite(g, 334, 300, SpriteId::TickingBomb);
  // The second sprite's black rectangles lie on x = 333 and 332.
  EXPECT_EQ(g.graphics.GetPixel(332, 305), 0);
  EXPECT_EQ(g.graphics.GetPixel(332, 310), 0);
  EXPECT_EQ(Shows(320, 300, SpriteFor(SpriteId::Bomb)), "");
}

TEST_F(SpriteScreen, UnframedSpriteTouchesOnlyItsSquare) {
  PaintCell(2, 2, kPaint);
  PaintCell(3, 2, kPaint);
  g.graphics.SetPenColour(5);
  DrawSprite(g, 25, 20, SpriteId::Blank);
  // The square is x 25 to 34, so 24 and 35 are the nearest pixels that must keep the paint.
  EXPECT_EQ(g.graphics.GetPixel(24, 25), kPaint);
  EXPECT_EQ(g.graphics.GetPixel(35, 25), kPaint);
  EXPECT_EQ(g.graphics.GetPixel(34, 25), 0);
  EXPECT_EQ(g.graphics.PenColour(), 5);
}

// The board of every tile, on levels 1 and 50: compared exactly with the
// reference pictures (VANT02_REGENERATE=1 rewrites them after an intended change).
TEST_F(SpriteScreen, BoardOfEveryTileMatchesItsReferencePicture) {
  // A code's position in this list decides its place in the picture, so inserting or reordering
  // entries changes the reference.
  const TileCode codes[] = {Tile::Bomb,
                            Tile::Wall,
                            3,
                            Tile::PlayerStart,
                            Tile::Diamond,
                            Tile::Airport,
                            Tile::DeadlySquare,
                            Tile::TeleporterA,
                            Tile::TeleporterB,
                            Tile::Armour,
                            Tile::PassageUp,
                            Tile::PassageDown,
                            Tile::PassageLeft,
                            Tile::PassageRight,
                            Tile::PassageUpDown,
                            Tile::PassageLeftRight,
                            Tile::PassageAll,
                            Tile::DynamiteCharge,
                            Tile::Detonator,
                            Tile::Grass,
                            Tile::Stone,
                            Tile::ImmortalityPill,
                            Tile::PiercerUp,
                            Tile::PiercerDown,
                            Tile::PiercerLeft,
                            Tile::PiercerRight,
                            Tile::Life,
                            Tile::Death,
                            Tile::MagicWall,
                            Tile::Ward,
                            Tile::BlackHole,
                            Tile::BlueKey,
                            Tile::BrownKey,
                            Tile::ArmouredDoor,
                            Tile::WoodenDoor,
                            Tile::Wheel,
                            Tile::HalfWall,
                            Tile::SatanTrigger,
                            Tile::SatanDefeated};
  for (int16_t level : {1, 50}) {
    SCOPED_TRACE("level " + std::to_string(level));
    g.state.level = level;
    // Screen and board both start afresh for each level. Some codes draw nothing and would
    // otherwise keep the previous level's pixels.
    g.graphics.ClearGraphics();
    g.board.Clear();
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        if (x == 0 || y == 0 || x == 63 || y == 47) g.board.Set(x, y, Tile::Wall);
      }
    int i = 0;
    for (TileCode code : codes) {
      // Twenty codes to a row with a free cell between them: i = 18, the detonator, goes to (38,
      // 3) and i = 20, the stone, to (2, 6).
      g.board.Set(2 + 2 * (i % 20), 3 + 3 * (i / 20), code);
      ++i;
    }
    g.state.detonatorUsed = 0;
    // x runs two columns past the screen's 64, so the picture also covers drawing beyond the right
    // edge.
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 66; ++x) DrawCell(g, x, y);
    // A second detonator is drawn after detonatorUsed changes, so that the ready and the fired
    // look appear in the same picture.
    g.board.Set(4, 10, Tile::Detonator);
    g.state.detonatorUsed = 1;
    DrawCell(g, 4, 10);
    DrawSprite(g, 60, 100, SpriteId::Player);
    DrawSprite(g, 80, 100, level == 50 ? SpriteId::SamuraiLevel50 : SpriteId::Samurai);
    DrawSprite(g, 100, 100, SpriteId::TickingBomb);
    EXPECT_EQ(CompareWithReference(g.screen.surface, "tiles_level" + std::to_string(level)), "");
  }
}

}  // namespace
