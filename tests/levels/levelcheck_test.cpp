// SPDX-License-Identifier: GPL-2.0-or-later
// The level checker's proof that a level needs what it is about: small levels
// where a mechanic can be skipped fail it, levels that need it pass; the
// mechanics table's own faults and level 50's unseen samurai are reported
// with their lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_kit.h"

namespace {

std::string Checker() {
  return (std::filesystem::path(VANT02_HEADLESS).parent_path() / "vant02-levelcheck").string();
}

struct CheckRun {
  int exitCode = -1;
  std::string out;
};

// Runs the checker on the level file, with the mechanics table if one is given.
CheckRun RunChecker(const std::string& levelFile, const std::string& table = "") {
  TempFolder work;
  const std::string command = Checker() + " " + levelFile +
                              (table.empty() ? "" : " --mechanics " + table) + " > " +
                              work.File("out.txt") + " 2>&1";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, work.Read("out.txt")};
}

// A level whose interior is wall but for the rows given, laid from (1, 1).
LevelBlock WalledLevel(const std::vector<std::string>& rows) {
  LevelBlock b;
  b.map.assign(47, "P" + std::string(62, '2') + "P");
  b.map[0] = b.map[46] = std::string(64, 'P');
  for (size_t y = 0; y < rows.size(); ++y) b.map[y + 1].replace(1, rows[y].size(), rows[y]);
  return b;
}

struct ProofCase {
  const char* name;
  const char* word;
  std::vector<std::string> rows;
  bool skippable;
  int diamondsNeeded = 0;
  int bombs = 0;
};

// For each way of taking a mechanic away: a level that needs it, and the same
// level with a way round it.
const std::vector<ProofCase> kProofCases = {
    {"WheelCellWalled", "wheel", {"4.6"}, false},
    {"WheelWalkedRound", "wheel", {"4.6", "   "}, true},
    {"BombsNeeded", "bombs", {"4 26"}, false, 0, 1},
    {"BombsWalkedRound", "bombs", {"4 26", "    "}, true, 0, 1},
    {"BombTileNeeded", "bombs", {"40 26"}, false},
    {"BombFromAChargeNeeded", "bombs", {"4ZG 26", "    22"}, false},
    {"BombFromAChargeWalkedRound", "bombs", {"4ZG 26", "    2 ", "      "}, true},
    {"DynamiteNeeded", "dynamite", {"4   ", "2T22", "2Z26"}, false},
    {"DynamiteWalkedRound", "dynamite", {"4    ", "2T22 ", "2Z26 "}, true},
    {"StonesNeeded", "stones", {"4K  ", "2262"}, false},
    {"StonesWalkedRound", "stones", {"4K  ", "  62"}, true},
    {"PiercersNeeded", "piercers", {"4E2 ", "2262"}, false},
    {"PiercersWalkedRound", "piercers", {"4E2 ", "  62"}, true},
    {"WardNeeded", "ward", {"4B  ", "2262"}, false},
    {"WardWalkedRound", "ward", {"4B  ", "  62"}, true},
    {"DoorsNeeded", "doors", {"4-+6"}, false},
    {"DoorsWalkedRound", "doors", {"4-+6", "    "}, true},
    {"BlackHoleNeeded", "blackholes", {"4KJ6"}, false},
    {"BlackHoleWalkedRound", "blackholes", {"4KJ6", "    "}, true},
    {"MagicWallNeeded", "magicwalls", {"4KG 6", "    2"}, false, 1},
    {"MagicWallDiamondElsewhere", "magicwalls", {"4KG 6", " 5  2"}, true, 1},
    {"HalfWallNeeded", "halfwalls", {"4M6"}, false},
    {"HalfWallWalkedRound", "halfwalls", {"4M6", "   "}, true},
    {"TeleportersNeeded", "teleporters", {"48P96"}, false},
    {"TeleportersWalkedRound", "teleporters", {"48P96", "     "}, true},
    {"PassagesNeeded", "passages", {"4R6"}, false},
    {"PassagesWalkedRound", "passages", {"4R6", "   "}, true},
};

void PrintTo(const ProofCase& c, std::ostream* os) { *os << c.name; }

class Proof : public ::testing::TestWithParam<ProofCase> {};

TEST_P(Proof, FailsExactlyWhenTheMechanicCanBeSkipped) {
  const ProofCase& c = GetParam();
  TempFolder work;
  LevelBlock level = WalledLevel(c.rows);
  level.diamondsNeeded = c.diamondsNeeded;
  level.bombs = c.bombs;
  work.Write("KVOL2.DAT", LevelFileText({level}));
  work.Write("TABLE.TXT", std::string("01 ") + c.word + "\r\n");
  const CheckRun run = RunChecker(work.File("KVOL2.DAT"), work.File("TABLE.TXT"));
  const std::string failure =
      work.File("TABLE.TXT") + ":1: level 1: " + std::string(c.word) + " can be skipped";
  EXPECT_EQ(run.out.find(failure) != std::string::npos, c.skippable) << run.out;
  // Every fixture can be won with all mechanics at hand.
  EXPECT_EQ(run.out.find("even with every mechanic"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("but the level has none"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(EachRemoval, Proof, ::testing::ValuesIn(kProofCases),
                         [](const ::testing::TestParamInfo<ProofCase>& param) {
                           return std::string(param.param.name);
                         });

// One bomb opens one wall: with a diamond behind each of two walls, one bomb
// cannot win the level, two can.
TEST(Proof, CountsABombOnceThoughItCouldGoOffInTwoPlaces) {
  for (int bombs : {1, 2}) {
    TempFolder work;
    LevelBlock level = WalledLevel({"52 4 25", "2226222"});
    level.diamondsNeeded = 2;
    level.bombs = bombs;
    work.Write("KVOL2.DAT", LevelFileText({level}));
    const CheckRun run = RunChecker(work.File("KVOL2.DAT"));
    EXPECT_EQ(run.out.find("level 1: the airport cannot be reached") != std::string::npos,
              bombs == 1)
        << bombs << " bombs\n"
        << run.out;
  }
}

// The wheel, bomb and stone levels as they were first shipped: the wheel
// could be walked round, the samurai dodged without the bomb, and the stones
// left where they lay.
TEST(Proof, FindsThePuzzlesTheFirstLevelsLetThePlayerSkip) {
  const std::string levels = SourcePath("tests/levels/fixtures/skippable_puzzles.dat");
  const std::string table = SourcePath("tests/levels/fixtures/skippable_puzzles.txt");
  const CheckRun run = RunChecker(levels, table);
  EXPECT_EQ(run.exitCode, 1);
  for (const char* expected :
       {":1: level 1: wheel can be skipped", ":2: level 2: bombs can be skipped",
        ":3: level 3: stones can be skipped"}) {
    EXPECT_NE(run.out.find(table + expected), std::string::npos) << expected << "\n" << run.out;
  }
}

// --reach draws the search's view: the walled wheel blocks the top row, the
// row below is walked to the airport.
TEST(Proof, DrawsWhereThePlayerGetsWithAMechanicTakenAway) {
  TempFolder work;
  work.Write("KVOL2.DAT", LevelFileText({WalledLevel({"4.6", "   "})}));
  const auto reach = [&](const std::string& how) {
    TempFolder out;
    const int status = std::system((Checker() + " --reach " + how + " " + work.File("KVOL2.DAT") +
                                    " > " + out.File("out.txt") + " 2>&1")
                                       .c_str());
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, out.Read("out.txt"));
  };
  const auto [code, out] = reach("1 wheel");
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find(" 1 P~.@2222"), std::string::npos) << out;
  EXPECT_NE(out.find(" 2 P~~~2222"), std::string::npos) << out;
  EXPECT_NE(out.find("airport reached"), std::string::npos) << out;
  EXPECT_NE(reach("1").second.find(" 1 P~~@2222"), std::string::npos);
  EXPECT_EQ(reach("7").first, 2);  // no such level in the file
}

TEST(MechanicsTable, ReportsEachFaultOnItsLine) {
  TempFolder work;
  std::vector<LevelBlock> blocks(14, WalledLevel({"4.6"}));
  work.Write("KVOL2.DAT", LevelFileText(blocks));
  std::string table =
      "01 wheel\r\n"
      "03 wheel\r\n"          // out of order
      "03 wheels\r\n"         // no such word
      "04 exempt luck\r\n"    // no such kind
      "05 exempt timing\r\n"  // no reason
      "06 stones\r\n"         // the level has none
      "07\r\n";               // nothing named
  for (int n = 8; n <= 14; ++n) table += std::to_string(n) + " exempt walking a reason\r\n";
  work.Write("TABLE.TXT", table);
  const CheckRun run = RunChecker(work.File("KVOL2.DAT"), work.File("TABLE.TXT"));
  EXPECT_EQ(run.exitCode, 1);
  const std::string file = work.File("TABLE.TXT");
  for (const std::string& expected : {
           file + ":2: level 2: the line must start with 02",
           file + ":3: level 3: \"wheels\" is no mechanic",
           file + ":4: level 4: an exempt level names its kind",
           file + ":5: level 5: an exempt level gives its reason",
           file + ":6: level 6: names stones, but the level has none",
           file + ":7: level 7: no mechanic named",
           file + ":8: level 8: the line must start with 08",
       }) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }
  EXPECT_EQ(run.out.find(file + ":1:"), std::string::npos) << run.out;
}

TEST(MechanicsTable, AllowsTwelveExemptLevelsAndNoMore) {
  TempFolder work;
  std::vector<LevelBlock> blocks(13, WalledLevel({"46"}));
  work.Write("KVOL2.DAT", LevelFileText(blocks));
  std::string table;
  for (int n = 1; n <= 13; ++n) {
    table += (n < 10 ? "0" : "") + std::to_string(n) + " exempt walking a walk\r\n";
  }
  work.Write("TABLE.TXT", table);
  const CheckRun run = RunChecker(work.File("KVOL2.DAT"), work.File("TABLE.TXT"));
  EXPECT_NE(run.out.find(work.File("TABLE.TXT") + ":13: level 13: more than 12 levels"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find(":12: level 12: more"), std::string::npos) << run.out;
}

// Level 50 with the trigger on (54, 14) and the start near (1, 3), all open.
std::vector<LevelBlock> FiftyOpenLevels() {
  std::vector<LevelBlock> blocks(50);
  for (LevelBlock& b : blocks) {
    b.map.assign(47, "P" + std::string(62, ' ') + "P");
    b.map[0] = b.map[46] = std::string(64, 'P');
    b.map[2][2] = '4';
    b.map[3][5] = '6';
  }
  return blocks;
}

TEST(HiddenSamurai, ReportsTheCellsBesideATriggersTargetThatThePlayerReaches) {
  TempFolder work;
  work.Write("KVOL2.DAT", LevelFileText(FiftyOpenLevels()));
  const CheckRun run = RunChecker(work.File("KVOL2.DAT"));
  // The unseen samurai lands on (1, 3), row 3 of level 50's block.
  const std::string expected = work.File("KVOL2.DAT") + ":" + std::to_string(49 * 57 + 4) +
                               ": level 50: Left on (54, 14) puts the unseen samurai on (1, 3)";
  EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
}

TEST(HiddenSamurai, IsNoProblemWithASamuraiOnTheMap) {
  TempFolder work;
  std::vector<LevelBlock> blocks = FiftyOpenLevels();
  blocks[49].map[20][40] = '1';
  work.Write("KVOL2.DAT", LevelFileText(blocks));
  const CheckRun run = RunChecker(work.File("KVOL2.DAT"));
  EXPECT_EQ(run.out.find("unseen samurai"), std::string::npos) << run.out;
}

TEST(HiddenSamurai, IsNoProblemWhereTheTriggerCellIsOutOfReach) {
  TempFolder work;
  std::vector<LevelBlock> blocks = FiftyOpenLevels();
  // Armour round the trigger cells on the right (54, 14) and (53, 45).
  for (int y = 10; y <= 45; ++y) blocks[49].map[y].replace(46, 17, std::string(17, 'P'));
  // and round the comb's triggers (28, 36), (28, 38).
  for (int y = 33; y <= 45; ++y) blocks[49].map[y].replace(26, 5, std::string(5, 'P'));
  work.Write("KVOL2.DAT", LevelFileText(blocks));
  const CheckRun run = RunChecker(work.File("KVOL2.DAT"));
  EXPECT_EQ(run.out.find("unseen samurai"), std::string::npos) << run.out;
}

}  // namespace
