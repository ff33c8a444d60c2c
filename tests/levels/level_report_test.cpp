// SPDX-License-Identifier: GPL-2.0-or-later
// The level report's numbers: a solution's seconds of play and keys as the
// replay measures them, and the curve's figures the report draws from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "test_kit.h"
#include "view/png.h"

namespace {

// Runs the level tools as separate processes on small made-up level files and checks their exit
// codes, printed lines and written files. Each test writes its input into a temporary folder, and
// RunCommand collects the result there. LevelSeconds goes through the shell script for one level
// and one solution, while the report test feeds the report program fifty levels with chosen times,
// so that its sentences can be worked out by hand. Both need the tools built beforehand in the
// folder that holds the VANT02_HEADLESS program, as BuildDir takes that path's parent.
std::string BuildDir() { return std::filesystem::path(VANT02_HEADLESS).parent_path().string(); }

struct ScriptRun {
  int exitCode = -1;
  std::string out;
};

// std::system gives back a wait status, so the exit code has to be unpacked from it; -1 stands for
// a shell that did not exit normally. Error output joins the same file, so a failed check can
// print what the tool complained about.
ScriptRun RunCommand(const std::string& command, const TempFolder& work) {
  const int status = std::system((command + " > " + work.File("out.txt") + " 2>&1").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, work.Read("out.txt")};
}

// Level 1: three steps right from the start to the airport.
ScriptRun LevelSeconds(const std::string& solution) {
  TempFolder work;
  LevelBlock level;
  level.map.assign(47, "P" + std::string(62, '2') + "P");
  level.map[0] = level.map[46] = std::string(64, 'P');
  // Row 1 becomes "P4  6222...": the start in column 1, two blanks, the airport in column 4, hence
  // exactly three steps.
  level.map[1].replace(1, 4, "4  6");
  work.Write("KVOL2.DAT", LevelFileText({level}));
  work.Write("solution.keys", solution);
  // The script is named relative to the source root, so the cd must come first; BUILD and LEVELS
  // reach it as environment variables.
  return RunCommand("cd " + SourcePath("") + " && BUILD=" + BuildDir() +
                        " LEVELS=" + work.File("KVOL2.DAT") + " tools/level_seconds.sh 1 " +
                        work.File("solution.keys"),
                    work);
}

TEST(LevelSeconds, CountsTheKeysAndTheVirtualTimeToTheDeparture) {
  const ScriptRun quick = LevelSeconds("Right Right Right\n");
  ASSERT_EQ(quick.exitCode, 0) << quick.out;
  std::istringstream fields(quick.out);
  std::string level;
  double seconds = 0;
  int keys = 0;
  fields >> level >> seconds >> keys;
  EXPECT_EQ(level, "01");
  EXPECT_EQ(keys, 3);
  EXPECT_GT(seconds, 0.0);
  EXPECT_LT(seconds, 2.0);

  // Two seconds of waiting on the way are two seconds more of play.
  const ScriptRun slow = LevelSeconds("Right wait:2000 Right Right\n");
  ASSERT_EQ(slow.exitCode, 0) << slow.out;
  std::istringstream slowFields(slow.out);
  double slowSeconds = 0;
  slowFields >> level >> slowSeconds >> keys;
  // The wait entry adds time but is not counted as a key.
  EXPECT_EQ(keys, 3);
  EXPECT_NEAR(slowSeconds - seconds, 2.0, 0.25);
}

TEST(LevelSeconds, SaysWhenTheSolutionDoesNotWin) {
  // The start stands right beside the left border, so these keys lead away from the airport.
  const ScriptRun lost = LevelSeconds("Left Left\n");
  EXPECT_EQ(lost.exitCode, 1);
  EXPECT_NE(lost.out.find("level 01: the solution never reaches the departure"), std::string::npos)
      << lost.out;
}

TEST(LevelReport, GivesTheCurvesFiguresTheTableAndThePlot) {
  TempFolder work;
  std::vector<LevelBlock> blocks(50);
  std::string table, seconds;
  for (int n = 1; n <= 50; ++n) {
    LevelBlock& b = blocks[n - 1];
    // The border alone is armour: two full rows of 64 and two cells in each of the other 45 rows
    // make 128 + 90 = 218, the figure the report's rows must show.
    b.map.assign(47, "P" + std::string(62, ' ') + "P");
    b.map[0] = b.map[46] = std::string(64, 'P');
    b.map[1][1] = '4';
    b.map[1][3] = '6';
    // Names of three letters, no two alike.
    const std::string name = {static_cast<char>('A' + n / 26), static_cast<char>('a' + n % 26),
                              'q'};
    b.text = std::to_string(n) + " - " + name + ". Dal text.";
    table += (n < 10 ? "0" : "") + std::to_string(n) +
             (n == 7 ? " stones\r\n" : " exempt walking a walk\r\n");
    // The expected figures follow from these times. Levels 1-9 average (8 x 40 + 90) / 9 = 45.6,
    // and 1.5 times that is 68.3, above the 50 of levels 41-49. The ten levels before 33 average
    // (9 x 60 + 40) / 10 = 58, so 25 is under half of it, while level 31's 40 is over half of the
    // 60 before it.
    double s = n <= 9 ? 40 : (n >= 41 && n <= 49 ? 50 : 60);
    if (n == 5) s = 90;  // a spike between two 40-second levels
    if (n == 31) s = 40;
    if (n == 33) s = 25;  // far below the ten before it
    seconds += std::to_string(n) + " " + std::to_string(s) + " 10\n";
  }
  // "Lom" is the tail of "Kamenolom" but for the capital letter, which makes levels 3 and 4 the
  // one pair of names reported as alike.
  blocks[2].text = "3 - Lom. Kameny.";
  blocks[4].text = "5 - Aeq. Zkouska.";
  blocks[3].text = "4 - Kamenolom. Vic kamenu.";
  // Gives level 7 the one stone its row in the report lists; its generated text stays as it is, so
  // the idea "stones" goes unsaid.
  blocks[6].map[5][5] = 'K';
  work.Write("KVOL2.DAT", LevelFileText(blocks));
  work.Write("MECHANICS.TXT", table);
  work.Write("seconds.txt", seconds);
  const std::string out = work.File("report");
  const ScriptRun run =
      RunCommand(BuildDir() + "/vant02-levelreport " + work.File("KVOL2.DAT") + " " +
                     work.File("MECHANICS.TXT") + " " + work.File("seconds.txt") + " " + out,
                 work);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  for (const char* expected : {
           "mean of levels 41-49: 50.0 s; 1.5 x the mean of 1-9 (45.6 s): 68.3 s: not met",
           "levels after 30 shorter than 45 s: 31 (40.0 s) 33 (25.0 s)\n",
           "more than twice as long as a neighbour: 5 (90.0 s beside 40.0 s)\n",
           "names alike: 3 \"Lom\" / 4 \"Kamenolom\";\n",
           "levels after 30 shorter than half the mean of the ten before: 33 (25.0 s, the ten "
           "before 58.0 s)\n",
           "levels before 20 longer than twice the mean of their neighbours: 5 (90.0 s, "
           "neighbours 40.0 s, a test)\n",
           "main ideas: stones 1; walking 49;\n",
           "ideas leading more than four levels: walking (49)\n",
           "words leading fewer than three levels: wheel (0) bombs (0) dynamite (0) stones (1)",
           // Level 7 leads with stones, and its name and text never say so.
           "levels whose name and text do not say their main idea: 7 (stones)\n",
       }) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }
  const std::string report = work.Read("report/REPORT.md");
  EXPECT_NE(
      report.find(
          "| 3 | Lom | walking | exempt (walking): a walk | Airport 1, Armour 218 | 10 | 40.0 |"),
      std::string::npos)
      << report;
  EXPECT_NE(report.find("| 7 | Ahq | stones | stones | Airport 1, Armour 218, "
                        "Stone 1 | 10 | 40.0 |"),
            std::string::npos)
      << report;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(ReadPng(work.File("report/seconds.png"), pixels, width, height));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
}

}  // namespace
