// SPDX-License-Identifier: GPL-2.0-or-later
// The program's flow through vant02-headless: a new game, the settings read
// at every return to the menu, the error exits and the end of the level file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "play/game_run.h"
#include "test_kit.h"
#include "trace_kit.h"
#include "world/level_file.h"
#include "world/saved_game.h"

namespace {

// Plays small made-up level files, and once the shipped one, to check how the program moves
// between menu, levels, saved games and error exits. The Flow tests run the whole program on a key
// script and read the dump and trace it leaves at the end, so seeing two moments takes two runs.
// The LevelSetUp tests call the set-up directly on a game whose fields were spoilt beforehand. The
// level built here is a walled room with the player at (1, 1), the way out beside him at (2, 1)
// and a diamond at (5, 3); with no diamonds needed, one step right flies out.
LevelBlock SmallLevel(int diamondsNeeded) {
  LevelBlock b;
  b.map.assign(47, "P" + std::string(62, ' ') + "P");
  b.map[0] = b.map[46] = std::string(64, 'P');
  b.map[1] = "P46" + std::string(60, ' ') + "P";
  b.map[3][5] = '5';
  b.diamondsNeeded = diamondsNeeded;
  b.tickDelay = 40;
  b.bombs = 3;
  b.blueKeys = 2;
  b.brownKeys = 1;
  b.bombFuse = 12;
  b.text = "Zkusebni uroven";
  return b;
}

TEST(Flow, ANewGameStartsAtLevel1WithTwoSpareLivesAndTheDefaults) {
  TempFolder dir;
  // The two levels differ in the diamonds they need, so the 1 checked below shows that the first
  // was loaded.
  dir.Write("KVOL2.DAT", LevelFileText({SmallLevel(1), SmallLevel(2)}));
  const HeadlessRun run = RunHeadless(dir.Path(), "Enter wait:8000");
  EXPECT_EQ(run.Field("mode"), "graphics");
  EXPECT_EQ(run.Field("level"), "1");
  EXPECT_EQ(run.Field("lives"), "2");
  EXPECT_EQ(run.Field("diamondsNeeded"), "1");
  EXPECT_EQ(run.Field("tickDelay"), "80");  // 40 at the default 66 MHz
  EXPECT_EQ(run.Field("bombs"), "3");
  EXPECT_EQ(run.Field("blueKeys"), "2");
  EXPECT_EQ(run.Field("brownKeys"), "1");
  EXPECT_EQ(run.Field("bombFuse"), "12");
  EXPECT_EQ(run.Field("levelText"), "Zkusebni uroven");
  EXPECT_EQ(run.Field("playerX"), "1");
  EXPECT_EQ(run.Field("playerY"), "1");
  for (const char* name : {"sound", "remarks", "flights"}) EXPECT_EQ(run.Field(name), "1") << name;
  EXPECT_EQ(run.Field("speedMHz"), "66");
  // The start cell is cleared once the player is set down.
  EXPECT_EQ(run.BoardRow(1).substr(0, 3), "P 6");
  EXPECT_FALSE(dir.Has("nas.dat")) << "nothing is written until the program ends";
}

TEST(Flow, QuittingAGameReadsTheSettingsAgain) {
  TempFolder dir;
  dir.Write("KVOL2.DAT", LevelFileText({SmallLevel(1)}));
  // Sound off, remarks on, flights off, 33 MHz; at that speed the level's delay of 40 stays 40.
  dir.Write("NAS.DAT", "0\r\n1\r\n0\r\n33\r\n");
  // "+" turns the sound on during play; "q" leaves to the menu, which reads
  // the file again.
  const HeadlessRun during = RunHeadless(dir.Path(), "Enter wait:2000 \"+\" wait:500");
  EXPECT_EQ(during.Field("sound"), "1");
  EXPECT_EQ(during.Field("tickDelay"), "40");
  const HeadlessRun after =
      RunHeadless(dir.Path(), "Enter wait:2000 \"+\" wait:500 \"q\" wait:3000");
  EXPECT_EQ(after.Field("mode"), "text");
  // The file still says 0: the change made with "+" lived only in memory and went when the menu
  // read the settings.
  EXPECT_EQ(after.Field("sound"), "0");
  EXPECT_EQ(after.Field("lives"), "0");
}

TEST(Flow, ABrokenLevelFileEndsWithItsErrorNumber) {
  TempFolder dir;
  std::string text = LevelFileText({SmallLevel(1)});
  // The search text begins with a line end, so + 2 lands on the digit 1, which becomes "1x". The
  // tick delay of 40 in the search text pins down the right place among the level's numbers.
  text.replace(text.find("\r\n1\r\n0\r\n40\r\n") + 2, 1, "1x");
  dir.Write("KVOL2.DAT", text);
  const HeadlessRun run = RunHeadless(dir.Path(), "Enter wait:1000");
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_NE(run.standardError.find("106"), std::string::npos) << run.standardError;
  EXPECT_NE(run.standardError.find("KVOL2.DAT"), std::string::npos) << run.standardError;
  // The first line end is also the last character, so the report is a single line.
  EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1) << "one line";
}

TEST(Flow, AMalformedSettingsFileEndsWith106) {
  TempFolder dir;
  dir.Write("KVOL2.DAT", LevelFileText({SmallLevel(1)}));
  // The settings are found under the lower-case name too, and the report gives the name as it
  // stands in the folder.
  dir.Write("nas.dat", "1\r\nano\r\n");
  const HeadlessRun run = RunHeadless(dir.Path(), "Enter");
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_NE(run.standardError.find("nas.dat"), std::string::npos) << run.standardError;
}

TEST(Flow, FlyingOutOfTheLastLevelShowsTheEndingAndReturnsToTheMenu) {
  TempFolder dir;
  dir.Write("KVOL2.DAT", LevelFileText({SmallLevel(0)}));
  const HeadlessRun ending = RunHeadless(dir.Path(), "Enter wait:6000 Right wait:12000");
  const size_t departure = ending.trace.rfind("message Slava! Sebral vsechny diamanty");
  // This has to stop the test: npos + 1 is 0, and the search below would then go through the whole
  // trace.
  ASSERT_NE(departure, std::string::npos) << "the player flew out";
  EXPECT_EQ(ending.trace.find(" message ", departure + 1), std::string::npos)
      << "no empty level 2 is set up and landed on";
  EXPECT_EQ(ending.Field("mode"), "graphics");
  EXPECT_EQ(ending.Field("level"), "1");
  // The same keys again with one Enter more, as a run shows only its final state.
  const HeadlessRun menu =
      RunHeadless(dir.Path(), "Enter wait:6000 Right wait:12000 Enter wait:2000");
  EXPECT_EQ(menu.Field("mode"), "text");
}

TEST(Flow, AGameLoadedFromTheMenuGoesOnWhereItWasSavedWithoutAFlight) {
  TempFolder dir;
  dir.Write("KVOL2.DAT", LevelFileText({SmallLevel(1), SmallLevel(2)}));
  // Take the diamond at (5, 3), save into slot 3, quit, load slot 3 from the menu.
  const HeadlessRun run = RunHeadless(
      dir.Path(),
      "Enter wait:6000 Down wait:300 Down wait:300 Right wait:300 Right wait:300 Right wait:300 "
      "Right wait:300 F2 wait:500 \"3\" wait:300 \"spis\" Enter wait:500 \"q\" wait:3000 "
      "\"n\" wait:800 \"3\" wait:3000");
  EXPECT_EQ(run.Field("mode"), "graphics");
  EXPECT_EQ(run.Field("level"), "1");
  EXPECT_EQ(run.Field("lives"), "2") << "the saved lives, not the 0 that quitting left";
  EXPECT_EQ(run.Field("diamonds"), "1");
  // Two steps down and four right from (1, 1) end on the diamond's cell, where the game was saved.
  EXPECT_EQ(run.Field("playerX"), "5");
  EXPECT_EQ(run.Field("playerY"), "3");
  // The set-up uses the flag up, so the next level is not taken for a loaded game.
  EXPECT_EQ(run.Field("loadedGame"), "0");
  // A level read anew would have its diamond at column 5 of this row.
  EXPECT_EQ(run.BoardRow(3).substr(0, 7), "P      ") << "the saved board, not a fresh load";
  size_t landings = 0;
  // Each search starts one character past the last hit, so every landing is counted once. The new
  // game lands; the loaded one must not.
  for (size_t at = run.trace.find("message Tak do akce!"); at != std::string::npos;
       at = run.trace.find("message Tak do akce!", at + 1)) {
    ++landings;
  }
  EXPECT_EQ(landings, 1u) << "only the new game landed";
}

// The level file gone while a game loaded from slot 3 is on level 4: flying
// out, the set-up still raises the level to 5, and its load reports the file.
TEST(Flow, ALevelFileGoneBeforeTheNextLevelIsReportedByItsLoadOnTheRaisedLevel) {
  TempFolder dir;
  {
    // This game only makes the saved-game file. Its level file stays behind in its own folder, so
    // the run below has none.
    TestGame t;
    // Four levels are needed for level 4 to be loaded; none needs diamonds, so one step right
    // leaves it.
    t.folder.Write("KVOL2.DAT", LevelFileText(std::vector<LevelBlock>(4, SmallLevel(0))));
    Game& game = *t.game;
    // Set before LoadLevel, which picks the level by this number.
    game.state.level = 4;
    LoadLevel(game.board, game.state, game.settings, game.files);
    // The file of empty slots is made first, then slot 3 is filled in it.
    WriteFreshSaveFile(game.files);
    SaveSlot(game.files, game.board, game.state, 3, "ctvrta");
    dir.Write("KVOL2.SAV", t.folder.Read("kvol2.sav"));
  }
  const HeadlessRun run =
      RunHeadless(dir.Path(), "\"n\" wait:800 \"3\" wait:3000 Right wait:12000");
  EXPECT_EQ(run.exitCode, 2) << run.standardError;
  EXPECT_EQ(run.Field("level"), "5");
  EXPECT_NE(run.standardError.find("kvol2.dat"), std::string::npos) << run.standardError;
  EXPECT_NE(run.trace.find("message Slava! Sebral vsechny diamanty"), std::string::npos)
      << "the player flew out of level 4";
}

// A level on which the set-up's resets can be seen: player at (1, 1), a
// diamond at (2, 1), no samurai.
std::string ResetLevelFile() {
  LevelBlock b;
  b.map = {"PPPP", "P45P", "PPPP"};
  b.diamondsNeeded = 3;
  b.text = "Druha";
  // The two levels differ only in their text, so levelText tells which one was loaded.
  LevelBlock first = b;
  first.text = "Prvni";
  return LevelFileText({first, b});
}

// Every field the set-up resets, set to what a level in play may leave.
void SpoilPerLevelFields(GameState& s) {
  // Each value differs from the one the set-up should leave; a field equal to its reset value
  // would pass even if it were never reset. The headings follow this too: SW is set and NE
  // cleared, while a reset gives NE.
  s.runOver = 1;
  s.detonatorUsed = 1;
  s.ghost = 1;
  s.immortal = 1;
  s.samuraiX = 7;
  s.samuraiY = 8;
  s.lastKey = 'M';
  s.bombX = 3;
  s.bombY = 4;
  s.bombTicking = 1;
  s.samuraiNE = 0;
  s.samuraiSW = 1;
  s.teleLockA = 1;
  s.teleLockB = 1;
  s.diamonds = 4;
  s.levelFileName = "jiny.dat";
  s.restartLevel = 1;
}

TEST(LevelSetUp, ResetsThePerLevelFieldsAndLoadsTheNextLevel) {
  TestGame t;
  Game& game = *t.game;
  t.folder.Write("KVOL2.DAT", ResetLevelFile());
  // Without the flight the test sees the resets and the load alone.
  game.settings.flights = 0;
  game.graphics.EnterGraphics();
  GameState& s = game.state;
  // The set-up raises the level before it loads, so 1 here brings in the second level, "Druha".
  s.level = 1;
  SpoilPerLevelFields(s);
  LevelSetUp(game);
  EXPECT_EQ(s.level, 2);
  EXPECT_EQ(s.levelText, "Druha");
  EXPECT_EQ(s.runOver, 0);
  EXPECT_EQ(s.detonatorUsed, 0);
  EXPECT_EQ(s.ghost, 0);
  EXPECT_EQ(s.immortal, 0);
  // The map has no samurai, so it stays parked off the board.
  EXPECT_EQ(s.samuraiX, 1000);
  EXPECT_EQ(s.samuraiY, 1000);
  EXPECT_EQ(s.lastKey, 0);
  // Off the board as well: no bomb is lying anywhere.
  EXPECT_EQ(s.bombX, 100);
  EXPECT_EQ(s.bombY, 100);
  EXPECT_EQ(s.bombTicking, 0);
  EXPECT_EQ(s.samuraiNE, 1);
  // With NE at 1 and the others adding up to 0, one heading is left.
  EXPECT_EQ(s.samuraiSE + s.samuraiSW + s.samuraiNW, 0);
  EXPECT_EQ(s.teleLockA, 0);
  EXPECT_EQ(s.teleLockB, 0);
  EXPECT_EQ(s.diamonds, 0);
  EXPECT_EQ(s.levelFileName, "kvol2.dat");
  EXPECT_EQ(s.restartLevel, 0);
  // The previous position begins on the start cell, not on a cell of the level before.
  EXPECT_EQ(s.prevX, 1);
  EXPECT_EQ(s.prevY, 1);
  EXPECT_EQ(game.board.Get(1, 1), Tile::Empty) << "the start cell is cleared";
  EXPECT_EQ(game.board.Get(2, 1), Tile::Diamond);
}

TEST(LevelSetUp, AGameJustLoadedKeepsItsBoardAndFields) {
  TestGame t;
  Game& game = *t.game;
  t.folder.Write("KVOL2.DAT", ResetLevelFile());
  game.settings.flights = 1;
  game.graphics.EnterGraphics();
  GameState& s = game.state;
  SpoilPerLevelFields(s);
  // As the load screen leaves it: the saved level minus 1, its board and figures.
  s.loadedGame = 1;
  s.level = 1;
  s.levelText = "Ulozena";
  // The start differs from the file's (1, 1), so the checks can tell whose start was used.
  s.playerX = s.startX = 2;
  s.playerY = s.startY = 1;
  game.board.Set(2, 1, Tile::PlayerStart);
  // Far outside the file's 4 x 3 map, so the stone is still there only if the board was not loaded
  // again.
  game.board.Set(30, 20, Tile::Stone);
  LevelSetUp(game);
  EXPECT_EQ(s.level, 2);
  EXPECT_EQ(s.levelText, "Ulozena") << "nothing is read from the level file";
  // Immortality, samurai and diamonds belong to the saved game and stay, though a normal set-up
  // resets them.
  EXPECT_EQ(s.immortal, 1);
  EXPECT_EQ(s.samuraiX, 7);
  EXPECT_EQ(s.diamonds, 4);
  EXPECT_EQ(game.board.Get(30, 20), Tile::Stone);
  EXPECT_EQ(game.board.Get(1, 1), Tile::Empty) << "the file's start is not placed";
  EXPECT_EQ(game.board.Get(2, 1), Tile::Empty) << "the saved start cell is cleared";
  EXPECT_EQ(s.loadedGame, 0);
  EXPECT_EQ(s.restartLevel, 0);
  // The per-level fields are reset all the same.
  EXPECT_EQ(s.ghost, 0);
  EXPECT_EQ(s.bombTicking, 0);
  EXPECT_EQ(s.lastKey, 0);
}

TEST(LevelSetUp, OnlyALevelReachedFromTheAirportStartsWithTheFlight) {
  struct Case {
    int loadedGame;
    int restartLevel;
    int flights;
    bool flight;
  };
  // A flight needs all three at once: no loaded game, no restart and flights switched on. Each of
  // the other rows breaks at least one of these.
  const Case cases[] = {
      {0, 0, 1, true},   // from the airport, or a new game
      {0, 1, 1, false},  // a restart or a level jump
      {1, 0, 1, false},  // a game loaded from the menu
      {1, 1, 1, false},  // a game loaded during play
      {0, 0, 0, false},  // flights switched off
  };
  for (const Case& c : cases) {
    // The waits are counted from the device's trace, so it has to be kept.
    TestGame t(TracingOptions());
    Game& game = *t.game;
    t.folder.Write("KVOL2.DAT", ResetLevelFile());
    game.settings.flights = static_cast<int16_t>(c.flights);
    game.graphics.EnterGraphics();
    GameState& s = game.state;
    s.level = 1;
    s.loadedGame = static_cast<int16_t>(c.loadedGame);
    s.restartLevel = static_cast<int16_t>(c.restartLevel);
    // A loaded game reads no level file, so the start cell checked at the end has to be given
    // here.
    if (c.loadedGame == 1) {
      s.playerX = s.startX = 1;
      s.playerY = s.startY = 1;
    }
    LevelSetUp(game);
    // A wait in the trace stands for the flight; without one the set-up must run through with no
    // wait at all.
    const bool waited = CountEventsStartingWith(*t.device, "wait ") > 0;
    EXPECT_EQ(waited, c.flight) << c.loadedGame << c.restartLevel << c.flights;
    EXPECT_EQ(game.board.Get(1, 1), Tile::Empty) << "the start cell is cleared in any case";
  }
}

TEST(Flow, TheShippedGameEndsAfterTheSatanIsDefeatedOnLevel50) {
  TempFolder dir;
  dir.Write("KVOL2.DAT", ShippedFile("KVOL2.DAT"));
  const std::string solution = ShippedFile("solutions/50.keys");
  // Without the solution the run would only stand on level 50 and fail further down for no clear
  // reason.
  ASSERT_FALSE(solution.empty());
  // Codes bring level 49 and then level 50; the solution wins the finale.
  const std::string toHell =
      "Enter wait:3000 \"C\" wait:300 \"QX7 LOBSTERS 49\" Enter wait:1000 \"C\" wait:300 "
      "\"QX7 TOUCAN\" Enter wait:1000\n" +
      solution + "\nwait:30000";
  // The recorded keys win only if chance falls the same way, so the seed is fixed.
  const HeadlessRun ending = RunHeadless(dir.Path(), toHell, {"--seed", "1996"});
  EXPECT_EQ(ending.Field("level"), "50");
  EXPECT_EQ(ending.BoardRow(16)[28], '!') << "the Satan area was blown up";
  const size_t departure = ending.trace.rfind("message Slava! Sebral vsechny diamanty");
  // As in the test of the small level, the search below needs a real position to start from.
  ASSERT_NE(departure, std::string::npos) << "the player flew out of hell";
  EXPECT_EQ(ending.trace.find(" message ", departure + 1), std::string::npos)
      << "no empty level 51";
  EXPECT_EQ(ending.Field("mode"), "graphics");
  // Same keys and seed, so the same game is played to its end before the last Enter.
  const HeadlessRun menu = RunHeadless(dir.Path(), toHell + " Enter wait:1000", {"--seed", "1996"});
  EXPECT_EQ(menu.Field("mode"), "text") << "Enter leads back to the menu";
}

}  // namespace
