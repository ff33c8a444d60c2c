// The program's flow through vant02-headless: a new game, the settings read
// at every return to the menu, the error exits and the end of the level file.
#include <gtest/gtest.h>

#include "test_kit.h"

namespace {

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
  dir.Write("NAS.DAT", "0\r\n1\r\n0\r\n33\r\n");
  // "+" turns the sound on during play; "q" leaves to the menu, which reads
  // the file again.
  const HeadlessRun during = RunHeadless(dir.Path(), "Enter wait:2000 \"+\" wait:500");
  EXPECT_EQ(during.Field("sound"), "1");
  EXPECT_EQ(during.Field("tickDelay"), "40");
  const HeadlessRun after =
      RunHeadless(dir.Path(), "Enter wait:2000 \"+\" wait:500 \"q\" wait:3000");
  EXPECT_EQ(after.Field("mode"), "text");
  EXPECT_EQ(after.Field("sound"), "0");
  EXPECT_EQ(after.Field("lives"), "0");
}

TEST(Flow, ABrokenLevelFileEndsWithItsErrorNumber) {
  TempFolder dir;
  std::string text = LevelFileText({SmallLevel(1)});
  text.replace(text.find("\r\n1\r\n0\r\n40\r\n") + 2, 1, "1x");
  dir.Write("KVOL2.DAT", text);
  const HeadlessRun run = RunHeadless(dir.Path(), "Enter wait:1000");
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_NE(run.standardError.find("106"), std::string::npos) << run.standardError;
  EXPECT_NE(run.standardError.find("KVOL2.DAT"), std::string::npos) << run.standardError;
  EXPECT_EQ(run.standardError.find('\n'), run.standardError.size() - 1) << "one line";
}

TEST(Flow, AMalformedSettingsFileEndsWith106) {
  TempFolder dir;
  dir.Write("KVOL2.DAT", LevelFileText({SmallLevel(1)}));
  dir.Write("nas.dat", "1\r\nano\r\n");
  const HeadlessRun run = RunHeadless(dir.Path(), "Enter");
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_NE(run.standardError.find("nas.dat"), std::string::npos) << run.standardError;
}

TEST(Flow, FlyingOutOfTheLastLevelShowsTheEndingAndReturnsToTheMenu) {
  TempFolder dir;
  dir.Write("KVOL2.DAT", LevelFileText({SmallLevel(0)}));
  const HeadlessRun ending = RunHeadless(dir.Path(), "Enter wait:6000 Right wait:12000");
  EXPECT_NE(ending.trace.find("game ending"), std::string::npos);
  EXPECT_EQ(ending.Field("mode"), "graphics");
  EXPECT_EQ(ending.Field("level"), "1") << "no empty level 2 is set up";
  const HeadlessRun menu =
      RunHeadless(dir.Path(), "Enter wait:6000 Right wait:12000 Enter wait:2000");
  EXPECT_EQ(menu.Field("mode"), "text");
}

}  // namespace
