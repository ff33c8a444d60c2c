// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu: its box, the bar's wrap, hotkeys in either case, the keys
// that quit, the missing-file boxes, loading from the menu, and the farewell
// listing. In-process first, then the whole program through vant02-headless.
#include <gtest/gtest.h>

#include <iterator>

#include "file_fault_kit.h"
#include "front/main_menu.h"
#include "front/text_windows.h"
#include "front_kit.h"

namespace {

// The rows of the menu's entries; the last is Konec.
constexpr int kEntryRows[] = {5, 7, 9, 11, 13, 15, 17, 19};
// Entries count from 1, so the number of rows, 8, is also the number of the last entry.
constexpr int kKonec = static_cast<int>(std::size(kEntryRows));

// The entry (from 1) whose label stands on black, or 0 when none or several.
int HighlightedEntry(const Game& game) {
  int found = 0;
  for (int i = 0; i < kKonec; ++i) {
    // Bits 4 to 6 of an attribute are the background: 0x0E gives 0, black, and 0x1E gives 0x10,
    // blue.
    if ((Attr(game, 21, kEntryRows[i]) & 0x70) == 0) {
      // A second black label means the bar was not wiped from its old entry; 0 matches no entry,
      // so the caller's comparison fails.
      if (found != 0) return 0;
      found = i + 1;
    }
  }
  return found;
}

// Fixture with one game and its front end. game refers into t, so t must stay declared before it.
// Tests that go through several cases make a new TestGame for each, so that the bar, the settings
// and the files of one case do not reach the next.
struct Menu : ::testing::Test {
  TestGame t;
  Game& game = *t.game;
  // Queues the keys and runs the menu until it returns, exits the program or asks for a key when
  // none is left. In the last case the screen stays as it was drawn for that wait, which is what
  // the tests then read.
  Outcome Run(const std::vector<RawKey>& keys) {
    t.Keys(keys);
    return RunScreen([&] { RunMainMenu(*t.front); });
  }
};

TEST_F(Menu, DrawsTheBoxTheLabelsAndTheCopyright) {
  EXPECT_EQ(Run({}).kind, Outcome::Kind::KeysUsedUp);
  // The frame: light blue on cyan block characters.
  EXPECT_EQ(CharAt(game, 20, 3), 219);
  EXPECT_EQ(CharAt(game, 21, 3), 223);
  EXPECT_EQ(CharAt(game, 60, 3), 219);
  EXPECT_EQ(CharAt(game, 20, 21), 219);
  EXPECT_EQ(CharAt(game, 59, 21), 220);
  EXPECT_EQ(CharAt(game, 20, 12), 219);
  EXPECT_EQ(CharAt(game, 60, 12), 219);
  EXPECT_EQ(Attr(game, 20, 12), 0x39);
  EXPECT_EQ(CharAt(game, 61, 12), ' ');
  // Title black on green in columns 22..30, footer white on magenta in 44..58.
  EXPECT_EQ(TextRow(game, 3).substr(21, 9), " M E N U ");
  // Attr counts columns from 1 and the string of TextRow from 0, so substr(21, 9) above covers
  // columns 22 to 30. In 0x20 the high digit is the green background and the low digit the black
  // letters.
  EXPECT_EQ(Attr(game, 22, 3), 0x20);
  EXPECT_EQ(Attr(game, 30, 3), 0x20);
  EXPECT_EQ(Attr(game, 31, 3), 0x39);
  EXPECT_EQ(TextRow(game, 21).substr(43, 15), " Stiskni Enter ");
  EXPECT_EQ(Attr(game, 44, 21), 0x5F);
  EXPECT_EQ(Attr(game, 58, 21), 0x5F);
  EXPECT_EQ(Attr(game, 59, 21), 0x39);
  // The fill between the labels: blue.
  EXPECT_EQ(Attr(game, 30, 6) & 0x70, 0x10);
  // Labels in yellow, the bar on entry 1, hotkey letters in light red.
  EXPECT_EQ(TextRow(game, 5).substr(20, 39), "               Nova  hra               ");
  // A label fills all 39 columns from 21 to 59, blanks included, so the bar is as wide as the
  // inside of the box.
  EXPECT_EQ(TextRow(game, 17).substr(20, 39), "           Setric  obrazovky           ");
  // Both are yellow, 0x0E on the bar's black and 0x1E on the blue of the other entries.
  EXPECT_EQ(Attr(game, 21, 5), 0x0E);
  EXPECT_EQ(Attr(game, 21, 7), 0x1E);
  struct Letter {
    int row, column;
    char letter;
  };
  // Columns follow from the centred labels: "Nova  hra" has 15 blanks before it, so it starts in
  // column 36 and its 'r' falls in column 43.
  for (Letter l : {Letter{5, 43, 'r'},
                   {7, 37, 'a'},
                   {9, 35, 'N'},
                   {11, 34, 'O'},
                   {13, 37, 'T'},
                   {15, 40, 'v'},
                   {17, 32, 'S'},
                   {19, 38, 'K'}}) {
    SCOPED_TRACE(l.letter);
    EXPECT_EQ(CharAt(game, l.column, l.row), l.letter);
    // Only the foreground is compared, as the letter of entry 1 stands on the bar and the others
    // on blue.
    EXPECT_EQ(Attr(game, l.column, l.row) & 0x0F, 12);
  }
  const std::string copyright(kCopyrightLine);
  EXPECT_EQ(TextRow(game, 25).substr(37, copyright.size()), copyright);
  EXPECT_EQ(Attr(game, 38, 25), 0x07);
  // The 25 characters begin in column 38 and end in column 62; the limit keeps the line clear of
  // the last column of the bottom row.
  EXPECT_LE(37 + copyright.size(), 79u);
  EXPECT_EQ(copyright.size(), 25u);
}

TEST_F(Menu, BarMovesAndWraps) {
  struct Case {
    const char* what;
    std::vector<RawKey> keys;
    int entry;
  };
  const Case cases[] = {
      {"nothing", {}, 1},
      {"Up on entry 1", {kUp}, kKonec},
      {"Down", {kDown}, 2},
      {"Down on Konec", {kUp, kDown}, 1},
      {"Page Down", {kPageDown}, kKonec},
      {"Page Up", {kDown, kDown, kPageUp}, 1},
      {"typed q", {Ch('q')}, kKonec},
      {"typed P and H", {Ch('P'), Ch('P'), Ch('H')}, 2},
      {"typed Q and I", {Ch('Q'), Ch('I')}, 1},
      {"a letter of no entry", {kDown, Ch('x'), Ch('z')}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame fresh;
    fresh.Keys(c.keys);
    EXPECT_EQ(RunScreen([&] { RunMainMenu(*fresh.front); }).kind, Outcome::Kind::KeysUsedUp);
    // The stored cursor and the drawn bar are checked apart, since either could move without the
    // other.
    EXPECT_EQ(fresh.front->menuCursor, c.entry);
    EXPECT_EQ(HighlightedEntry(*fresh.game), c.entry);
  }
}

TEST_F(Menu, KeyOfNoMeaningChangesNothingOnTheScreen) {
  // This game gets only the Down that the other run also starts with, so its screen is the one the
  // other must match in each character and attribute.
  TestGame plain;
  plain.Keys({kDown});
  EXPECT_EQ(RunScreen([&] { RunMainMenu(*plain.front); }).kind, Outcome::Kind::KeysUsedUp);
  // With the level file present, even a typed character 231 starts nothing.
  t.folder.Write("KVOL2.DAT", LevelFileText({LevelBlock{}}));
  EXPECT_EQ(Run({kDown, Ch('x'), Ch('7'), RawKey{231, 0}, Ch('#')}).kind,
            Outcome::Kind::KeysUsedUp);
  EXPECT_EQ(FirstDifference(game.screen.text.cells, plain.game->screen.text.cells), -1);
}

TEST_F(Menu, EnterAtOnceOrTheNewGameHotkeyStartsPlay) {
  // The bar must end on entry 1 even when the hotkey is pressed from entry 2, and the letter
  // counts whether it comes as a character or as a scan code.
  for (const std::vector<RawKey>& keys :
       {std::vector<RawKey>{kEnter}, {Ch('r')}, {kDown, Ch('R')}, {kDown, Ext('R')}}) {
    TestGame fresh;
    // Written in lower case, though the menu's own message names KVOL2.DAT: the file must be found
    // whatever the case of its name.
    fresh.folder.Write("kvol2.dat", LevelFileText({LevelBlock{}}));
    fresh.Keys(keys);
    EXPECT_EQ(RunScreen([&] { RunMainMenu(*fresh.front); }).kind, Outcome::Kind::Returned);
    EXPECT_EQ(fresh.front->menuCursor, 1);
    // 0 marks a new game; starting from a save slot sets it to 1.
    EXPECT_EQ(fresh.game->state.loadedGame, 0);
  }
}

TEST_F(Menu, HotkeysInEitherCaseAndScanCodesOpenTheirScreens) {
  // Each of these screens is still running when the script runs out, with the
  // bar already on its entry and the menu cleared away.
  struct Case {
    const char* what;
    RawKey key;
    int entry;
  };
  // End has the scan code 'O' and Delete 'S', so these keys open the same screens as the typed
  // letters.
  const Case cases[] = {
      {"o", Ch('o'), 4}, {"End", kEnd, 4},        {"t", Ch('t'), 5},       {"T", Ch('T'), 5},
      {"s", Ch('s'), 7}, {"Delete", Ext('S'), 7}, {"typed S", Ch('S'), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame fresh;
    fresh.Keys({c.key});
    EXPECT_EQ(RunScreen([&] { RunMainMenu(*fresh.front); }).kind, Outcome::Kind::KeysUsedUp);
    EXPECT_EQ(fresh.front->menuCursor, c.entry);
    // 219 is the corner of the menu's frame, so another character there shows that the menu is
    // gone.
    EXPECT_NE(CharAt(*fresh.game, 20, 3), 219);
  }
}

TEST_F(Menu, QuitKeysWriteTheSettingsAndEndWithExitCode0) {
  struct Case {
    const char* what;
    std::vector<RawKey> keys;
  };
  // Left belongs here because its scan code is 'K', the hotkey of Konec. Up reaches Konec by
  // wrapping from entry 1.
  const Case cases[] = {
      {"k", {Ch('k')}},       {"K", {kDown, Ch('K')}},           {"Left", {kLeft}},
      {"Esc", {kDown, kEsc}}, {"Enter on Konec", {kUp, kEnter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame fresh;
    // Each value goes to a line of its own in this order; 120 would show if a default were written
    // in its place.
    fresh.game->settings = Settings{0, 1, 0, 120};
    fresh.Keys(c.keys);
    const Outcome out = RunScreen([&] { RunMainMenu(*fresh.front); });
    EXPECT_EQ(out.kind, Outcome::Kind::Exited);
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(fresh.folder.Read("nas.dat"), "0\r\n1\r\n0\r\n120\r\n");
  }
}

TEST_F(Menu, MissingFilesAreReportedInABoxAndTheMenuStays) {
  struct Case {
    RawKey key;
    const char* text;
    // The shorter file name gets one blank more: 4 + 62 and 3 + 63 characters both make 66.
    int blanks;
    int entry;
  };
  for (const Case& c :
       {Case{kEnter, "K tomuto prikazu je treba soubor KVOL2.DAT a ten nebzl nalezen", 4, 1},
        Case{Ch('V'), "K tomuto prikazu je treba soubor VANT02.TXT a ten nebzl nalezen", 3, 6}}) {
    SCOPED_TRACE(c.text);
    TestGame shown;
    shown.Keys({c.key});
    EXPECT_EQ(RunScreen([&] { RunMainMenu(*shown.front); }).kind, Outcome::Kind::KeysUsedUp);
    const std::string line = std::string(c.blanks, ' ') + c.text;
    // One cell more than the line is compared, so that leftover characters right after the text
    // are noticed.
    EXPECT_EQ(TextRow(*shown.game, 20).substr(4, line.size() + 1), line + " ");

    TestGame after;
    after.Keys({c.key, kDown});  // the arrow only closes the box
    EXPECT_EQ(RunScreen([&] { RunMainMenu(*after.front); }).kind, Outcome::Kind::KeysUsedUp);
    // Had the arrow reached the menu as well, the bar would stand one entry further down.
    EXPECT_EQ(after.front->menuCursor, c.entry);
    EXPECT_EQ(HighlightedEntry(*after.game), c.entry);
    EXPECT_EQ(TextRow(*after.game, 20).find("K tomuto"), std::string::npos);
    EXPECT_TRUE(after.front->windows.open.empty());
  }
}

TEST_F(Menu, SettingsEntryComesBackWithTheBarOnIt) {
  t.folder.Write("NAS.DAT", "1\r\n1\r\n1\r\n66\r\n");
  // The 'a' opens the settings, the space turns sound from 1 to 0 and Esc goes back to the menu.
  // The file must hold the change by then, without the program being quit.
  EXPECT_EQ(Run({Ch('a'), Ch(' '), kEsc}).kind, Outcome::Kind::KeysUsedUp);
  EXPECT_EQ(HighlightedEntry(game), 2);
  EXPECT_EQ(t.folder.Read("NAS.DAT"), "0\r\n1\r\n1\r\n66\r\n");
  EXPECT_EQ(game.settings.sound, 0);
  EXPECT_EQ(TextRow(game, 7).substr(20, 39), "               Nastaveni               ");
}

TEST_F(Menu, LoadingAnEmptySlotStartsLevel0InTheWalledField) {
  // No saved-game file and no level file: the file is made and the slot played.
  EXPECT_EQ(Run({Ch('n'), Ch('3')}).kind, Outcome::Kind::Returned);
  EXPECT_EQ(CrLfLines(t.folder.Read("kvol2.sav")).size(), 600u);
  EXPECT_FALSE(game.screen.graphicsMode);
  EXPECT_EQ(game.state.loadedGame, 1);
  EXPECT_EQ(game.state.restartLevel, 1);
  // The level number shown is one more than the stored one, so level 0 of an empty slot is stored
  // as -1. Code that uses state.level as an index has to reckon with that.
  EXPECT_EQ(game.state.level + 1, 0);
  EXPECT_EQ(game.state.lives, 1);
  EXPECT_EQ(game.board.Get(0, 0), Tile::Armour);
  EXPECT_EQ(game.board.Get(62, 45), Tile::Airport);
  EXPECT_EQ(game.state.playerX, 1);
}

TEST_F(Menu, LeavingTheLoadScreenWithEscPutsTheBarOnKonec) {
  // 'x' names no slot and is passed over; Esc then leaves without loading, and the bar goes to the
  // last entry, not back to the load entry.
  EXPECT_EQ(Run({Ch('N'), Ch('x'), kEsc}).kind, Outcome::Kind::KeysUsedUp);
  EXPECT_FALSE(game.screen.graphicsMode);
  EXPECT_EQ(game.state.loadedGame, 0);
  EXPECT_EQ(t.front->menuCursor, kKonec);
  EXPECT_EQ(HighlightedEntry(game), kKonec);
}

TEST_F(Menu, QuittingLeavesTheFarewellListing) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "Radek " + std::to_string(i) + "\r\n";
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> rows;  // rows 1.. of the screen, right-trimmed
  };
  // Row 1 stays blank, then 22 of the file's 30 lines fill rows 2 to 23, and row 24 is blank
  // again.
  std::vector<std::string> long22 = {""};
  for (int i = 1; i <= 22; ++i) long22.push_back("   Radek " + std::to_string(i));
  long22.push_back("");
  const Case cases[] = {
      {"short file", "Prvni\r\nDruha\r\n", {"", "   Prvni", "   Druha", "", ""}},
      {"long file", text, long22},
      {"no file", "", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame fresh;
    if (!c.file.empty()) fresh.folder.Write("VANT02.TXT", c.file);
    fresh.Keys({Ch('k')});
    const Outcome out = RunScreen([&] { RunMainMenu(*fresh.front); });
    EXPECT_EQ(out.exitCode, 0);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      std::string row = TextRow(*fresh.game, static_cast<int>(i) + 1);
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
      // erased and compares equal to "".
      row.erase(row.find_last_not_of(' ') + 1);
      EXPECT_EQ(row, c.rows[i]) << "row " << i + 1;
    }
    EXPECT_EQ(TextRow(*fresh.game, 25), std::string(80, ' '));
    EXPECT_EQ(Attr(*fresh.game, 4, 2), 0x0F);
  }
}

TEST_F(Menu, QuittingWhileAWindowIsOpenListsOnTheWholeScreen) {
  // Closing the game's window while the message box waits quits from there.
  t.folder.Write("VANT02.TXT", "Prvni\r\nDruha\r\n");
  // With no keys the message box stops at its wait and its window stays open, which is the state
  // the quit has to start from.
  t.Keys({});
  EXPECT_EQ(RunScreen([&] { ShowMessageBox(*t.front, "zprava"); }).kind, Outcome::Kind::KeysUsedUp);
  const Outcome out = RunScreen([&] { QuitProgram(game, 1, 1, 1, 66); });
  EXPECT_EQ(out.exitCode, 0);
  // The three blanks count from the left edge of the screen; a listing confined to the open window
  // would start elsewhere.
  EXPECT_EQ(TextRow(game, 2).substr(0, 9), "   Prvni ");
  EXPECT_EQ(TextRow(game, 3).substr(0, 9), "   Druha ");
  // The missing-file boxes write their text on row 20, so remains of a window would show in these
  // lower rows.
  for (int row : {1, 20, 21, 22, 23}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(TextRow(game, row), std::string(80, ' '));
    EXPECT_EQ(Attr(game, 40, row), 0x0F);
  }
}

TEST_F(Menu, SettingsFileThatCannotBeWrittenEndsWithAnIoError) {
  FaultyFileSystem full;
  // The settings are the first thing written on quitting, so this write fails with ENOSPC, the
  // default writeErrno, and the exit code must be 101 instead of 0.
  full.failWriteAt = 1;
  game.files.UseFileSystem(full);
  const Outcome out = Run({Ch('k')});
  EXPECT_EQ(out.kind, Outcome::Kind::Exited);
  EXPECT_EQ(out.exitCode, 101);
}

}  // namespace

// The whole program through vant02-headless.
namespace {

// A game folder with a one-level file: the player at (5, 5) in a walled room.
struct Folder {
  TempFolder dir;
  explicit Folder(bool withLevels = true, const std::string& settings = "1\r\n1\r\n0\r\n33\r\n") {
    if (withLevels) {
      LevelBlock block;
      block.map.push_back(std::string(64, 'P'));
      // With the full rows above and below, this makes rows 0 to 46, each 64 characters wide and
      // closed by walls.
      for (int y = 1; y < 46; ++y) block.map.push_back("P" + std::string(62, ' ') + "P");
      block.map.push_back(std::string(64, 'P'));
      // The row comes first in map, so the 'K' below stands in column 20 of row 10.
      block.map[5][5] = '4';
      block.map[10][20] = 'K';
      block.text = "Prvni uroven";
      dir.Write("KVOL2.DAT", LevelFileText({block}));
    }
    // An empty string leaves the settings file out altogether instead of writing an empty one.
    if (!settings.empty()) dir.Write("NAS.DAT", settings);
  }
  // Each call starts the program anew on the same folder, so files written by one run are there
  // for the next.
  HeadlessRun Run(const std::string& keys, const std::vector<std::string>& extra = {}) const {
    return RunHeadless(dir.Path(), keys, extra);
  }
};

TEST(MenuProgram, EnterAtOnceStartsANewGameOnLevel1) {
  Folder f;
  const HeadlessRun run = f.Run("Enter wait:300");
  EXPECT_EQ(run.Field("ended"), "script") << run.standardError;
  EXPECT_EQ(run.Field("mode"), "graphics");
  EXPECT_EQ(run.Field("level"), "1");
  EXPECT_EQ(run.Field("lives"), "2");
  EXPECT_EQ(run.Field("playerX"), "5");
}

TEST(MenuProgram, QuitKeysEndWithTheSettingsFileWritten) {
  // The last script wraps both ways, 1 to 8, back to 1 and to 8 again, before Enter quits.
  for (const char* keys : {"\"k\"", "Down \"K\"", "Left", "Esc", "Up Enter", "Up Down Up Enter"}) {
    SCOPED_TRACE(keys);
    Folder f(true, "0\r\n1\r\n0\r\n99\r\n");
    const HeadlessRun run = f.Run(keys);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.Field("ended"), "exit 0");
    EXPECT_EQ(f.dir.Read("NAS.DAT"), "0\r\n1\r\n0\r\n99\r\n");
  }
  // Without a settings file the program must still quit cleanly and write its defaults.
  Folder none(false, "");
  EXPECT_EQ(none.Run("Esc").exitCode, 0);
  EXPECT_EQ(none.dir.Read("nas.dat"), "1\r\n1\r\n1\r\n66\r\n");
}

TEST(MenuProgram, MissingFilesShowTheirBoxes) {
  Folder f(false);
  const HeadlessRun level = f.Run("Enter");
  EXPECT_EQ(level.TextRow(20).substr(4, 66),
            "    K tomuto prikazu je treba soubor KVOL2.DAT a ten nebzl nalezen");
  const HeadlessRun text = f.Run("\"v\"");
  EXPECT_EQ(text.TextRow(20).substr(4, 66),
            "   K tomuto prikazu je treba soubor VANT02.TXT a ten nebzl nalezen");
  // Any key closes the box; the menu is back with nothing else started.
  const HeadlessRun after = f.Run("Enter Right");
  EXPECT_EQ(after.Field("ended"), "script");
  EXPECT_EQ(after.Field("mode"), "text");
  EXPECT_EQ(after.TextRow(5).substr(20, 39), "               Nova  hra               ");
  EXPECT_EQ(after.TextRow(20).find("K tomuto"), std::string::npos);
}

TEST(MenuProgram, LoadingAnEmptySlotPlaysLevel0InTheWalledField) {
  Folder f(false);
  const HeadlessRun run = f.Run("\"n3\" wait:300");
  EXPECT_EQ(run.Field("ended"), "script") << run.standardError;
  EXPECT_EQ(run.Field("mode"), "graphics");
  EXPECT_EQ(run.Field("level"), "0");
  EXPECT_EQ(run.Field("lives"), "1");
  EXPECT_EQ(run.Field("samuraiAlive"), "0");
  EXPECT_EQ(run.BoardRow(0).substr(0, 64), std::string(64, 'P'));
  // The '6' falls in column 62, the airport cell that the in-process test reads from the board.
  EXPECT_EQ(run.BoardRow(45).substr(0, 64), "P" + std::string(61, ' ') + "6P");
  EXPECT_EQ(CrLfLines(f.dir.Read("kvol2.sav")).size(), 600u);
}

TEST(MenuProgram, GameSavedInPlayLoadsBackFromTheMenu) {
  Folder f;
  // Play: two steps right, save into slot 5 as "Hra", quit to the menu, load slot 5.
  const HeadlessRun run = f.Run(
      "Enter wait:200 Right wait:200 Right wait:200 F2 \"5Hra\" Enter "
      "wait:200 \"q\" wait:200 \"n5\" wait:300");
  EXPECT_EQ(run.Field("ended"), "script") << run.standardError;
  const auto lines = CrLfLines(f.dir.Read("kvol2.sav"));
  ASSERT_EQ(lines.size(), 600u);
  // Slot 5 starts at index 300 of the 600 lines, with the typed name first and the level's text 8
  // lines further on.
  EXPECT_EQ(lines[300], "Hra");
  EXPECT_EQ(lines[300 + 8], "Prvni uroven");
  EXPECT_EQ(lines[300 + 12], "1");
  EXPECT_EQ(run.Field("level"), "1");
  EXPECT_EQ(run.Field("lives"), "2");
  // The start in column 5 plus the two steps right, so the position came from the save and not
  // from a new game.
  EXPECT_EQ(run.Field("playerX"), "7");
  EXPECT_EQ(run.Field("playerY"), "5");
  EXPECT_EQ(run.BoardRow(10).substr(20, 1), "K");
  EXPECT_EQ(run.BoardRow(5).substr(5, 1), " ");
}

TEST(MenuProgram, EscOnTheLoadScreenInPlayIsNoSuicideAndLeavesThePicture) {
  Folder f;
  TempFolder shots;
  // The run without the load screen gives the picture to match; the PNG files are compared byte
  // for byte, so one changed pixel is enough to fail.
  const HeadlessRun plain = f.Run("Enter wait:300", {"--shot", shots.File("a.png")});
  const HeadlessRun esc =
      f.Run("Enter wait:300 F3 wait:100 Esc wait:300", {"--shot", shots.File("b.png")});
  EXPECT_EQ(esc.Field("ended"), "script") << esc.standardError;
  // A new game has 2 lives, so an Esc that reached the game as a suicide would show here.
  EXPECT_EQ(esc.Field("lives"), "2");
  EXPECT_EQ(esc.Field("level"), "1");
  EXPECT_EQ(esc.Field("message"), plain.Field("message"));
  EXPECT_EQ(shots.Read("a.png"), shots.Read("b.png")) << "the play screen differs after the box";
}

}  // namespace
