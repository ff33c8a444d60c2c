// SPDX-License-Identifier: GPL-2.0-or-later
// Pushing the ward, the piercers, the stone and the dynamite charge.
#include "rules_fixture.h"

namespace {

// Checks what pushing an object with an arrow key does to a line of cells, to the player's
// position and lives, and to the remark shown. A table row's sketch is laid out from the player's
// cell, the key goes through the move rules, and the same cells are read back as characters.
// Remarks are compared whole, so these texts must match the game's letter for letter. Separate
// tests cover sounds and waits, the redrawing of a vacated cell, and objects on the board's edge.
constexpr std::string_view kStoneMoved =
    "Hups! Posunul jsem kamen. Snad jsem si tim neucpal nejaky dulezity vchod!";
// Shared by the stone and by a piercer pushed with a blunt side in front, as in StoneBlockedByWall
// and PiercerBluntBlocked.
constexpr std::string_view kStuck =
    "Jezismarja! Na druhe strane neco je, takze to timhle smerem neodtlacim.";
constexpr std::string_view kChargeMoved =
    "Helemese! Posunul jsem naloz dinamitu! Kdepak je asi odpalovac?";
constexpr std::string_view kChargeStuck =
    "Jejda! Na druhe strane neco je, takze to timto smerem neodtlacim.";
constexpr std::string_view kWardMoved =
    "Joj! Posunul jsem sveho sverence. Hlavne se mu nesmi nic stat, nebo zhebnu!";
constexpr std::string_view kWardStuck =
    "Jezismarja! Na druhe strane neco je. Jeste ze to nebyla naka smrt.";
// For a push the way the point faces, such as E to the right; E pushed up gives kBluntMoved.
constexpr std::string_view kPointMoved = "Vida! Posunul jsem pruraznik. Copak jsem asi prorazil?";
constexpr std::string_view kBluntMoved =
    "Vida! Posunul jsem pruraznik, ale touhle stranou se neprorazi.";
constexpr std::string_view kPointStuck =
    "Jejdananku! Na druhe strane je nakej zateras, budu to muset obtlacit!";
// What comes out behind a magic wall depends on what went in: stone to diamond (5), ward to brown
// key (-), blunt piercer to blue key (/), charge to bomb (0). A piercer pushed point first breaks
// the wall instead.
constexpr std::string_view kToDiamond =
    "Dobre! Protlacil jsem to kouzelnou zdej a ted stoho mam diamant!";
constexpr std::string_view kToBrownKey =
    "Dobre! Protlacil jsem to kouzelnou zdej a ted stoho mam hnedy klic!";
constexpr std::string_view kToBlueKey =
    "Dobre! Protlacil jsem to kouzelnou zdej a ted stoho mam mordy klic!";
constexpr std::string_view kToBomb =
    "Dobre! Protlacil jsem to kouzelnou zdej a ted stoho mam bombu!";

// One push, written as characters. In StoneThroughMagicWall " KG " becomes "  G5": the player
// moves to index 1, the stone is gone, the wall stays at 2 and a diamond lies at 3.
struct PushCase {
  const char* name;
  // The scan code as a letter: H up, P down, K left, M right. In a sketch K is a stone, not a
  // direction.
  char key;
  const char* before;  // from the player's cell on, in the key's direction
  // Must be as long as before, because that many cells are read back. The player is not part of
  // it; playerAt gives his place.
  const char* after;
  int playerAt;             // index along the line where the player ends
  std::string_view remark;  // empty: the level text stays (no remark of its own)
  // When set, the remark is not compared, so an empty one in such a row does not mean that the
  // level text stays.
  bool lifeLost = false;
  bool immortal = false;
};

// Characters: K stone, Z charge, B ward, A W C E piercers up down left right,
// G magic wall, J black hole, 7 deadly square, 2 wall, P armour, * armoured door.
const PushCase kPushCases[] = {
    {"StoneIntoFree", 'M', " K ", "  K", 1, kStoneMoved},
    {"StoneUpIntoFree", 'H', " K  ", "  K ", 1, kStoneMoved},
    {"StoneOntoStartCell", 'K', " K4", "  K", 1, kStoneMoved},
    {"StoneBlockedByWall", 'M', " K2", " K2", 0, kStuck},
    {"StoneBlockedByDiamond", 'P', " K5", " K5", 0, kStuck},
    {"StoneIntoBlackHole", 'M', " KJ", "  J", 1, ""},
    {"StoneThroughMagicWall", 'M', " KG ", "  G5", 1, kToDiamond},
    {"StoneMagicWallFarOccupied", 'M', " KG2", " KG2", 0, kStuck},
    {"ChargeIntoFree", 'M', " Z ", "  Z", 1, kChargeMoved},
    {"ChargeBlocked", 'K', " Z2", " Z2", 0, kChargeStuck},
    {"ChargeIntoBlackHoleGoneButRefused", 'M', " ZJ", "  J", 0, kChargeStuck},
    {"ChargeThroughMagicWall", 'H', " ZG ", "  G0", 1, kToBomb},
    {"ChargeMagicWallFarOccupied", 'M', " ZGK", " ZGK", 0, kChargeStuck},
    {"WardIntoFree", 'M', " B ", "  B", 1, kWardMoved},
    {"WardBlocked", 'M', " B2", " B2", 0, kWardStuck},
    {"WardThroughMagicWall", 'P', " BG ", "  G-", 1, kToBrownKey},
    {"WardMagicWallFarOccupied", 'M', " BG5", " BG5", 0, kWardStuck},
    {"WardBesideBluntPiercer", 'M', " BE", " BE", 0, kWardStuck},
    {"WardIntoBlackHole", 'M', " BJ", " BJ", 0, "", true},
    {"WardIntoDeadlySquare", 'K', " B7", " B7", 0, "", true},
    {"WardIntoPiercerPointingLeft", 'M', " BC", " BC", 0, "", true},
    {"WardIntoPiercerPointingRight", 'K', " BE", " BE", 0, "", true},
    {"WardIntoPiercerPointingDown", 'H', " BW", " BW", 0, "", true},
    {"WardIntoPiercerPointingUp", 'P', " BA", " BA", 0, "", true},
    {"ImmortalWardIntoBlackHole", 'M', " BJ", " BJ", 0, kWardStuck, false, true},
    {"PiercerForwardIntoFree", 'M', " E ", "  E", 1, kPointMoved},
    {"PiercerForwardBreaksWall", 'M', " E2", "  E", 1, kPointMoved},
    {"PiercerForwardBreaksStone", 'H', " AK", "  A", 1, kPointMoved},
    {"PiercerForwardBreaksPiercer", 'P', " WC", "  W", 1, kPointMoved},
    {"PiercerForwardBreaksMagicWall", 'K', " CG ", "  C ", 1, kPointMoved},
    {"PiercerForwardStoppedByArmour", 'M', " EP", " EP", 0, kPointStuck},
    {"PiercerForwardStoppedByArmouredDoor", 'M', " E*", " E*", 0, kPointStuck},
    {"PiercerForwardStoppedByAirport", 'M', " E6", " E6", 0, kPointStuck},
    {"PiercerForwardStoppedByTeleporter", 'M', " E9", " E9", 0, kPointStuck},
    {"PiercerForwardStoppedBySatanTrigger", 'M', " E;", " E;", 0, kPointStuck},
    {"PiercerForwardKillsWard", 'M', " EB", "  E", 1, "", true},
    {"PiercerIntoBlackHole", 'M', " EJ", "  J", 1, ""},
    {"PiercerBluntIntoBlackHole", 'M', " AJ", "  J", 1, ""},
    {"PiercerBluntIntoFree", 'M', " A ", "  A", 1, kBluntMoved},
    {"PiercerBluntUpIntoFree", 'H', " E ", "  E", 1, kBluntMoved},
    {"PiercerBluntBlocked", 'M', " W2", " W2", 0, kStuck},
    {"PiercerBluntThroughMagicWall", 'M', " AG ", "  G/", 1, kToBlueKey},
    {"PiercerBluntMagicWallFarOccupied", 'M', " AGK", " AGK", 0, kStuck},
    {"PiercerIntoPoint", 'M', " C ", " C ", 1, "", true},
    {"ImmortalPiercerIntoPointIsBlunt", 'M', " C ", "  C", 1, kBluntMoved, false, true},
    {"ImmortalPiercerIntoPointBlocked", 'K', " E2", " E2", 0, kStuck, false, true},
};

class PushTable : public RulesTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTable, MovesObjectPlayerAndRemark) {
  const PushCase& c = GetParam();
  s.immortal = c.immortal ? 1 : 0;
  Line(c.key, c.before);
  Arrow(c.key);
  // Read from the starting cell, not from the player's present one, so that index 0 is the same
  // cell in before and after.
  EXPECT_EQ(LineAt(kX, kY, c.key, std::string(c.before).size()), c.after);
  EXPECT_EQ(s.playerX, kX + c.playerAt * Dx(c.key));
  EXPECT_EQ(s.playerY, kY + c.playerAt * Dy(c.key));
  if (c.lifeLost) {
    EXPECT_TRUE(LifeTaken());
    EXPECT_EQ(s.lives, 1);
  } else {
    EXPECT_EQ(s.lives, 2);
    EXPECT_EQ(s.restartLevel, 0);
    EXPECT_EQ(g.graphics.messageShown, c.remark.empty() ? kLevelText : c.remark);
  }
}

INSTANTIATE_TEST_SUITE_P(Pushes, PushTable, ::testing::ValuesIn(kPushCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

using PushSounds = RulesTest;

TEST_F(PushSounds, EachPushHasItsShortTone) {
  struct Case {
    const char* before;
    std::vector<std::string> sounds;
  } cases[] = {
      {" K ", {"tone 20", "wait 90", "silence"}},
      {" B ", {"tone 40", "wait 90", "silence"}},
      {" KG ", {"tone 6500", "wait 100", "silence"}},
      {" KJ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // One fixture serves all these cases, so the board and the player's place, both changed by the
    // last push, are reset first.
    g.board.Clear();
    StandAt(kX, kY);
    Line('M', c.before);
    // The zero character goes in before the trace is cleared, so only what the scan code causes is
    // compared.
    Call(0);
    ClearTrace();
    Call('M');
    // For the stone lost in a black hole the list is empty: not even a wait or a silence is
    // expected.
    EXPECT_EQ(SoundEvents(Device()), c.sounds);
  }
}

TEST_F(PushSounds, WithSoundOffTheWaitsStayAndNoToneSounds) {
  g.settings.sound = 0;
  Line('M', " E ");
  Call(0);
  ClearTrace();
  Call('M');
  EXPECT_EQ(SoundEvents(Device()), (std::vector<std::string>{"wait 90", "silence"}));
}

// The player is sent back from a charge that fell into a black hole, so no
// one stands on its cell any more: the cell must show that it is empty.
TEST_F(PushSounds, SwallowedChargeLeavesItsCellDrawnEmpty) {
  Line('M', " ZJ");
  // The charge is painted first and the next line proves it; otherwise a cell that was black from
  // the start would pass the last check.
  DrawCell(g, kX + 1, kY);
  ASSERT_FALSE(CellBlack(g.graphics, kX + 1, kY));
  Arrow('M');
  EXPECT_EQ(s.playerX, kX);
  EXPECT_EQ(g.board.Get(kX + 1, kY), Tile::Empty);
  EXPECT_TRUE(CellBlack(g.graphics, kX + 1, kY));
}

using PushAtEdge = RulesTest;

// Nothing is pushed off the board: past its edge no cell is free.
TEST_F(PushAtEdge, ObjectsStopAtTheBoardsEdge) {
  struct Case {
    char object;
    int x, y;  // the object's cell, on the edge
    char key;
    std::string_view remark;
  } cases[] = {
      {'K', 65, 10, 'M', kStuck},      {'K', 10, 0, 'H', kStuck},
      {'Z', 0, 10, 'K', kChargeStuck}, {'B', 10, 48, 'P', kWardStuck},
      {'E', 65, 10, 'M', kPointStuck}, {'A', 65, 10, 'M', kStuck},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.object) + " " + c.key);
    g.board.Clear();
    // The player stands one step back against the key: for the stone at (65, 10) and key M that is
    // (64, 10), facing the edge.
    StandAt(c.x - Dx(c.key), c.y - Dy(c.key));
    Put(c.x, c.y, c.object);
    // Copied after the object is placed, so that the placing itself does not count as a change.
    const Board before = g.board;
    Arrow(c.key);
    EXPECT_TRUE(ChangedCells(before, g.board).empty());
    EXPECT_EQ(s.playerX, c.x - Dx(c.key));
    EXPECT_EQ(s.playerY, c.y - Dy(c.key));
    EXPECT_EQ(g.graphics.messageShown, c.remark);
  }
}

}  // namespace
