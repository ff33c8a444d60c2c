// SPDX-License-Identifier: GPL-2.0-or-later
// The level loader: block skipping, header lines, pace scaling, the map pass
// with its line ends, the special characters and the failures.
#include "world/level_file.h"

#include <gtest/gtest.h>

#include "base/program_exit.h"
#include "test_kit.h"

namespace {

// Runs f and hands back the ProgramExit it throws, so that a test can look at the code and the
// report. When f returns normally the result has code -1, which matches no code expected here, so
// a load that should have failed but did not still fails the test. Other exceptions pass through.
template <class F>
ProgramExit ExitOf(F&& f) {
  try {
    f();
  } catch (const ProgramExit& exit) {
    return exit;
  }
  return ProgramExit{-1, ""};
}

// A level whose player stands at (n, 2) and which asks for n diamonds.
LevelBlock Numbered(int n) {
  LevelBlock b;
  // The "4" lands at column n of the second row, index 1: for n = 3 the row begins "P", two
  // blanks, "4". n must lie in 1..62, since the resize below would cut off a "4" at column 63.
  b.map = {std::string(64, 'P'), "P" + std::string(n - 1, ' ') + "4"};
  b.map[1].resize(63, ' ');
  b.map[1] += "P";
  b.diamondsNeeded = n;
  b.text = "Level " + std::to_string(n);
  return b;
}

struct Loader {
  TestGame t;
  explicit Loader(const std::string& levelFile) { t.folder.Write("KVOL2.DAT", levelFile); }
  GameState& State() { return t.game->state; }
  Board& Cells() { return t.game->board; }
  void Load(int level) {
    // The level must be set before LoadLevel, which takes it from the state. The rows are cleared
    // first because a character without a tile leaves its cell alone, and a tile from an earlier
    // load would otherwise show through.
    State().level = static_cast<int16_t>(level);
    Cells().ClearPlayRows();
    LoadLevel(t.game->board, t.game->state, t.game->settings, t.game->files);
  }
};

// Block n carries n in its diamonds line, in the player's column and in its text, so a loaded
// level tells which block it came from.
std::string FiftyLevels() {
  std::vector<LevelBlock> blocks;
  for (int n = 1; n <= 50; ++n) blocks.push_back(Numbered(n));
  return LevelFileText(blocks);
}

TEST(LevelLoad, FindsTheBlockOfTheLevel) {
  Loader l(FiftyLevels());
  struct Case {
    int level;
    int block;
  };
  // Level numbers below 1 (reachable by codes) load the first block.
  const Case cases[] = {{1, 1}, {2, 2}, {37, 37}, {50, 50}, {0, 1}, {-7, 1}};
  // One Loader serves all cases, so each load also has to replace what the one before left: level
  // 0 follows level 50 and must bring back block 1.
  for (const Case& c : cases) {
    l.Load(c.level);
    EXPECT_EQ(l.State().diamondsNeeded, c.block) << "level " << c.level;
    EXPECT_EQ(l.State().playerX, c.block) << "level " << c.level;
    EXPECT_EQ(l.State().startY, 1);
    EXPECT_EQ(l.State().levelText, "Level " + std::to_string(c.block));
    EXPECT_EQ(l.Cells().Get(c.block, 1), Tile::PlayerStart);
  }
}

// The values differ from line to line, so two header lines read in the wrong order would show.
TEST(LevelLoad, ReadsEveryHeaderLine) {
  LevelBlock b = Numbered(3);
  b.hasWheel = 1;
  b.tickDelay = 40;
  b.bombs = 4;
  b.blueKeys = 100000;  // the keys keep 32 bits
  b.brownKeys = -2;
  b.text = std::string(300, 'z');
  b.bombFuse = 17;
  Loader l(LevelFileText({b}));
  // 33 MHz leaves the delay as the file gives it, so the 40 can be compared directly.
  l.t.game->settings.speedMHz = 33;
  l.Load(1);
  const GameState& s = l.State();
  EXPECT_EQ(s.diamondsNeeded, 3);
  EXPECT_EQ(s.hasWheel, 1);
  EXPECT_EQ(s.tickDelay, 40);
  EXPECT_EQ(s.bombs, 4);
  EXPECT_EQ(s.blueKeys, 100000);
  EXPECT_EQ(s.brownKeys, -2);
  // Only the first 255 of the 300 characters are kept.
  EXPECT_EQ(s.levelText, std::string(255, 'z'));
  EXPECT_EQ(s.bombFuse, 17);
}

TEST(LevelLoad, OtherFieldsKeepTheLow16Bits) {
  LevelBlock b = Numbered(1);
  b.bombs = 70000;
  Loader l(LevelFileText({b}));
  l.Load(1);
  // 70000 - 65536 = 4464 is what remains in 16 bits.
  EXPECT_EQ(l.State().bombs, static_cast<int16_t>(70000));
}

TEST(LevelLoad, ScalesThePaceWithTheSpeed) {
  struct Case {
    int speedMHz;
    int fileDelay;
    int delay;
  };
  // Above 33 MHz the delay is multiplied by the whole part of speed / 33: 65 gives 1, 66 gives 2,
  // 100 gives 3 and so 150. Speed 1 divides by 5 instead, and 4 / 5 is cut to 0. Zero, negative
  // speeds and 32 leave the delay unchanged. In the last case 200 * 303 = 60600, which reads as
  // -4936 in 16 signed bits.
  const Case cases[] = {
      {1, 50, 10},
      {66, 50, 100},
      {0, 50, 50},
      {-5, 50, 50},
      {32, 50, 50},
      {33, 50, 50},
      {65, 50, 50},
      {100, 50, 150},
      {1, 4, 0},
      {9999, 200, static_cast<int16_t>(200 * 303)},  // the product keeps its low 16 bits
  };
  for (const Case& c : cases) {
    LevelBlock b = Numbered(1);
    b.tickDelay = c.fileDelay;
    Loader l(LevelFileText({b}));
    l.t.game->settings.speedMHz = static_cast<int16_t>(c.speedMHz);
    l.Load(1);
    EXPECT_EQ(l.State().tickDelay, c.delay) << c.speedMHz << " MHz, " << c.fileDelay;
  }
}

TEST(LevelLoad, MapCharactersGiveTheirTiles) {
  LevelBlock b;
  // The marks 1, 4, 8 and 9 are left out because they also set positions; the next two tests cover
  // them.
  b.map = {"P02567PUDLRSVOZTHKNAWCEQXGBJ/-*+.M;3?ab"};
  Loader l(LevelFileText({b}));
  l.Load(1);
  const std::string& row = b.map[0];
  for (size_t x = 0; x < row.size(); ++x) {
    // The tile for ";" is named outright and not looked up. The saved-game loader differs here: it
    // leaves a ";" cell as it was.
    const TileCode expected = row[x] == ';' ? Tile::SatanTrigger : TileForLevelChar(row[x]);
    EXPECT_EQ(l.Cells().Get(static_cast<int>(x), 0), expected) << "character " << row[x];
  }
  // "3", unknown characters and small letters leave the cell Empty.
  for (int x = 35; x < 39; ++x) EXPECT_EQ(l.Cells().Get(x, 0), Tile::Empty) << x;
}

TEST(LevelLoad, SpecialCharactersSetTheFigures) {
  LevelBlock b;
  // The empty strings still count as rows, because LevelFileText pads them to 64 blanks; so "1" is
  // at (2, 1) and "4" at (5, 3).
  b.map = {"", "  1   8", "", "     4   9"};
  Loader l(LevelFileText({b}));
  l.Load(1);
  const GameState& s = l.State();
  EXPECT_EQ(s.samuraiAlive, 1);
  EXPECT_EQ(s.samuraiX, 2);
  EXPECT_EQ(s.samuraiY, 1);
  EXPECT_EQ(s.samuraiStartX, 2);
  EXPECT_EQ(s.samuraiStartY, 1);
  EXPECT_EQ(s.samuraiPrevX, 2);
  EXPECT_EQ(s.samuraiPrevY, 1);
  // The samurai lives in the state only and his cell becomes Empty, while the teleporters keep a
  // tile on the board as well.
  EXPECT_EQ(l.Cells().Get(2, 1), Tile::Empty);
  EXPECT_EQ(l.Cells().Get(6, 1), Tile::TeleporterA);
  EXPECT_EQ(s.teleAX, 6);
  EXPECT_EQ(s.teleAY, 1);
  EXPECT_EQ(s.teleBX, 9);
  EXPECT_EQ(s.teleBY, 3);
  EXPECT_EQ(s.playerX, 5);
  EXPECT_EQ(s.playerY, 3);
  EXPECT_EQ(s.startX, 5);
  EXPECT_EQ(s.startY, 3);
}

TEST(LevelLoad, TheLastOfSeveralMarksSetsThePosition) {
  LevelBlock b;
  // The second set stands in reverse order, so some later marks lie further left: "9" goes from
  // column 6 to column 1. The winner is the last one in reading order, not the rightmost.
  b.map = {"4 1 8 9", "", " 9 8 1 4"};
  Loader l(LevelFileText({b}));
  l.Load(1);
  const GameState& s = l.State();
  EXPECT_EQ(s.playerX, 7);
  EXPECT_EQ(s.playerY, 2);
  EXPECT_EQ(s.samuraiX, 5);
  EXPECT_EQ(s.samuraiY, 2);
  EXPECT_EQ(s.teleAX, 3);
  EXPECT_EQ(s.teleAY, 2);
  EXPECT_EQ(s.teleBX, 1);
  EXPECT_EQ(s.teleBY, 2);
  // Every marked cell still gets its tile.
  EXPECT_EQ(l.Cells().Get(0, 0), Tile::PlayerStart);
  EXPECT_EQ(l.Cells().Get(7, 2), Tile::PlayerStart);
  EXPECT_EQ(l.Cells().Get(4, 0), Tile::TeleporterA);
  EXPECT_EQ(l.Cells().Get(3, 2), Tile::TeleporterA);
}

TEST(LevelLoad, NoSamuraiOrTeleportersGiveTheirNoneValues) {
  Loader l(LevelFileText({Numbered(1), Numbered(2)}));
  // Leftovers that the load has to overwrite, although level 2 has neither a samurai nor
  // teleporters.
  l.State().samuraiAlive = 1;
  l.State().teleAX = 5;
  l.Load(2);
  EXPECT_EQ(l.State().samuraiAlive, 0);
  // 100 lies outside the 66 columns and 49 rows, so it cannot be taken for a real cell.
  EXPECT_EQ(l.State().teleAX, 100);
  EXPECT_EQ(l.State().teleAY, 100);
  EXPECT_EQ(l.State().teleBX, 100);
  EXPECT_EQ(l.State().teleBY, 100);
}

TEST(LevelLoad, LineEndsAndRow48StayEmpty) {
  LevelBlock full;
  // A full map of 48 rows by 64 columns. With the two line-end characters each row takes 66
  // characters, as many as the board has columns, so the line ends fall on columns 64 and 65.
  for (int y = 0; y < 48; ++y) full.map.push_back(std::string(64, 'P'));
  Loader l(LevelFileText({full, Numbered(5)}));
  for (int level : {1, 2}) {
    l.Load(level);
    for (int y = 0; y < 49; ++y) {
      EXPECT_EQ(l.Cells().Get(64, y), Tile::Empty) << level << " row " << y;
      EXPECT_EQ(l.Cells().Get(65, y), Tile::Empty) << level << " row " << y;
    }
    for (int x = 0; x < 66; ++x) EXPECT_EQ(l.Cells().Get(x, 48), Tile::Empty) << level;
  }
  l.Load(1);
  // The last map cell is filled, which shows that the empty cells around the map do not come from
  // a read that stopped early.
  EXPECT_EQ(l.Cells().Get(63, 47), Tile::Armour);
}

// The map is taken as a run of characters, 66 to a row, and not line by line. A row of 63 plus its
// line end is 65 long, so the next row's first character fills column 65 and the "5" from column 2
// ends up in column 1. With 65 characters it ends up in column 3.
TEST(LevelLoad, ARowOfWrongLengthShiftsTheRowsBelowIt) {
  struct Case {
    int length;
    int shift;  // columns the next row moves right
  };
  for (const Case c : {Case{63, -1}, Case{65, 1}}) {
    LevelBlock b = Numbered(2);
    b.map = {std::string(c.length, '2'), "  5"};
    std::string text = LevelFileText({b, Numbered(7)});
    // LevelFileText pads rows to 64: write the odd row by hand.
    text.replace(0, 64, std::string(c.length, '2'));
    Loader l(text);
    l.Load(1);
    EXPECT_EQ(l.Cells().Get(2 + c.shift, 1), Tile::Diamond) << c.length;
    EXPECT_EQ(l.State().diamondsNeeded, 2) << "the header is still found";
    l.Load(2);
    EXPECT_EQ(l.State().diamondsNeeded, 7) << "later levels are not moved";
  }
}

TEST(LevelLoad, AnEmptyLineInTheSkippedPartMakesLaterLevelsStartLate) {
  LevelBlock second = Numbered(2);
  // The text has to be a number: read one line late, it is taken for the brown keys, and a word
  // there would end the load with 106.
  second.text = "7";
  std::string text = LevelFileText({Numbered(1), second});
  // Replace the first map row of level 1 by an empty line; end the file with
  // a number, since level 2's header is now read one line late.
  text.replace(0, 64, "");
  text.replace(text.size() - 3, 1, "3");
  Loader l(text);
  l.Load(2);
  // Level 2's first line was swallowed: its rows moved up by one and its
  // header reads one line late.
  EXPECT_EQ(l.Cells().Get(2, 0), Tile::PlayerStart);
  // The "4" was in row 1 and is now in row 0. In the header the wheel line (0) is read as the
  // diamonds, the delay (50) as the wheel, the text (7) as the brown keys and the fuse (10) as the
  // text.
  EXPECT_EQ(l.State().playerY, 0);
  EXPECT_EQ(l.State().diamondsNeeded, 0);
  EXPECT_EQ(l.State().hasWheel, 50);
  EXPECT_EQ(l.State().brownKeys, 7);
  EXPECT_EQ(l.State().levelText, "10");
  EXPECT_EQ(l.State().bombFuse, 3);
}

TEST(LevelLoad, ANumberFollowedByAWordIsRead) {
  std::string text = LevelFileText({Numbered(1)});
  // Searching for the diamonds, wheel and delay lines together finds the header and not some other
  // "1"; the 2 steps over the line end in front of it.
  const size_t at = text.find("\r\n1\r\n0\r\n50\r\n") + 2;  // the diamonds line
  text.replace(at, 1, "25 diamantu");
  Loader l(text);
  l.Load(1);
  EXPECT_EQ(l.State().diamondsNeeded, 25);
}

TEST(LevelLoad, AMalformedNumberEndsWith106) {
  std::string text = LevelFileText({Numbered(1)});
  const size_t at = text.find("\r\n1\r\n0\r\n50\r\n") + 2;
  // Unlike "25 diamantu" above, no blank ends the number here, so the whole line is refused.
  text.replace(at, 1, "25word");
  Loader l(text);
  const ProgramExit exit = ExitOf([&] { l.Load(1); });
  EXPECT_EQ(exit.code, 106);
  EXPECT_NE(exit.report.find("KVOL2.DAT"), std::string::npos) << exit.report;
}

// No level file is written, so LoadLevel is called directly and not through Loader.
TEST(LevelLoad, AMissingFileEndsWith2) {
  TestGame t;
  t.game->state.level = 1;
  const ProgramExit exit =
      ExitOf([&] { LoadLevel(t.game->board, t.game->state, t.game->settings, t.game->files); });
  EXPECT_EQ(exit.code, 2);
  EXPECT_NE(exit.report.find("kvol2.dat"), std::string::npos) << exit.report;
}

TEST(LevelLoad, AFileThatEndsEarlyGivesAnEmptyLevel) {
  Loader l(LevelFileText({Numbered(4)}));
  l.Load(1);
  l.Cells().ClearPlayRows();
  // Old values, planted to show that a level past the end of the file sets the header fields to 0
  // and "" and does not leave them alone.
  l.State().bombs = 9;
  l.State().levelText = "old";
  l.Load(2);
  const GameState& s = l.State();
  EXPECT_EQ(s.diamondsNeeded, 0);
  EXPECT_EQ(s.bombs, 0);
  EXPECT_EQ(s.tickDelay, 0);
  EXPECT_EQ(s.bombFuse, 0);
  EXPECT_EQ(s.levelText, "");
  EXPECT_EQ(s.playerX, 4) << "no 4 read: the player keeps his cell";
  for (int y = 0; y < 49; ++y) {
    for (int x = 0; x < 66; ++x) ASSERT_EQ(l.Cells().Get(x, y), Tile::Empty) << x << "," << y;
  }
  // A block cut off in its header reads the missing lines as 0.
  std::string cut = LevelFileText({Numbered(4)});
  // The cut falls just after the line end of the diamonds line, so the 4 is still there while the
  // wheel line and all after it are gone.
  cut.resize(cut.find("\r\n0\r\n50\r\n") + 2);
  Loader c(cut);
  c.Load(1);
  EXPECT_EQ(c.State().diamondsNeeded, 4);
  EXPECT_EQ(c.State().tickDelay, 0);
  EXPECT_EQ(c.Cells().Get(4, 1), Tile::PlayerStart);
}

TEST(LevelLoad, KnowsWhichLevelsTheFileHolds) {
  Loader l(LevelFileText({Numbered(1), Numbered(2)}));
  EXPECT_TRUE(LevelInFile(l.t.game->files, l.t.game->state.levelFileName, 1));
  EXPECT_TRUE(LevelInFile(l.t.game->files, l.t.game->state.levelFileName, 2));
  EXPECT_FALSE(LevelInFile(l.t.game->files, l.t.game->state.levelFileName, 3));
  // Level 0 counts as held because numbers below 1 load the first block.
  EXPECT_TRUE(LevelInFile(l.t.game->files, l.t.game->state.levelFileName, 0));
}

}  // namespace
