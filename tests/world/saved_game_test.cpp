// SPDX-License-Identifier: GPL-2.0-or-later
// The saved-game file: the fresh file, slot offsets, names, a round trip of
// a game, what the loader leaves alone, and that saving never spoils the file.
#include "world/saved_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "file_fault_kit.h"
#include "test_kit.h"

namespace {

// Splits at "\r\n". A line end at the very end of the text adds no empty last line, so a file of
// 600 ended lines gives 600 entries, while empty lines in between are kept. A last piece without a
// line end is kept too.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The reverse of LinesOf for a text that ends with a line end.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// A file whose slot k is named "Slot k" and stores k in every number line,
// with the player at column k + 1 of row k + 1.
std::string NumberedFile() {
  std::vector<std::string> lines;
  for (int k = 0; k < 10; ++k) {
    const auto slot = EmptySlotLines();
    for (int i = 0; i < 60; ++i) {
      std::string line = slot[i];
      if (i == 0) line = "Slot " + std::to_string(k);
      if (i >= 1 && i <= 12 && i != 8) line = std::to_string(k + 10);
      if (i == 8) line = "Text " + std::to_string(k);
      if (i >= 13) {
        // The empty slot already has a player mark; it is blanked so that the one added below is
        // the only "4" in the slot.
        for (char& c : line) {
          if (c == '4') c = ' ';
        }
        if (i == 13 + k + 1) line[k + 1] = '4';
      }
      lines.push_back(line);
    }
  }
  return Joined(lines);
}

// Gives back the ProgramExit thrown by f, or code -1 when f returns, which no test expects.
ProgramExit ExitOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramExit& exit) {
    return exit;
  }
  return ProgramExit{-1, ""};
}

// Each test gets its own game and folder. t has to stay the first member, because the two
// references are bound through it and members are set up in the order of their declaration.
struct SavedGame : ::testing::Test {
  TestGame t;
  Game& game = *t.game;
  GameState& s = game.state;
};

TEST_F(SavedGame, FreshFileHasTenEmptySlotsOf60Lines) {
  WriteFreshSaveFile(game.files);
  const std::string text = t.folder.Read("kvol2.sav");
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  const auto lines = LinesOf(text);
  ASSERT_EQ(lines.size(), 600u);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(k);
    const auto* slot = &lines[static_cast<size_t>(60 * k)];
    const std::vector<std::string> head(slot, slot + 13);
    EXPECT_EQ(head, (std::vector<std::string>{"Nic", "0", "1", "0", "0", "0", "0", "0", "0 - N I C",
                                              "0", "1", "0", "0"}));
    // Board rows are stored 65 characters wide, so the blank after the 64 wall characters is
    // column 64.
    EXPECT_EQ(slot[13], std::string(64, 'P') + " ");
    EXPECT_EQ(slot[14], "P4" + std::string(61, ' ') + "P ");
    for (int i = 15; i < 58; ++i) EXPECT_EQ(slot[i], "P" + std::string(62, ' ') + "P ") << i;
    // The "6" is at column 62 of row 45, where the next but one test finds the Airport.
    EXPECT_EQ(slot[58], "P" + std::string(61, ' ') + "6P ");
    EXPECT_EQ(slot[59], std::string(64, 'P') + " ");
  }
  for (const std::string& name : ReadSlotNames(game.files)) EXPECT_EQ(name, "Nic");
}

TEST_F(SavedGame, EachSlotIsFoundAtItsOffset) {
  t.folder.Write("KVOL2.SAV", NumberedFile());  // the name in any case
  const auto names = ReadSlotNames(game.files);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(names[k], "Slot " + std::to_string(k));

  LoadSlot(game.files, game.board, game.state, 9);  // 540 lines skipped
  EXPECT_EQ(s.diamonds, 19);
  EXPECT_EQ(s.levelText, "Text 9");
  // The file holds 19; the loader stores one less.
  EXPECT_EQ(s.level, 19 - 1);
  EXPECT_EQ(s.playerX, 10);
  EXPECT_EQ(s.playerY, 10);
}

TEST_F(SavedGame, EmptySlotLoadsLevelZeroInTheWalledField) {
  WriteFreshSaveFile(game.files);
  game.board.Set(30, 20, Tile::Stone);  // from a game before: overwritten by the slot
  LoadSlot(game.files, game.board, game.state, 6);
  // The stored level 0 becomes -1 in the state.
  EXPECT_EQ(s.level + 1, 0);
  EXPECT_EQ(s.lives, 1);
  EXPECT_EQ(s.diamonds, 0);
  EXPECT_EQ(s.diamondsNeeded, 1);
  EXPECT_EQ(s.levelText, "0 - N I C");
  EXPECT_EQ(s.samuraiAlive, 0);
  // No samurai gives 100 and no teleporter 103, where the level loader uses 100 for teleporters.
  // Both lie outside the board.
  EXPECT_EQ(s.samuraiX, 100);
  EXPECT_EQ(s.teleAX, 103);
  EXPECT_EQ(s.teleBY, 103);
  EXPECT_EQ(s.playerX, 1);
  EXPECT_EQ(s.playerY, 1);
  EXPECT_EQ(s.startX, 1);
  EXPECT_EQ(game.board.Get(1, 1), Tile::PlayerStart);
  EXPECT_EQ(game.board.Get(62, 45), Tile::Airport);
  EXPECT_EQ(game.board.Get(0, 0), Tile::Armour);
  EXPECT_EQ(game.board.Get(63, 46), Tile::Armour);
  EXPECT_EQ(game.board.Get(30, 20), Tile::Empty);
}

TEST_F(SavedGame, NameIsReadBackAsItsFirst33Characters) {
  WriteFreshSaveFile(game.files);
  const std::string name34 = "abcdefghijklmnopqrstuvwxyz01234567";
  ASSERT_EQ(name34.size(), 34u);
  SaveSlot(game.files, game.board, game.state, 2, name34);
  EXPECT_EQ(LinesOf(t.folder.Read("kvol2.sav"))[120], name34);
  EXPECT_EQ(ReadSlotNames(game.files)[2], name34.substr(0, 33));
  EXPECT_EQ(ReadSlotNames(game.files)[3], "Nic");
}

TEST_F(SavedGame, GameSurvivesASaveAndALoad) {
  WriteFreshSaveFile(game.files);
  const std::string before = t.folder.Read("kvol2.sav");
  // Every tile with a character, in rows 2 and 3, walls round the rest.
  int x = 1;
  for (const TileInfo& tile : AllTiles()) {
    // SatanTrigger is left out because it would not come back: the loader skips its character.
    if (tile.levelChar == '\0' || tile.value == Tile::SatanTrigger) continue;
    game.board.Set(x, 2, tile.value);
    ++x;
  }
  for (int i = 0; i < 65; ++i) game.board.Set(i, 46, Tile::Armour);
  game.board.Set(64, 5, Tile::Diamond);  // column 64 is stored too
  // These two stand below row 2, so the loader meets them after any teleporter placed by the loop,
  // and their positions are the ones that remain.
  game.board.Set(40, 10, Tile::TeleporterA);
  game.board.Set(50, 30, Tile::TeleporterB);
  // The player and the samurai are set in the state only; SaveSlot has to put their marks "4" and
  // "1" into the stored rows itself, as checked below.
  s.playerX = 12, s.playerY = 20;
  s.samuraiAlive = 1, s.samuraiX = 33, s.samuraiY = 44;
  s.diamonds = 3, s.diamondsNeeded = 7, s.hasWheel = 1, s.tickDelay = 120, s.bombs = 4;
  s.blueKeys = 100000, s.brownKeys = -2, s.levelText = "Uroven sedm";
  s.bombFuse = 15, s.lives = 5, s.immortal = 1, s.level = 7;
  // A copy from before the save, to compare the loaded board with.
  Board saved = game.board;
  SaveSlot(game.files, game.board, game.state, 4, "Muj stav");

  // Other slots are copied unchanged.
  const auto oldLines = LinesOf(before);
  const auto newLines = LinesOf(t.folder.Read("kvol2.sav"));
  ASSERT_EQ(newLines.size(), 600u);
  for (size_t i = 0; i < 600; ++i) {
    if (i / 60 != 4) {
      ASSERT_EQ(newLines[i], oldLines[i]) << "line " << i + 1;
    }
  }
  EXPECT_EQ(newLines[240].substr(0), "Muj stav");
  // Slot start 240, 13 header lines, then row 44, column 33.
  EXPECT_EQ(newLines[240 + 13 + 44][33], '1');
  EXPECT_EQ(newLines[240 + 13 + 20][12], '4');

  // The slot is loaded into a second game, so no value can pass merely because it was left over
  // from the first.
  TestGame other;
  Game& g = *other.game;
  std::filesystem::copy_file(t.folder.File("kvol2.sav"), other.folder.File("kvol2.sav"));
  LoadSlot(g.files, g.board, g.state, 4);
  const GameState& l = g.state;
  EXPECT_EQ(l.diamonds, 3);
  EXPECT_EQ(l.diamondsNeeded, 7);
  EXPECT_EQ(l.hasWheel, 1);
  EXPECT_EQ(l.tickDelay, 120);
  EXPECT_EQ(l.bombs, 4);
  EXPECT_EQ(l.blueKeys, 100000);
  EXPECT_EQ(l.brownKeys, -2);
  EXPECT_EQ(l.levelText, "Uroven sedm");
  EXPECT_EQ(l.bombFuse, 15);
  EXPECT_EQ(l.lives, 5);
  EXPECT_EQ(l.immortal, 1);
  EXPECT_EQ(l.level, 6);  // the level set-up adds 1
  EXPECT_EQ(l.playerX, 12);
  EXPECT_EQ(l.playerY, 20);
  EXPECT_EQ(l.startX, 12);
  EXPECT_EQ(l.startY, 20);
  EXPECT_EQ(l.samuraiAlive, 1);
  EXPECT_EQ(l.samuraiX, 33);
  EXPECT_EQ(l.samuraiY, 44);
  EXPECT_EQ(l.samuraiStartX, 33);
  EXPECT_EQ(l.samuraiPrevY, 44);
  EXPECT_EQ(l.teleAX, 40);
  EXPECT_EQ(l.teleAY, 10);
  EXPECT_EQ(l.teleBX, 50);
  EXPECT_EQ(l.teleBY, 30);
  // The loader puts a PlayerStart tile where it reads the "4"; the board that was saved had none
  // there.
  saved.Set(12, 20, Tile::PlayerStart);
  for (int y = 0; y < 47; ++y) {
    for (int cx = 0; cx < 65; ++cx) {
      ASSERT_EQ(g.board.Get(cx, y), saved.Get(cx, y)) << cx << "," << y;
    }
  }
}

TEST_F(SavedGame, LoaderLeavesUndecodedCellsAsTheyWere) {
  WriteFreshSaveFile(game.files);
  auto lines = LinesOf(t.folder.Read("kvol2.sav"));
  // Slot 1, board row 3: an unknown character, ";" and "3" at columns 5..7.
  lines[60 + 13 + 3].replace(5, 3, "x;3");
  t.folder.Write("kvol2.sav", Joined(lines));
  // Stone in advance makes an untouched cell visible: if the loader cleared unknown characters,
  // these would be Empty.
  for (int cx = 5; cx <= 7; ++cx) game.board.Set(cx, 3, Tile::Stone);
  game.board.Set(65, 10, Tile::Wall);  // column 65 and row 47 are not stored
  game.board.Set(20, 47, Tile::Wall);
  LoadSlot(game.files, game.board, game.state, 1);
  for (int cx = 5; cx <= 7; ++cx) EXPECT_EQ(game.board.Get(cx, 3), Tile::Stone) << cx;
  // A blank, by contrast, is decoded and sets Empty.
  EXPECT_EQ(game.board.Get(8, 3), Tile::Empty);
  EXPECT_EQ(game.board.Get(65, 10), Tile::Wall);
  EXPECT_EQ(game.board.Get(20, 47), Tile::Wall);
}

TEST_F(SavedGame, SamuraiCellIsEmptyAfterALoadWhateverTheBoardHeldBefore) {
  WriteFreshSaveFile(game.files);
  s.playerX = 5, s.playerY = 5;
  s.samuraiAlive = 1, s.samuraiX = 20, s.samuraiY = 20;
  game.board.Set(20, 20, Tile::Empty);
  SaveSlot(game.files, game.board, game.state, 0, "s");
  game.board.Set(20, 20, Tile::Wall);  // the game goes on; the samurai's old cell holds a wall
  LoadSlot(game.files, game.board, game.state, 0);
  // The stored "1" must clear its cell as well as place the samurai, or the wall would remain
  // under him.
  EXPECT_EQ(game.board.Get(20, 20), Tile::Empty);
}

TEST_F(SavedGame, SatanCellsAreWrittenAsCharactersTheLoaderSkips) {
  WriteFreshSaveFile(game.files);
  game.board.Set(10, 3, Tile::SatanTrigger);
  game.board.Set(28, 16, Tile::SatanDefeated);
  SaveSlot(game.files, game.board, game.state, 0, "peklo");
  const auto lines = LinesOf(t.folder.Read("kvol2.sav"));
  EXPECT_EQ(lines[13 + 3][10], ';');
  EXPECT_EQ(lines[13 + 16][28], '3');
  // Bombs show that the load leaves both cells alone; the Satan tiles do not come back from the
  // file.
  game.board.Set(10, 3, Tile::Bomb);
  game.board.Set(28, 16, Tile::Bomb);
  LoadSlot(game.files, game.board, game.state, 0);
  EXPECT_EQ(game.board.Get(10, 3), Tile::Bomb);
  EXPECT_EQ(game.board.Get(28, 16), Tile::Bomb);
}

TEST_F(SavedGame, EmptyNameOrLevelTextDoesNotShiftTheSlotsAfterIt) {
  WriteFreshSaveFile(game.files);
  s.levelText = "";
  s.level = 3;
  s.playerX = 2, s.playerY = 2;
  // The empty name and the empty text must each still take up a line. If the skipping passed over
  // them, slot 4 and those after it would be read from the wrong line.
  SaveSlot(game.files, game.board, game.state, 3, "");
  const auto names = ReadSlotNames(game.files);
  EXPECT_EQ(names[3], "");
  EXPECT_EQ(names[4], "Nic");
  EXPECT_EQ(names[9], "Nic");
  LoadSlot(game.files, game.board, game.state, 4);
  EXPECT_EQ(s.levelText, "0 - N I C");
  EXPECT_EQ(s.playerX, 1);
  LoadSlot(game.files, game.board, game.state, 3);
  EXPECT_EQ(s.levelText, "");
  EXPECT_EQ(s.level, 2);
}

TEST_F(SavedGame, ShortFileIsCompletedWithEmptySlotsWhenSaved) {
  auto lines = LinesOf(NumberedFile());
  // 150 = 2 * 60 + 30.
  lines.resize(150);  // slots 0 and 1 whole, slot 2 half
  t.folder.Write("kvol2.sav", Joined(lines));
  SaveSlot(game.files, game.board, game.state, 8, "osm");
  const auto now = LinesOf(t.folder.Read("kvol2.sav"));
  ASSERT_EQ(now.size(), 600u);
  // Slot 2 keeps its name although its rows broke off; slots 3 to 7 and 9 are filled in as empty
  // ones, because slot 8 can only stand at its offset when all before it are whole.
  EXPECT_EQ(ReadSlotNames(game.files),
            (std::array<std::string, 10>{"Slot 0", "Slot 1", "Slot 2", "Nic", "Nic", "Nic", "Nic",
                                         "Nic", "osm", "Nic"}));
}

TEST_F(SavedGame, MalformedNumberEndsWith106AndLeavesTheFile) {
  WriteFreshSaveFile(game.files);
  auto lines = LinesOf(t.folder.Read("kvol2.sav"));
  lines[120 + 5] = "x";  // slot 2, bombs
  const std::string text = Joined(lines);
  t.folder.Write("kvol2.sav", text);
  EXPECT_EQ(ExitOf([&] { LoadSlot(game.files, game.board, game.state, 2); }).code, 106);
  EXPECT_EQ(t.folder.Read("kvol2.sav"), text);
}

TEST_F(SavedGame, FailedWriteEndsWithAnErrorAndKeepsTheOldFile) {
  WriteFreshSaveFile(game.files);
  const std::string before = t.folder.Read("kvol2.sav");
  FaultyFileSystem noRoom;
  noRoom.failWriteAt = 1;
  game.files.UseFileSystem(noRoom);
  EXPECT_EQ(ExitOf([&] { SaveSlot(game.files, game.board, game.state, 5, "nikdy"); }).code, 101);
  // The machine's own file system goes back in first, so that the child run below fails through
  // the size limit and not through noRoom.
  game.files.UseFileSystem(MachineFileSystem());
  EXPECT_EQ(t.folder.Read("kvol2.sav"), before);
  // A write that breaks off half way (a full disk) leaves the old file too.
  const ChildRun full = RunInChild([&] {
    // The limit is set in the child so that it does not bind the test program. 1000 bytes is far
    // below a whole file, whose board rows alone take 10 * 47 * 67 = 31490, so the write breaks
    // off part way.
    LimitFileSizeAsOnAFullDisk(1000);
    SaveSlot(game.files, game.board, game.state, 5, "nikdy");
  });
  EXPECT_EQ(full.exitCode, 101) << full.standardError;
  EXPECT_EQ(t.folder.Read("kvol2.sav"), before);
}

}  // namespace
