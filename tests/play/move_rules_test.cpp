// SPDX-License-Identifier: GPL-2.0-or-later
// The rule chain of a move: pick-ups, doors, walls, half-walls, deadly cells,
// the black hole, the detonator, ghost mode and the board's edges.
#include "rules_fixture.h"

namespace {

// Puts a player on a small stretch of board, steps him onto tiles and checks where he ends up,
// what the tile becomes, which stocks change and which remark appears. An arrow press reaches the
// rules as a zero character and then a letter: H, P, K or M for up, down, left or right. The zero
// applies the tile underfoot and records the return cell; the letter moves, and a refusing tile
// sends the player back to that cell. Arrow sends both, Call sends one of them and WheelStep makes
// a roll. Single steps sit in a table; the later fixtures cover sequences, sounds and special
// modes.
struct StepCase {
  const char* name;
  const char* line;  // the player's cell, then the cell stepped onto (key "M")
  int playerAt;      // 0: put back, 1: stands on the cell
  char cellAfter;    // the stepped-onto cell afterwards
  std::string_view remark;
  // The values expected after the step, not the starting ones. A row that leaves the keys alone
  // must therefore still spell out 0, 1, 1, because one key of each colour is given at the start;
  // the lives and what follows may be left out when they do not change.
  int bombs = 0, blueKeys = 0, brownKeys = 0, lives = 2, immortal = 0, hasWheel = 0;
};

// Each case starts with 1 blue and 1 brown key, no bombs, 2 lives, mortal, no wheel.
const StepCase kStepCases[] = {
    {"EmptyShowsLevelText", "  ", 1, ' ', "Pozor na samuraje!", 0, 1, 1},
    {"StartCell", " 4", 1, '4', "Pozor na samuraje!", 0, 1, 1},
    {"Bomb", " 0", 1, ' ', "Jo! Sebral jsem bombu! Ted muzu neco vyhodit do povetri.", 1, 1, 1},
    {"BlueKey", " /", 1, ' ', "Spica! Sebral jsem modry klic! Ted se dostanu skrz pancirovy dvere.",
     0, 2, 1},
    {"BrownKey", " -", 1, ' ',
     "Spica! Sebral jsem hnedy klic! Ted se dostanu skrz hnedy dvere i bez bomby.", 0, 1, 2},
    {"Wheel", " .", 1, ' ', "Kozi! Ted mam kolo, tak to pude rychlejc.", 0, 1, 1, 2, 0, 1},
    {"Life", " Q", 1, ' ', "Ty vole! Ja to sezral! Jupi jupi jupi jup! Pribyl me zivot! Hura!!!", 0,
     1, 1, 3},
    {"Death", " X", 1, ' ', "Do certa! Sezral jsem to a ubyl me zivot! To je v pr...!!!", 0, 1, 1,
     1},
    {"Pill", " N", 1, ' ',
     "Sezral jsem pilulku nesmrtelnosti. Dokud nesnim dalsi, jsem nesmrtelnej! ", 0, 1, 1, 2, 1},
    {"Grass", " H", 1, ' ', "No. Prosel jsem travou a ze zvyku jsem ji posekal.", 0, 1, 1},
    {"ArmouredDoorOpens", " *", 1, ' ',
     "Dobre! Otovrel jsem pancirovy dvere, ale stalo me to jeden modry klic.", 0, 0, 1},
    {"WoodenDoorOpens", " +", 1, ' ',
     "Dobre! Otovrel jsem dreveny dvere, ale stalo me to jeden hnedy klic.", 0, 1, 0},
    {"Wall", " 2", 0, '2', "Tam je vysoka zed! Tu neprelezu ani za boha! Kdybych tak mel bombu.", 0,
     1, 1},
    {"HalfWall", " M", 1, 'M',
     "Sakramenska prace! Naco jsem to zase vlez? Asi na nejakou tu polozed.", 0, 1, 1},
    {"MagicWall", " G", 0, 'G',
     "To je kouzelna zed! Kdybych tak mel nejaky sutr, tak bych ho promenil v diamant.", 0, 1, 1},
    {"Armour", " P", 0, 'P',
     "Jaj! Tam je pancirova stena! Pres tu se nedostanu ani s kylem semtexu!", 0, 1, 1},
    {"BlackHole", " J", 1, 'J', "Do prkvancic! Vsechno me spadlo do cerne diri. To je vcudu!", 0, 0,
     0},
    {"Airport", " 6", 1, '6',
     "Slava! Sebral vsechny diamanty a jsem na letisti. Za chvili je tady vrtulnik.", 0, 1, 1},
    {"SatanTriggerHasNoRule", " ;", 1, ';', "Pozor na samuraje!", 0, 1, 1},
};

class StepTable : public RulesTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTable, CellStocksPlayerAndRemark) {
  const StepCase& c = GetParam();
  s.blueKeys = 1;
  s.brownKeys = 1;
  Line('M', c.line);
  Arrow('M');
  EXPECT_EQ(s.playerX, kX + c.playerAt);
  EXPECT_EQ(s.playerY, kY);
  // Reads the one cell beside the start, where a used-up tile has become a space and a refusing
  // one is still there.
  EXPECT_EQ(LineAt(kX + 1, kY, 'M', 1), std::string(1, c.cellAfter));
  EXPECT_EQ(g.graphics.messageShown, c.remark);
  EXPECT_EQ(s.bombs, c.bombs);
  EXPECT_EQ(s.blueKeys, c.blueKeys);
  EXPECT_EQ(s.brownKeys, c.brownKeys);
  EXPECT_EQ(s.lives, c.lives);
  EXPECT_EQ(s.immortal, c.immortal);
  EXPECT_EQ(s.hasWheel, c.hasWheel);
  // Holds for the 'X' row too: eating it takes lives from 2 to 1, but the level goes on without a
  // restart.
  EXPECT_EQ(s.restartLevel, 0);
}

// The case name becomes the last part of the test's name, so it has to be unique in the table and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Steps, StepTable, ::testing::ValuesIn(kStepCases),
                         [](const auto& tc) { return std::string(tc.param.name); });

using PickUps = RulesTest;

TEST_F(PickUps, PickUpTonesInOrder) {
  struct Case {
    char tile;
    std::vector<std::string> sounds;
  } cases[] = {
      {'0', {"tone 60", "wait 50", "silence"}},   {'/', {"tone 3000", "wait 80", "silence"}},
      {'-', {"tone 3000", "wait 80", "silence"}}, {'.', {"tone 2000", "wait 80", "silence"}},
      {'N', {"tone 300", "wait 90", "silence"}},  {'H', {"tone 20", "wait 70", "silence"}},
      {'*', {"tone 300", "wait 80", "silence"}},  {'5', {"tone 10000", "wait 100", "silence"}},
  };
  // Blue keys carry over from case to case: 1 here, 2 after '/', and 1 again after '*' has opened.
  s.blueKeys = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.tile));
    // The '.' case leaves the player with a wheel, and with a wheel a letter does not move him, so
    // every case after it would stay silent without this reset.
    s.hasWheel = 0;
    StandAt(kX, kY);
    Put(kX + 1, kY, c.tile);
    // The zero character goes first and its events are thrown away, so the trace holds only the
    // sounds of the step itself.
    Call(0);
    ClearTrace();
    Call('M');
    EXPECT_EQ(SoundEvents(Device()), c.sounds);
  }
}

TEST_F(PickUps, LifeTuneAndDeathGlide) {
  Put(kX + 1, kY, 'Q');
  Call(0);
  ClearTrace();
  Call('M');
  EXPECT_EQ(
      SoundEvents(Device()),
      (std::vector<std::string>{"tone 500", "wait 100", "tone 1000", "wait 100", "tone 500",
                                "wait 100", "tone 1000", "wait 100", "tone 500", "wait 100",
                                "tone 1000", "wait 100", "tone 10000", "wait 100", "silence"}));
  // The player now stands at kX + 1, so the next tile goes one cell further on.
  Put(kX + 2, kY, 'X');
  ClearTrace();
  Call('M');
  const std::vector<int> tones = TonesHz(Device());
  // From 990 down to 0 in steps of 10 makes 100 tones, the last one being the silent 0.
  ASSERT_EQ(tones.size(), 100u);
  EXPECT_EQ(tones.front(), 990);
  EXPECT_EQ(tones[1], 980);
  EXPECT_EQ(tones.back(), 0);
  EXPECT_EQ(SoundEvents(Device())[1], "wait 10");
}

TEST_F(PickUps, LifeAndDeathMakeNoSoundAndNoWaitWithSoundOff) {
  g.settings.sound = 0;
  Line('M', " QX");
  Call(0);
  ClearTrace();
  Call('M');
  Call('M');
  // Each step still sends one silence to the device; only the tones and their waits drop out.
  // Lives go 2, 3, 2.
  EXPECT_EQ(SoundEvents(Device()), (std::vector<std::string>{"silence", "silence"}));
  EXPECT_EQ(s.lives, 2);
}

TEST_F(PickUps, SecondWheelAndSecondPillTakeThemAway) {
  for (char tile : {'.', 'N'}) {
    // The tile is put under the player and the zero character applies it, so no step is needed.
    // That also works while he has the wheel, when a letter would not move him.
    Put(kX, kY, tile);
    Call(0);
    Put(kX, kY, tile);
    Call(0);
  }
  EXPECT_EQ(s.hasWheel, 0);
  EXPECT_EQ(s.immortal, 0);
  // The pill comes second in the loop, so its remark is the one left; the wheel's is checked
  // separately below.
  EXPECT_EQ(g.graphics.messageShown,
            "Sakrys! Sezral jsem druhou pilulku. To znamena ze uz nejsem nemsrtelny!");
  s.hasWheel = 1;
  Put(kX, kY, '.');
  Call(0);
  EXPECT_EQ(g.graphics.messageShown, "Donr metr hyml laudon krucajs element! Prisel jsem o kolo.");
}

TEST_F(PickUps, LastLifeEatenSilencesTheGameAndEndsIt) {
  s.lives = 0;
  // An immortal player is normally spared a loss, so immortality has to be dropped for the last
  // life to count and the run to end.
  s.immortal = 1;
  Put(kX + 1, kY, 'X');
  Arrow('M');
  EXPECT_EQ(g.settings.sound, 0);
  EXPECT_EQ(s.immortal, 0);
  EXPECT_EQ(s.runOver, 1);
  EXPECT_EQ(s.restartLevel, 1);
}

// With remarks off the rules still act, but nothing reaches the message line,
// the numbered remarks of the diamond and the airport included.
TEST_F(PickUps, RemarksOffActsWithoutAWord) {
  g.settings.remarks = 0;
  // With 1 diamond of 9 the airport is reached too early, which brings its numbered remark and not
  // the one about having them all.
  s.diamondsNeeded = 9;
  Line('M', " 056");
  ClearTrace();
  for (int i = 0; i < 3; ++i) Arrow('M');
  EXPECT_EQ(s.playerX, kX + 3);
  EXPECT_EQ(s.bombs, 1);
  EXPECT_EQ(s.diamonds, 1);
  EXPECT_EQ(g.graphics.messageShown, "");
  EXPECT_TRUE(Remarks(Device()).empty());
}

using Doors = RulesTest;

TEST_F(Doors, WithoutAKeyTheDoorStaysShut) {
  struct Case {
    char door;
    std::string_view remark;
  } cases[] = {
      {'*', "Kcertu! Tam jsou pancirovany dvere a ja zrovna nemam modry klic."},
      {'+', "Kcertu! Tam jsou dreveny dvere a ja zrovna nemam hnedy klic."},
  };
  for (const Case& c : cases) {
    StandAt(kX, kY);
    // Cleared for each door, so neither kind can be opened; the sum below also shows that a
    // refused door charges no key.
    s.blueKeys = s.brownKeys = 0;
    Put(kX + 1, kY, c.door);
    Arrow('M');
    EXPECT_EQ(s.playerX, kX);
    EXPECT_EQ(LineAt(kX + 1, kY, 'M', 1), std::string(1, c.door));
    EXPECT_EQ(g.graphics.messageShown, c.remark);
    EXPECT_EQ(s.blueKeys + s.brownKeys, 0);
  }
}

TEST_F(Doors, TwoKeysOpenTwoDoors) {
  s.blueKeys = 2;
  Line('M', " **");
  Arrow('M');
  Arrow('M');
  EXPECT_EQ(s.playerX, kX + 2);
  EXPECT_EQ(s.blueKeys, 0);
  // The third door meets a count of 0, so the player stays at kX + 2: each door uses up one key
  // and none opens on credit.
  Put(kX + 3, kY, '*');
  Arrow('M');
  EXPECT_EQ(s.playerX, kX + 2);
}

using HalfWalls = RulesTest;

// In step mode the half-wall turns into a wall at the next key's zero
// character, while the player still stands on it.
TEST_F(HalfWalls, StepModeTurnsItIntoAWallUnderThePlayer) {
  Line('M', " M2");
  Arrow('M');
  // The first half of the next press is enough: it turns the tile and records kX + 1 as the return
  // cell. The step into the wall beyond therefore ends on the new wall and not back at kX.
  Call(0);
  EXPECT_EQ(LineAt(kX + 1, kY, 'M', 1), "2");
  EXPECT_EQ(g.graphics.messageShown, "Krutibrko! Ta polozed za mnou se promenila v zed.");
  Call('M');  // into the wall beyond: back onto the new wall
  EXPECT_EQ(s.playerX, kX + 1);
  EXPECT_EQ(g.graphics.messageShown,
            "Tam je vysoka zed! Tu neprelezu ani za boha! Kdybych tak mel bombu.");
}

TEST_F(HalfWalls, WheelModeTurnsItIntoAWallWhenLeft) {
  s.hasWheel = 1;
  Line('M', " M ");
  // A roll has no zero character before it, so the half-wall stays as it is while the player is on
  // it and turns only with the roll that takes him off.
  WheelStep('M');
  EXPECT_EQ(LineAt(kX + 1, kY, 'M', 1), "M");
  EXPECT_EQ(g.graphics.messageShown,
            "Sakramenska prace! Naco jsem to zase vlez? Asi na nejakou tu polozed.");
  WheelStep('M');
  EXPECT_EQ(s.playerX, kX + 2);
  EXPECT_EQ(LineAt(kX + 1, kY, 'M', 1), "2");
  EXPECT_EQ(g.graphics.messageShown, "Krutibrko! Ta polozed za mnou se promenila v zed.");
}

using Dangers = RulesTest;

TEST_F(Dangers, DeadlySquareRefusesAndTakesALife) {
  Put(kX + 1, kY, '7');
  Arrow('M');
  EXPECT_EQ(s.playerX, kX);
  EXPECT_TRUE(LifeTaken());
  EXPECT_EQ(s.lives, 1);
}

TEST_F(Dangers, ImmortalPlayerOnlyRemarksOnTheDeadlySquare) {
  s.immortal = 1;
  Put(kX + 1, kY, '7');
  Arrow('M');
  EXPECT_EQ(s.playerX, kX);
  EXPECT_EQ(s.lives, 2);
  EXPECT_EQ(s.restartLevel, 0);
  EXPECT_EQ(g.graphics.messageShown, "Jeste ze jsem nesmrtelnej, jinak bych byl mrtvej!");
}

// Immortality protects on an ordinary level, where the wall just refuses the step. On level 50 the
// same wall takes lives from 2 to 1, and the player is still put back.
TEST_F(Dangers, ArmourCostsALifeOnlyInHellEvenWhenImmortal) {
  s.immortal = 1;
  Put(kX + 1, kY, 'P');
  Arrow('M');
  EXPECT_EQ(s.lives, 2);
  s.level = 50;
  Arrow('M');
  EXPECT_EQ(s.playerX, kX);
  EXPECT_EQ(s.lives, 1);
  EXPECT_EQ(s.restartLevel, 1);
}

// The zero character of the next press applies the hole again.
TEST_F(Dangers, BlackHoleEmptiesTheStocksAtEveryCall) {
  s.hasWheel = 0;
  s.immortal = 1;
  s.bombs = 3;
  s.diamonds = 4;
  Put(kX + 1, kY, 'J');
  Arrow('M');
  EXPECT_EQ(s.playerX, kX + 1);
  EXPECT_EQ(s.immortal + s.bombs + s.diamonds, 0);
  // The player has not moved off the hole, so bombs gained while standing there are lost at the
  // very next call.
  s.bombs = 5;
  Call(0);
  EXPECT_EQ(s.bombs, 0);
  EXPECT_EQ(s.lives, 2);
}

using Detonators = RulesTest;

TEST_F(Detonators, FiresEveryChargeInRowOrderAndPutsThePlayerBack) {
  s.immortal = 1;
  Put(kX + 1, kY, 'T');
  Put(5, 30, 'Z');
  Put(40, 3, 'Z');
  // Rows are scanned from the top, so (40, 3) fires first and removes this charge, and (5, 30)
  // fires last. That gives two blasts, not three, and leaves bombX and bombY at (5, 30); a scan by
  // columns would end in row 3.
  Put(41, 3, 'Z');  // blown away by the charge beside it before the scan reaches it
  Arrow('M');
  EXPECT_EQ(s.playerX, kX);
  EXPECT_EQ(s.detonatorUsed, 1);
  EXPECT_EQ(g.board.Get(5, 30), Tile::Empty);
  EXPECT_EQ(g.board.Get(41, 3), Tile::Empty);
  EXPECT_EQ(g.board.Get(kX + 1, kY), Tile::Detonator);
  EXPECT_EQ(s.bombX, 5);
  EXPECT_EQ(s.bombY, 30);
  int fired = 0;
  // Each fired charge leaves one 80 ms wait in the trace, which makes the waits a count of the
  // blasts.
  for (const std::string& e : SoundEvents(Device())) fired += e == "wait 80";
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(s.restartLevel, 0);
}

TEST_F(Detonators, InHellBeforeTheSatanFallsItCostsALife) {
  s.level = 50;
  s.immortal = 1;
  Put(kX + 1, kY, 'T');
  // The detonator takes a life here although the player is immortal, as the armoured wall does on
  // level 50.
  Arrow('M');
  EXPECT_EQ(s.lives, 1);
  EXPECT_EQ(g.graphics.GetPixel(280, 200), 0);  // the block has slid away
  s.restartLevel = 0;
  s.lives = 2;
  g.board.Set(28, 16, Tile::SatanDefeated);
  Arrow('M');
  EXPECT_EQ(s.lives, 2);
  EXPECT_EQ(s.restartLevel, 0);
}

using Ghost = RulesTest;

TEST_F(Ghost, WalksThroughEverythingButStillPicksUp) {
  s.ghost = 1;
  s.blueKeys = 0;
  const std::string obstacles = "2*+GPJ7HUOKZEBM";
  Line('M', " " + obstacles + "0/T");
  // The comparison covers the whole board: the doors stay shut without a key, the grass is not
  // mown and the half-wall, the last obstacle, is still a half-wall with the ghost on it.
  const Board before = g.board;
  for (size_t i = 0; i < obstacles.size(); ++i) Arrow('M');
  EXPECT_EQ(s.playerX, kX + static_cast<int>(obstacles.size()));
  EXPECT_TRUE(ChangedCells(before, g.board).empty());
  EXPECT_EQ(s.lives, 2);
  EXPECT_EQ(s.restartLevel, 0);
  // Bomb and key are picked up as usual, so ghost mode switches off the obstacles but not the
  // pick-ups.
  Arrow('M');
  Arrow('M');
  EXPECT_EQ(s.bombs, 1);
  EXPECT_EQ(s.blueKeys, 1);
  Arrow('M');  // the detonator: a ghost stands on it
  EXPECT_EQ(s.playerX, kX + static_cast<int>(obstacles.size()) + 3);
  EXPECT_EQ(s.detonatorUsed, 1);
}

TEST_F(Ghost, StaysInsideThePlayingField) {
  s.ghost = 1;
  struct Case {
    int x, y;
    char key;
  } cases[] = {{1, 10, 'K'}, {62, 10, 'M'}, {10, 1, 'H'}, {10, 45, 'P'}};
  // Walls do not stop a ghost, so the limits are fixed: columns 1 to 62 and rows 1 to 45. That is
  // narrower than the board itself, which runs from 0 to 65 and from 0 to 48.
  for (const Case& c : cases) {
    StandAt(c.x, c.y);
    Arrow(c.key);
    EXPECT_EQ(s.playerX, c.x);
    EXPECT_EQ(s.playerY, c.y);
  }
}

TEST_F(Ghost, BlownUpByHisOwnChargeStaysParked) {
  s.ghost = 1;
  Put(kX + 1, kY, 'T');
  // The charge lies diagonally next to the detonator, so its blast reaches the ghost standing
  // there. It moves him to (100, 100), outside the board, and nothing may bring him back
  // afterwards.
  Put(kX + 2, kY + 1, 'Z');
  Arrow('M');
  EXPECT_EQ(s.playerX, 100);
  EXPECT_EQ(s.playerY, 100);
  EXPECT_EQ(s.lives, 1);
}

using Steps = RulesTest;

// A letter typed without the zero character moves too; refused, it returns
// to the cell recorded by the call before.
TEST_F(Steps, DirectLettersReturnToTheCellBeforeThePreviousMove) {
  Put(kX + 2, kY, '2');
  Call('M');
  EXPECT_EQ(s.playerX, kX + 1);
  // The first letter recorded kX and moved to kX + 1. No zero character has renewed the record
  // since, so the wall at kX + 2 sends the player two cells back.
  Call('M');
  EXPECT_EQ(s.playerX, kX);
}

TEST_F(Steps, WheelModeDoesNotMoveOnAKey) {
  s.hasWheel = 1;
  // With the wheel a key press leaves the position alone; the moving is done by the roll, which
  // WheelStep makes.
  Call('M');
  EXPECT_EQ(s.playerX, kX);
  EXPECT_EQ(s.prevX, kX);
}

// The board's frame is the levels' business; an open edge still holds the player.
TEST_F(Steps, NoStepLeavesTheBoard) {
  struct Case {
    int x, y;
    char key;
  } cases[] = {{0, 10, 'K'}, {65, 10, 'M'}, {10, 0, 'H'}, {10, 48, 'P'}};
  for (const Case& c : cases) {
    StandAt(c.x, c.y);
    Arrow(c.key);
    EXPECT_EQ(s.playerX, c.x);
    EXPECT_EQ(s.playerY, c.y);
    // An edge is not treated as a wall: the player is still on an empty cell, and it is that
    // cell's level text that shows.
    EXPECT_EQ(g.graphics.messageShown, kLevelText);
  }
}

// The wheel rolls by the same step: an open edge holds it too, and a roll
// onto a cell that is no teleporter frees both teleporter locks.
TEST_F(Steps, TheWheelRollsByTheSameStep) {
  s.hasWheel = 1;
  for (auto [x, key] : {std::pair{0, 'K'}, std::pair{65, 'M'}}) {
    StandAt(x, 10);
    s.teleLockA = s.teleLockB = 1;
    // The edge keeps the player where he is, yet the roll still counts: he ends on a cell without
    // a teleporter, so both locks must drop from 1 to 0.
    WheelStep(key);
    EXPECT_EQ(s.playerX, x) << key;
    EXPECT_EQ(s.backX, x) << key;
    EXPECT_EQ(s.teleLockA + s.teleLockB, 0) << key;
  }
}

// A blast has parked the player outside the board: the rules find nothing
// there, write nothing and do not let him save.
TEST_F(Steps, PlayerParkedOffTheBoardChangesNothing) {
  // Both corners hold something, so a lookup that pulled 100 back to the last cell, or fell back
  // to 0, would meet a tile instead of nothing.
  g.board.Set(0, 0, Tile::Wall);
  g.board.Set(65, 48, Tile::Stone);
  s.playerX = s.playerY = 100;
  s.prevX = s.prevY = 100;
  const Board before = g.board;
  for (uint8_t key : {uint8_t{0}, uint8_t{'M'}, uint8_t{'H'}, uint8_t{'K'}, uint8_t{'P'}}) {
    Call(key);
  }
  EXPECT_EQ(s.playerX, 100);
  EXPECT_EQ(s.playerY, 100);
  // '<' has the code 60, the scan code of F2, the save key. A place off the board does not count
  // as an empty cell, so the save is refused with the same remark as on a tile.
  Call('<');
  EXPECT_EQ(g.graphics.messageShown, "Kdyz na necem stojim, tak nemohu ukladat.");
  EXPECT_TRUE(ChangedCells(before, g.board).empty());
}

}  // namespace
