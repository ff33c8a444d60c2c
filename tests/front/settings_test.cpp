// SPDX-License-Identifier: GPL-2.0-or-later
// The settings screen: the keys and wraps of its rows, what a hand-edited or
// short file shows, the words kept between visits and the file it leaves.
#include "front/settings.h"

#include <gtest/gtest.h>

#include "front_kit.h"

namespace {

// Checks the settings screen by writing a settings file, feeding keys and reading back the text
// rows and the file left behind. The file is four CR LF lines in the order sound, remarks,
// flights, speed, and this helper builds both the inputs and the expected results. Table tests
// make a new machine for each case, while the fixture's Run can visit the screen repeatedly on one
// machine. The last test goes through the whole program from the main menu instead of calling the
// screen directly.
std::string File(int sound, int remarks, int flights, int speed) {
  return std::to_string(sound) + "\r\n" + std::to_string(remarks) + "\r\n" +
         std::to_string(flights) + "\r\n" + std::to_string(speed) + "\r\n";
}

// Keeps one machine for the whole test, so a second Run sees what the first visit left in memory.
// WordsAreKeptBetweenVisitsForValuesOtherThan0And1 depends on this.
struct SettingsScreen : ::testing::Test {
  TestGame t;
  Game& game = *t.game;
  // Runs the screen with the keys and returns how it ended.
  Outcome Run(const std::vector<RawKey>& keys) {
    t.Keys(keys);
    return RunScreen([&] { RunSettingsScreen(*t.front); });
  }
};

TEST_F(SettingsScreen, KeysChangeTheValuesAndWrapAsTheyShould) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<RawKey> keys;
    std::string written;
  };
  // The marker starts on row 1, so three Downs reach the speed on row 4.
  const std::vector<RawKey> toSpeed = {kDown, kDown, kDown};
  // Takes the first list by value, so toSpeed itself stays unchanged for the next case.
  auto with = [](std::vector<RawKey> a, const std::vector<RawKey>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Speed runs from 1 to 9999, and a step past either end lands on the other end without carrying
  // the remainder: 9995 + 10 gives 1, not 6. A toggle turns 1 into 0 and the other values tried
  // (0, 2, 7) into 1 where shown. Lines absent from a short file count as 0, so "two lines" has
  // flights 0 and speed 0, and its Esc then turns that speed into 9999.
  const Case cases[] = {
      {"9999 + Right", File(1, 1, 1, 9999), with(toSpeed, {kRight, kEsc}), File(1, 1, 1, 1)},
      {"1 + Left", File(1, 1, 1, 1), with(toSpeed, {kLeft, kEsc}), File(1, 1, 1, 9999)},
      {"9995 + Page Up", File(1, 1, 1, 9995), with(toSpeed, {kPageUp, kEsc}), File(1, 1, 1, 1)},
      {"Page Down", File(1, 1, 1, 66), with(toSpeed, {kPageDown, kEsc}), File(1, 1, 1, 56)},
      {"+ and -", File(1, 1, 1, 66), with(toSpeed, {Ch('+'), Ch('+'), Ch('-'), kEsc}),
       File(1, 1, 1, 67)},
      {"Home", File(1, 1, 1, 66), with(toSpeed, {kHome, kEsc}), File(1, 1, 1, 1)},
      {"End", File(1, 1, 1, 66), with(toSpeed, {kEnd, kEsc}), File(1, 1, 1, 9999)},
      {"Home and End elsewhere", File(1, 1, 1, 66), {kHome, kDown, kEnd, kEsc}, File(1, 1, 1, 66)},
      {"Up from row 1 is the speed row",
       File(1, 1, 1, 66),
       {kUp, kRight, Ch('q')},
       File(1, 1, 1, 67)},
      {"Down from row 4 is row 1",
       File(1, 1, 1, 66),
       {kUp, kDown, Ch(' '), kEnter},
       File(0, 1, 1, 66)},
      {"Right, Left, blank and Tab toggle",
       File(1, 1, 1, 66),
       {kRight, kDown, kLeft, kDown, Ch('\t'), kDown, Ch(' '), kEsc},
       File(0, 0, 0, 66)},
      {"a hand-edited 2 toggles to 1",
       File(2, 7, 1, 66),
       {Ch(' '), kDown, Ch(' '), kEsc},
       File(1, 1, 1, 66)},
      {"speed 0 becomes 9999 on any key", File(1, 1, 1, 0), {Ch('x'), kEsc}, File(1, 1, 1, 9999)},
      {"two lines", "0\r\n1\r\n", {kEsc}, File(0, 1, 0, 9999)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new machine per case, since the screen remembers words between visits and unread keys
    // could spill into the next case.
    TestGame fresh;
    fresh.folder.Write("NAS.DAT", c.file);
    fresh.Keys(c.keys);
    EXPECT_EQ(RunScreen([&] { RunSettingsScreen(*fresh.front); }).kind, Outcome::Kind::Returned);
    EXPECT_EQ(fresh.folder.Read("NAS.DAT"), c.written);
    EXPECT_EQ(fresh.front->menuKey, 0);
  }
}

TEST_F(SettingsScreen, ShowsTheRowsWithTheMarker) {
  t.folder.Write("nas.dat", File(1, 0, 1, 120));
  // No leaving key is queued, so the run stops with the screen still up and its rows can be read.
  EXPECT_EQ(Run({kDown}).kind, Outcome::Kind::KeysUsedUp);
  EXPECT_EQ(TextRow(game, 9).substr(19, 14), "     Zvuk: ano");
  // Offsets into the row string count from 0 but CharAt columns count from 1: the marker is at
  // offset 19 + 3 = 22, which is column 23 below.
  EXPECT_EQ(TextRow(game, 11).substr(19, 32), "   \xAF Peprne poznamky agenta: ne ");
  EXPECT_EQ(TextRow(game, 13).substr(19, 38), "     Prilety a odlety vrtulnikem: ano ");
  EXPECT_EQ(TextRow(game, 15).substr(19, 47), "     Turbo vaseho pocitace je: 120 MHz         ");
  EXPECT_EQ(CharAt(game, 23, 11), 175);
  EXPECT_EQ(Attr(game, 23, 11), 0x0A);
  EXPECT_EQ(CharAt(game, 23, 9), ' ');  // the old marker wiped
  EXPECT_EQ(Attr(game, 25, 9), 0x0E);
}

// No key is queued in these cases, because a key press would already turn speed 0 into 9999. They
// show the values exactly as read: a missing line appears as 0 or "ne", and a 2 leaves the place
// of the word blank.
TEST_F(SettingsScreen, FileValuesShownAsReadOnTheFirstVisit) {
  struct Case {
    const char* what;
    std::string file;
    int row;
    std::string shown;
  };
  const Case cases[] = {
      {"speed 0", File(1, 1, 1, 0), 15, "Turbo vaseho pocitace je: 0 MHz "},
      {"two lines", "1\r\n0\r\n", 13, "Prilety a odlety vrtulnikem: ne "},
      {"two lines, speed", "1\r\n0\r\n", 15, "Turbo vaseho pocitace je: 0 MHz "},
      {"a 2 has no word", File(2, 1, 1, 66), 9, "Zvuk:  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame fresh;
    fresh.folder.Write("NAS.DAT", c.file);
    EXPECT_EQ(RunScreen([&] { RunSettingsScreen(*fresh.front); }).kind, Outcome::Kind::KeysUsedUp);
    EXPECT_EQ(TextRow(*fresh.game, c.row).substr(24, c.shown.size()), c.shown);
  }
}

TEST_F(SettingsScreen, WordsAreKeptBetweenVisitsForValuesOtherThan0And1) {
  t.folder.Write("NAS.DAT", File(1, 0, 1, 66));
  EXPECT_EQ(Run({kEsc}).kind, Outcome::Kind::Returned);
  // Replaces the file that the first visit wrote on Esc. 5 has no word of its own, so the rows go
  // on showing "ano" and "ne" from the first visit.
  t.folder.Write("NAS.DAT", File(5, 5, 1, 66));
  EXPECT_EQ(Run({}).kind, Outcome::Kind::KeysUsedUp);
  EXPECT_EQ(TextRow(game, 9).substr(24, 11), "Zvuk: ano  ");
  EXPECT_EQ(TextRow(game, 11).substr(24, 28), "Peprne poznamky agenta: ne  ");
}

TEST_F(SettingsScreen, MissingFileIsCreatedWithTheDefaults) {
  // With no keys queued, the file checked next must have been created on entering the screen, not
  // on leaving it.
  EXPECT_EQ(Run({}).kind, Outcome::Kind::KeysUsedUp);
  EXPECT_EQ(t.folder.Read("nas.dat"), File(1, 1, 1, 66));
  EXPECT_EQ(TextRow(game, 15).substr(24, 33), "Turbo vaseho pocitace je: 66 MHz ");
}

TEST_F(SettingsScreen, WritesExactlyWhatWasShownLastOnEveryLeavingKey) {
  for (RawKey leave : {kEsc, kEnter, Ch('q')}) {
    TestGame fresh;
    fresh.folder.Write("NAS.DAT", File(1, 1, 1, 66));
    // Down and Right turn remarks from 1 to 0; two more Downs reach the speed, where two Page Ups
    // make 66 into 76 and then 86.
    fresh.Keys({kDown, kRight, kDown, kDown, kPageUp, kPageUp, leave});
    EXPECT_EQ(RunScreen([&] { RunSettingsScreen(*fresh.front); }).kind, Outcome::Kind::Returned);
    EXPECT_EQ(fresh.folder.Read("NAS.DAT"), File(1, 0, 1, 86));
    // The settings in memory must agree with the file, so the changes hold without reading it
    // again.
    EXPECT_EQ(fresh.game->settings.remarks, 0);
    EXPECT_EQ(fresh.game->settings.speedMHz, 86);
  }
}

TEST_F(SettingsScreen, MalformedFileEndsWith106) {
  t.folder.Write("NAS.DAT", "1\r\nano\r\n1\r\n66\r\n");
  const Outcome out = Run({kEsc});
  EXPECT_EQ(out.kind, Outcome::Kind::Exited);
  EXPECT_EQ(out.exitCode, 106);
  // The program ends before writing anything back, so the malformed text survives byte for byte.
  EXPECT_EQ(t.folder.Read("NAS.DAT"), "1\r\nano\r\n1\r\n66\r\n");
}

}  // namespace

namespace {

TEST(SettingsProgram, ChangesMadeOnTheScreenAreInTheFileAndInPlay) {
  TempFolder dir;
  dir.Write("NAS.DAT", "1\r\n1\r\n1\r\n9999\r\n");
  // Settings: sound off, speed wraps to 1, then quit from the menu.
  const HeadlessRun run = RunHeadless(dir.Path(), "\"a\" Space Up Right Esc wait:10");
  EXPECT_EQ(run.Field("ended"), "script") << run.standardError;
  EXPECT_EQ(run.Field("sound"), "0");
  EXPECT_EQ(run.Field("speedMHz"), "1");
  EXPECT_EQ(run.TextRow(7).substr(20, 39), "               Nastaveni               ");
  EXPECT_EQ(dir.Read("NAS.DAT"), "0\r\n1\r\n1\r\n1\r\n");
}

}  // namespace
