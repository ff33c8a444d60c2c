// SPDX-License-Identifier: GPL-2.0-or-later
// vant02-headless as tests, tools and bug reports use it: how runs end, what
// a bad script or option gives, and the dump, trace and shot it leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/dump_writer.h"
#include "test_kit.h"
#include "view/png.h"
#include "world/game_state.h"
#include "world/tiles.h"

namespace {

// Runs the headless program on short key scripts and checks what it leaves: exit code, standard
// error, dump, trace and picture. Tables of cases cover the ways a run ends and the scripts and
// options it refuses; the later tests take the dump, the trace and the picture apart by position,
// so they fix the layout of those outputs. A refused run stops before the game starts and writes
// nothing, while a failure to write at the end comes after a complete run. LinesOf yields no extra
// empty line for a final line break, so its size is the number of lines.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Settings that skip the helicopter flights, so play starts at once.
constexpr const char* kNoFlights = "1\r\n1\r\n0\r\n66\r\n";

// A level of 6 by 4 cells with the player at (1, 1). The rest of the board stays blank, which the
// play test checks on row 4.
LevelBlock SmallLevel() {
  LevelBlock b;
  b.map = {"222222", "24 5 2", "2    6", "222222"};
  b.diamondsNeeded = 1;
  b.text = "Mala zkouska";
  return b;
}

}  // namespace

// The exit code and the ended field go together: "script" gives 0, "exit N" gives N and "timeout"
// gives 124.
struct EndCase {
  const char* name;
  const char* settings;  // NAS.DAT, or nullptr for none
  const char* script;
  std::vector<std::string> args;
  int exitCode;
  const char* ended;
};

// The time limit is inclusive: a key released at 5000 ms still counts with a limit of 5000, but
// not with 4999. The default limit is one hour, 3600000 ms, so a key at 3600001 comes too late.
TEST(HeadlessDriver, ARunEndsByTheProgramTheScriptOrTheClock) {
  const EndCase cases[] = {
      {"script used up in the menu", nullptr, "", {}, 0, "script"},
      {"a trailing wait then the menu asks", nullptr, "wait:2000", {}, 0, "script"},
      {"Esc quits from the menu", nullptr, "Esc", {}, 0, "exit 0"},
      {"a malformed settings file", "abc\r\n", "Esc", {}, 106, "exit 106"},
      {"a key released after the limit",
       nullptr,
       "wait:5000 Esc",
       {"--max-ms", "4999"},
       124,
       "timeout"},
      {"a key released at the limit", nullptr, "wait:5000 Esc", {"--max-ms", "5000"}, 0, "exit 0"},
      {"past the default hour", nullptr, "wait:3600001 Esc", {}, 124, "timeout"},
  };
  for (const EndCase& c : cases) {
    TempFolder dir;
    // Without the file the program runs on its default settings.
    if (c.settings) dir.Write("NAS.DAT", c.settings);
    const HeadlessRun run = RunHeadless(dir.Path(), c.script, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.standardError;
    EXPECT_EQ(run.Field("ended"), c.ended) << c.name;
    const auto trace = LinesOf(run.trace);
    const bool exited = std::string(c.ended).starts_with("exit");
    ASSERT_FALSE(trace.empty()) << c.name;
    // Works in both directions: a program that left by itself must have its exit as the last trace
    // line, and a run ended by the script or the clock must not have its ending traced there.
    EXPECT_EQ(trace.back().ends_with(std::string(" ") + c.ended), exited)
        << c.name << ": " << trace.back();
  }
}

TEST(HeadlessDriver, TheProgramsReportGoesToStandardError) {
  TempFolder dir;
  dir.Write("NAS.DAT", "abc\r\n");
  // The script is empty because the settings are read before any key is needed. With good settings
  // the same run would end with 0.
  const HeadlessRun run = RunHeadless(dir.Path(), "");
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_NE(run.standardError.find("106"), std::string::npos) << run.standardError;
  EXPECT_EQ(LinesOf(run.standardError).size(), 1u) << run.standardError;
}

// The last field is the text that the error line must quote, so that the user can see which word
// or option was refused.
struct BadCase {
  const char* script;
  std::vector<std::string> args;
  const char* named;
};

// The cases mark the edges of the accepted values: a seed must fit 32 unsigned bits, so -1 and
// 4294967296 are refused, and a clock needs a real date, a T before the time and an hour below 24.
TEST(HeadlessDriver, ABadScriptOrOptionIsOneLineAndNothingRuns) {
  const BadCase cases[] = {
      {"Esc Foo", {}, "Foo"},
      {"Esc\n\"unclosed", {}, "\"unclosed"},
      {"Up*x", {}, "Up*x"},
      {"Esc", {"--bogus", "1"}, "--bogus"},
      {"Esc", {"--seed"}, "--seed"},
      {"Esc", {"--seed", "-1"}, "-1"},
      {"Esc", {"--seed", "4294967296"}, "4294967296"},
      {"Esc", {"--max-ms", "lots"}, "lots"},
      {"Esc", {"--clock", "2000-02-30T12:00:00"}, "2000-02-30T12:00:00"},
      {"Esc", {"--clock", "2000-01-01 12:00:00"}, "2000-01-01 12:00:00"},
      {"Esc", {"--clock", "2000-01-01T24:00:00"}, "2000-01-01T24:00:00"},
      {"Esc", {"--dir", "/no/such/folder"}, "/no/such/folder"},
      {"Esc", {"--keys", "/no/such/keys.txt"}, "/no/such/keys.txt"},
      {"Esc", {"--keys", "/tmp"}, "/tmp"},  // a folder opens but is no script
      {"Esc", {"--shot", "/no/such/folder/s.png"}, "/no/such/folder/s.png"},
  };
  for (const BadCase& c : cases) {
    TempFolder dir;
    const HeadlessRun run = RunHeadless(dir.Path(), c.script, c.args);
    const std::string all = c.script + ::testing::PrintToString(c.args);
    EXPECT_EQ(run.exitCode, 64) << all;
    const auto lines = LinesOf(run.standardError);
    // Exactly one line is wanted; the assertion also guards the access to lines[0] below.
    ASSERT_EQ(lines.size(), 1u) << all << ": " << run.standardError;
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << all << ": " << lines[0];
    EXPECT_EQ(run.dump, "") << all;
    EXPECT_EQ(run.trace, "") << all;
    // Nothing ran: the program would have written its settings on leaving.
    EXPECT_FALSE(dir.Has("NAS.DAT")) << all;
  }
}

TEST(HeadlessDriver, ARefusedRunLeavesNoOutputFileBehind) {
  TempFolder dir;
  TempFolder out;
  // The dump's path is usable and the shot's is not. The refusal must leave no dump file,
  // whichever of the two is looked at first.
  const HeadlessRun run = RunHeadless(
      dir.Path(), "Esc", {"--dump", out.File("d.txt"), "--shot", "/no/such/folder/s.png"});
  EXPECT_EQ(run.exitCode, 64) << run.standardError;
  EXPECT_FALSE(out.Has("d.txt"));
}

// An output must be a file: a FIFO nobody reads would hold the run (and the
// folder's lock) for ever, a device or folder cannot take it. Each is refused
// in one line before anything runs, and left as it was.
TEST(HeadlessDriver, AnOutputThatIsNoFileIsRefusedWith74BeforeTheRun) {
  TempFolder out;
  ASSERT_EQ(mkfifo(out.File("fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(out.File("folder"));
  for (const std::string& path : {std::string("/dev/full"), out.File("fifo"), out.File("folder")}) {
    for (const char* option : {"--dump", "--trace"}) {
      SCOPED_TRACE(std::string(option) + " " + path);
      TempFolder dir;
      const HeadlessRun run = RunHeadless(dir.Path(), "Esc", {option, path}, 60);
      EXPECT_EQ(run.exitCode, 74);
      EXPECT_EQ(run.standardError, "vant02-headless: not a regular file: " + path + "\n");
      EXPECT_FALSE(dir.Has("NAS.DAT")) << "nothing ran";
    }
  }
  EXPECT_TRUE(std::filesystem::is_fifo(out.File("fifo")));
  EXPECT_TRUE(std::filesystem::is_empty(out.File("folder")));
}

// Outputs are written under a temporary name and renamed at the end, so an
// old output is replaced in one step and nothing else stands beside it.
TEST(HeadlessDriver, OutputsReplaceTheOldOnesInOneStep) {
  TempFolder dir;
  TempFolder out;
  out.Write("dump.txt", "an older dump");
  out.Write(".dump.txt.vant02-Ab12Cd", "a killed run's half dump");
  const HeadlessRun run =
      RunHeadless(dir.Path(), "Esc", {"--dump", out.File("dump.txt"), "--trace", out.File("t")});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_TRUE(out.Read("dump.txt").starts_with("ended: exit 0\n"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(out.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dump.txt", "t"}));
}

TEST(HeadlessDriver, TheDumpListsEveryFieldTheBoardAndTheTextScreen) {
  TempFolder dir;
  const HeadlessRun run = RunHeadless(dir.Path(), "");
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const auto lines = LinesOf(run.dump);

  std::vector<std::string> names = {"ended", "mode"};
  // Takes the names from ForEachField in its order, so a field added there is expected in the dump
  // without a change here.
  ForEachField(GameState{}, [&](const char* name, const auto&) { names.push_back(name); });
  for (const char* n : {"sound", "remarks", "flights", "speedMHz", "message"}) names.push_back(n);
  // The fixed part is a heading and 49 rows for the board, then a heading and 25 rows for the
  // text, 76 lines after the fields. Checked first so that the indexing below stays in range; the
  // exact count follows at the end.
  ASSERT_GE(lines.size(), names.size() + 1 + 49 + 1 + 25);
  // An empty value leaves the bare name and colon, with no space after it.
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(lines[i] == names[i] + ":" || lines[i].starts_with(names[i] + ": ")) << lines[i];
  }
  EXPECT_EQ(run.Field("mode"), "text");
  EXPECT_EQ(run.Field("speedMHz"), "66");
  EXPECT_EQ(run.Field("levelFileName"), "kvol2.dat");
  EXPECT_EQ(run.Field("samuraiX"), "1000");

  size_t at = names.size();
  EXPECT_EQ(lines[at++], "board:");
  // No level has been loaded yet, so all 66 columns are blank.
  for (int y = 0; y < 49; ++y) EXPECT_EQ(lines[at++], std::string(66, ' ')) << "board row " << y;
  EXPECT_EQ(lines[at++], "text:");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(lines[at++].size(), 80u) << "text row " << row;
  EXPECT_EQ(at, lines.size());
  // The menu's frame is on the text screen, bytes as stored.
  EXPECT_EQ(run.TextRow(3).substr(19, 2), "\xDB\xDF");
}

TEST(HeadlessDriver, TheBoardShowsEachCellsLevelCharacter) {
  struct Case {
    TileCode tile;
    char shown;
  };
  const Case cases[] = {{Tile::Empty, ' '},
                        {Tile::PlayerStart, '4'},
                        {Tile::SatanTrigger, ';'},
                        {Tile::SatanDefeated, '!'},
                        {3, '?'},
                        {kTileCount, '?'},
                        {-1, '?'},
                        {Tile::Wall, LevelCharForTile(Tile::Wall)},
                        {Tile::Airport, LevelCharForTile(Tile::Airport)}};
  for (const Case& c : cases) EXPECT_EQ(DumpCharForTile(c.tile), c.shown) << c.tile;
  EXPECT_NE(LevelCharForTile(Tile::Wall), '?');
}

TEST(HeadlessDriver, PlayOnALevelIsDumpedTracedAndShot) {
  TempFolder dir;
  dir.Write("NAS.DAT", kNoFlights);
  dir.Write("KVOL2.DAT", LevelFileText({SmallLevel()}));
  TempFolder out;
  // "r" starts a new game from the menu; the wait lets a few ticks run.
  const HeadlessRun run = RunHeadless(dir.Path(), "\"r\" wait:500", {"--shot", out.File("s.png")});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(run.Field("ended"), "script");
  EXPECT_EQ(run.Field("mode"), "graphics");
  EXPECT_EQ(run.Field("level"), "1");
  EXPECT_EQ(run.Field("levelText"), "Mala zkouska");
  const std::string wall(1, LevelCharForTile(Tile::Wall));
  EXPECT_EQ(run.BoardRow(0).substr(0, 6), std::string(6, wall[0]));
  // The map has rows 0 to 3, so this is the first row below it.
  EXPECT_EQ(run.BoardRow(4), std::string(66, ' '));

  const auto trace = LinesOf(run.trace);
  auto has = [&](const std::string& line) {
    return std::find(trace.begin(), trace.end(), line) != trace.end();
  };
  // These lines are compared whole, time included. With flights off, the menu, the key and the
  // start of play all fall at 0 ms; 114 is the character code of "r".
  EXPECT_TRUE(has("0 mode graphics"));
  EXPECT_TRUE(has("0 mode text"));
  EXPECT_TRUE(has("0 key 114"));
  // Ticks wait, and time runs on from the key.
  int waits = 0;
  for (const std::string& line : trace) waits += line.find(" wait ") != std::string::npos;
  EXPECT_GT(waits, 0);
  // The last event is the tick's wait that runs the clock to the script's end.
  std::istringstream last(trace.back());
  long long at = 0, ms = 0;
  std::string event;
  // A wait line holds its start time, its name and its length. A last line of "480 wait 80" would
  // give 560, past the script's 500 ms, while a sum below 500 would mean that the run stopped
  // early.
  last >> at >> event >> ms;
  EXPECT_EQ(event, "wait");
  EXPECT_GE(at + ms, 500) << trace.back();

  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(out.File("s.png"), pixels, w, h));
  // A shot in graphics mode has another height than one in text mode, which is 400.
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
}

TEST(HeadlessDriver, AShotInTextModeShowsTheTextScreenInItsGlyphs) {
  TempFolder dir;
  TempFolder out;
  const HeadlessRun run = RunHeadless(dir.Path(), "", {"--shot", out.File("menu.png")});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadPng(out.File("menu.png"), pixels, w, h));
  // 80 columns of 8 pixels and 25 rows of 16 make 640 by 400. Column 20 thus begins at x = 19 * 8
  // = 152 and row 3 at y = 2 * 16 = 32.
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 400);
  // The menu frame's corner at column 20, row 3 is a full block in light blue.
  for (int y = 32; y < 48; ++y) {
    // The pixels are palette indexes, one byte each, so 9 is compared directly.
    for (int x = 152; x < 160; ++x) EXPECT_EQ(pixels[y * w + x], 9) << x << "," << y;
  }
  // The rows below the box are blank but for the copyright line on row 25.
  EXPECT_EQ(pixels[23 * 16 * w + 8], 0);
}

TEST(HeadlessDriver, SeedAndClockMakeARunRepeatable) {
  TempFolder dir;
  // The screen saver picks its show at random and its clock box shows the date.
  const std::string script = "\"s\" wait:1300";
  const std::vector<std::string> clock = {"--clock", "1997-03-05T09:04:05"};
  bool sawClockBox = false;
  // Which seed shows the clock box is not fixed, so seeds are tried until one does. Those tried
  // before it are still checked for giving the same run twice.
  for (int seed = 1; seed <= 20 && !sawClockBox; ++seed) {
    std::vector<std::string> args = clock;
    args.insert(args.end(), {"--seed", std::to_string(seed)});
    const HeadlessRun first = RunHeadless(dir.Path(), script, args);
    const HeadlessRun again = RunHeadless(dir.Path(), script, args);
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
    EXPECT_EQ(first.trace, again.trace) << "seed " << seed;
    EXPECT_EQ(first.dump, again.dump) << "seed " << seed;
    // A show in graphics mode has no text screen to search.
    if (first.Field("mode") != "text") continue;
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += first.TextRow(row) + "\n";
    if (screen.find("05:03:1997") == std::string::npos) continue;
    sawClockBox = true;
    // A Wednesday; two frames of 600 ms have passed.
    EXPECT_NE(screen.find("Streda"), std::string::npos) << screen;
    // The clock runs on simulated time: 1200 ms after 09:04:05 it shows 09:04:06.
    EXPECT_NE(screen.find("09:04:06"), std::string::npos) << screen;
  }
  // Without this the test would pass even if the date and time had never been looked at.
  EXPECT_TRUE(sawClockBox) << "no seed of 1 to 20 gave the clock box";
}
