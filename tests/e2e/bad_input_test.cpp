// SPDX-License-Identifier: GPL-2.0-or-later
// Every row of the README's table of bad data files: what a missing, empty,
// truncated, malformed or oversized file gives, as exit code and report line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "test_kit.h"
#include "world/saved_game.h"

namespace {

// Runs the headless program once for each kind of damaged data file and compares its exit code and
// error line with a table. The loop at the end lays intact settings and levels in a new folder,
// lets the row damage them, plays the row's keys and then calls the row's own check, if it has
// one. The damaged contents are mostly cut or altered from one intact level file and one intact
// saved-game file, both read before the table is built.
constexpr const char* kNoFlights = "1\r\n1\r\n0\r\n66\r\n";

std::string Shipped(const std::string& name) { return SourceDataDir() + "/" + name; }

// The game's own writer makes the file in a folder of its own, so the bytes follow the real
// format. The writer creates it under the lower-case name.
std::string FreshSaveFile() {
  TestGame t;
  WriteFreshSaveFile(t.game->files);
  return t.folder.Read("kvol2.sav");
}

// file and fault only label a failure. make gets a folder that already holds good NAS.DAT and
// KVOL2.DAT; check may be null, and then only the exit code and the report count.
struct Row {
  const char* file;
  const char* fault;
  std::function<void(const TempFolder&)> make;
  const char* script;
  int exitCode;
  const char* report;  // the one line on standard error, "" for none
  std::function<void(const HeadlessRun&, const TempFolder&)> check;
};

constexpr const char* kNewGame = "\"r\" wait:500";
// Slot 3 matters to the malformed save below: its bad line is 3 * 60 + 2, past three slots of 60
// lines, so this load runs into it.
constexpr const char* kLoadSlot3 = "\"n\" wait:100 \"3\" wait:500";

}  // namespace

TEST(BadInput, EveryRowOfTheTable) {
  const std::string levels = ReadWholeFile(Shipped("KVOL2.DAT"));
  // With no level text the truncated, altered and repeated files below would all be empty and
  // their rows would test nothing.
  ASSERT_FALSE(levels.empty());
  const std::string save = FreshSaveFile();
  // The rows below cut this file at 1000 bytes and replace a line by number, so a change of format
  // should stop the test here.
  ASSERT_EQ(save.size(), 31980u);

  const Row rows[] = {
      {"KVOL2.DAT", "missing",
       [](const TempFolder& d) { std::filesystem::remove(d.File("KVOL2.DAT")); }, "\"r\"", 0, "",
       [](const HeadlessRun& run, const TempFolder&) {
         EXPECT_TRUE(
             run.TextScreenHas("K tomuto prikazu je treba soubor KVOL2.DAT a ten nebzl nalezen"));
       }},
      {"KVOL2.DAT", "a folder of that name",
       [](const TempFolder& d) {
         // The file has to go first, as create_directory does not replace a regular file.
         std::filesystem::remove(d.File("KVOL2.DAT"));
         std::filesystem::create_directory(d.File("KVOL2.DAT"));
       },
       "\"r\"", 0, "",
       [](const HeadlessRun& run, const TempFolder&) {
         // A folder is treated like a missing file: a message on the text screen and exit code 0.
         EXPECT_TRUE(run.TextScreenHas("soubor KVOL2.DAT a ten nebzl nalezen"));
       }},
      {"KVOL2.DAT", "empty", [](const TempFolder& d) { d.Write("KVOL2.DAT", ""); }, kNewGame, 0, "",
       [](const HeadlessRun& run, const TempFolder&) {
         // An empty level file is no error: the game starts on level 1 with the missing numbers as
         // 0 and the missing map lines blank.
         EXPECT_EQ(run.Field("level"), "1");
         EXPECT_EQ(run.Field("diamondsNeeded"), "0");
         EXPECT_EQ(run.BoardRow(0), std::string(66, ' '));
       }},
      {"KVOL2.DAT", "truncated in a level",
       [&](const TempFolder& d) { d.Write("KVOL2.DAT", levels.substr(0, 2000)); }, kNewGame, 0, "",
       [&](const HeadlessRun& run, const TempFolder&) {
         EXPECT_EQ(run.Field("level"), "1");
         EXPECT_EQ(run.Field("tickDelay"), "0");  // the header is past the end: every value 0
         // Row 40 lies past the cut, so it is blank like a row of an empty file.
         EXPECT_EQ(run.BoardRow(40), std::string(66, ' '));
       }},
      {"KVOL2.DAT", "a number line that is no number",
       [&](const TempFolder& d) { d.Write("KVOL2.DAT", WithLine(levels, 48, "x12")); }, kNewGame,
       106, "Chyba vstupu/vystupu 106 (neplatny format cisla): ./KVOL2.DAT", nullptr},
      {"KVOL2.DAT", "more than 50 levels",
       [&](const TempFolder& d) {
         // Whole copies are added until there are exactly fourteen; the surplus must not keep
         // level 1 from starting.
         std::string many;
         while (many.size() < levels.size() * 14) many += levels;
         d.Write("KVOL2.DAT", many);
       },
       kNewGame, 0, "",
       [](const HeadlessRun& run, const TempFolder&) { EXPECT_EQ(run.Field("level"), "1"); }},
      {"KVOL2.DAT", "a map line of 100 000 characters",
       [&](const TempFolder& d) {
         // The line is far wider than the 66 columns of a board row; the game must still start.
         d.Write("KVOL2.DAT", WithLine(levels, 3, std::string(100000, 'P')));
       },
       kNewGame, 0, "",
       [](const HeadlessRun& run, const TempFolder&) { EXPECT_EQ(run.Field("level"), "1"); }},

      {"NAS.DAT", "missing",
       [](const TempFolder& d) { std::filesystem::remove(d.File("NAS.DAT")); }, "Esc", 0, "",
       [](const HeadlessRun& run, const TempFolder& d) {
         // The laid settings also say 66, so the speed alone proves little. The third line written
         // on quitting does: it is 1, the default, where the laid file had 0.
         EXPECT_EQ(run.Field("speedMHz"), "66");
         EXPECT_EQ(d.Read("nas.dat"), "1\r\n1\r\n1\r\n66\r\n");  // written on quitting
       }},
      {"NAS.DAT", "empty", [](const TempFolder& d) { d.Write("NAS.DAT", ""); }, "Esc", 0, "",
       [](const HeadlessRun& run, const TempFolder&) {
         // Unlike a missing file, an empty one gives no defaults: each line that is not there
         // reads as 0.
         for (const char* f : {"sound", "remarks", "flights", "speedMHz"})
           EXPECT_EQ(run.Field(f), "0") << f;
       }},
      {"NAS.DAT", "truncated", [](const TempFolder& d) { d.Write("NAS.DAT", "1\r\n0"); }, "Esc", 0,
       "",
       [](const HeadlessRun& run, const TempFolder&) {
         // Lines before the cut keep their values; those after it read as 0.
         EXPECT_EQ(run.Field("sound"), "1");
         EXPECT_EQ(run.Field("speedMHz"), "0");
       }},
      {"NAS.DAT", "a line that is no number",
       [](const TempFolder& d) { d.Write("NAS.DAT", "1\r\nano\r\n"); }, "Esc", 106,
       "Chyba vstupu/vystupu 106 (neplatny format cisla): ./NAS.DAT",
       [](const HeadlessRun&, const TempFolder& d) {
         // Ending on the bad line must not write settings over the player's file.
         EXPECT_EQ(d.Read("NAS.DAT"), "1\r\nano\r\n");
       }},
      {"NAS.DAT", "a number beyond 32 bits",
       [](const TempFolder& d) { d.Write("NAS.DAT", "1\r\n99999999999\r\n1\r\n66\r\n"); }, "Esc",
       106, "Chyba vstupu/vystupu 106 (neplatny format cisla): ./NAS.DAT", nullptr},
      {"NAS.DAT", "a number beyond 16 bits, extra lines",
       [](const TempFolder& d) {
         // 70000 fits 32 bits but not 16, so it wraps to 70000 - 65536 = 4464. The long fifth line
         // is no number either, yet gives no error, as only four values are read.
         d.Write("NAS.DAT", "1\r\n1\r\n1\r\n70000\r\n" + std::string(100000, 'x'));
       },
       "Esc", 0, "",
       [](const HeadlessRun& run, const TempFolder&) { EXPECT_EQ(run.Field("speedMHz"), "4464"); }},

      {"KVOL2.SAV", "missing", [](const TempFolder&) {}, kLoadSlot3, 0, "",
       [&](const HeadlessRun&, const TempFolder& d) { EXPECT_EQ(d.Read("kvol2.sav"), save); }},
      {"KVOL2.SAV", "empty", [](const TempFolder& d) { d.Write("KVOL2.SAV", ""); }, kLoadSlot3, 0,
       "", [](const HeadlessRun&, const TempFolder& d) { EXPECT_EQ(d.Read("KVOL2.SAV"), ""); }},
      {"KVOL2.SAV", "truncated",
       [&](const TempFolder& d) { d.Write("KVOL2.SAV", save.substr(0, 1000)); }, kLoadSlot3, 0, "",
       [&](const HeadlessRun&, const TempFolder& d) {
         // Loading from a short file must leave it as it is, neither filled up nor written anew.
         EXPECT_EQ(d.Read("KVOL2.SAV"), save.substr(0, 1000));
       }},
      {"KVOL2.SAV", "a number line that is no number",
       [&](const TempFolder& d) { d.Write("KVOL2.SAV", WithLine(save, 3 * 60 + 2, "zz")); },
       kLoadSlot3, 106, "Chyba vstupu/vystupu 106 (neplatny format cisla): ./KVOL2.SAV", nullptr},
      {"KVOL2.SAV", "more than ten slots",
       [&](const TempFolder& d) { d.Write("KVOL2.SAV", save + save + save); }, kLoadSlot3, 0, "",
       [&](const HeadlessRun&, const TempFolder& d) {
         // The slots past the tenth are kept too.
         EXPECT_EQ(d.Read("KVOL2.SAV").size(), save.size() * 3);
       }},
      {"KVOL2.SAV", "a folder of that name",
       [](const TempFolder& d) { std::filesystem::create_directory(d.File("KVOL2.SAV")); },
       kLoadSlot3, 5, "Chyba vstupu/vystupu 5 (pristup odepren): ./KVOL2.SAV", nullptr},

      {"VANT02.TXT", "missing", [](const TempFolder&) {}, "\"v\"", 0, "",
       [](const HeadlessRun& run, const TempFolder&) {
         EXPECT_TRUE(
             run.TextScreenHas("K tomuto prikazu je treba soubor VANT02.TXT a ten nebzl nalezen"));
       }},
      {"VANT02.TXT", "empty", [](const TempFolder& d) { d.Write("VANT02.TXT", ""); },
       "\"v\" Esc Esc", 0, "", nullptr},
      {"VANT02.TXT", "binary bytes, 200 000 of them",
       [](const TempFolder& d) {
         std::string bytes(200000, '\0');
         // A fixed formula gives the same bytes on every run, zero and control bytes among them; i
         // = 7 gives 918, cut to 150.
         for (size_t i = 0; i < bytes.size(); ++i)
           bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
         d.Write("VANT02.TXT", bytes);
       },
       "\"v\" wait:100 Esc*20 wait:100 Esc", 0, "", nullptr},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.file) + ", " + row.fault);
    TempFolder dir;
    // The 0 in the third line switches flights off. No saved games or VANT02.TXT are laid, so the
    // rows where those are missing have nothing to do.
    dir.Write("NAS.DAT", kNoFlights);
    dir.Write("KVOL2.DAT", levels);
    row.make(dir);
    const HeadlessRun run = RunHeadless(dir.Path(), row.script);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.standardError;
    std::string report = run.standardError;
    // Takes off one line end only, so a second line in the report would still fail the comparison.
    if (!report.empty() && report.back() == '\n') report.pop_back();
    EXPECT_EQ(report, row.report);
    if (row.check) row.check(run, dir);
  }
}
