// SPDX-License-Identifier: GPL-2.0-or-later
// Tapes of games played in the window with real key events at uneven times:
// the headless replay reaches the same dump and the same last picture, the
// window's own replay (at 8 times the pace) the same dump; the window keeps
// its last tape outside the game folder unless its settings turn it off, and
// a tape that cannot be written leaves the game alone.
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include "game_window.h"
#include "tape_kit.h"

namespace {

// Two small rooms: a diamond on the way to the airport; ticks of 100 ms at
// the speed of 66 MHz.
std::string TwoRooms() {
  LevelBlock block;
  block.map = {"PPPPPPPPPPPPPP", "P4  5   6    P", "P            P", "PPPPPPPPPPPPPP"};
  block.diamondsNeeded = 1;
  block.tickDelay = 50;
  block.text = "Mistnost";
  return LevelFileText({block, block});
}

constexpr const char* kSettings = "0\r\n1\r\n0\r\n66\r\n";  // no sound, no flights

class TapeWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    folder_.Write("KVOL2.DAT", TwoRooms());
    folder_.Write("NAS.DAT", kSettings);
    folder_.Write("VANT02.TXT", "Navod\r\nk te hre\r\n");
  }

  // Waits until the play screen shows (the message line's cyan at the top left).
  bool AwaitPlay(Process& game, const std::string& window) {
    for (int tries = 0; tries < 50 && !game.Ended(); ++tries) {
      const Image shot = Shot(window, "play.png");
      if (shot.width > 0 && shot.At(0, 0) == kPalette[3]) return true;
      usleep(200000);
    }
    return false;
  }

  void Hold(const std::string& key, int ms) {
    Shell(server_->Display(), "xdotool keydown " + key);
    usleep(ms * 1000);
    Shell(server_->Display(), "xdotool keyup " + key);
  }
};

TEST_F(TapeWindowTest, AWindowGameReplaysHeadlessAndInTheWindowToTheSameDump) {
  const std::string tape = folder_.File("game.tape"), dump = folder_.File("game.dump");
  auto game = StartGame(true, {"--record", tape, "--dump", dump});
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  // The bar of the menu down and up again, then a new game.
  Keys("Down Down", 130);
  usleep(170000);
  Keys("Up Up", 70);
  usleep(250000);
  Keys("Return");
  ASSERT_TRUE(AwaitPlay(*game, window));
  Hold("Right", 450);
  usleep(130000);
  Keys("Left", 90);
  // Saved in slot 1 under a name, then loaded back.
  Keys("F2");
  usleep(600000);
  Keys("1");
  usleep(200000);
  Keys("t a p e Return", 55);
  usleep(700000);
  Keys("F3");
  usleep(500000);
  Keys("1");
  usleep(900000);
  // A life given up, then the level won.
  Keys("Escape");
  usleep(3500000);
  Keys("Right Right Right", 240);
  usleep(300000);
  Keys("Right Right Right Right", 170);
  usleep(2500000);
  Keys("q");
  usleep(1200000);
  Keys("Escape");
  ASSERT_EQ(game->WaitExit(10000), 0) << ReadText(game->StderrFile());
  const std::string windowDump = ReadWholeFile(dump);
  ASSERT_NE(windowDump.find("ended: exit 0\n"), std::string::npos) << windowDump;
  EXPECT_NE(ReadWholeFile(folder_.File("kvol2.sav")).find("tape"), std::string::npos)
      << "the game was saved under its name";
  const std::string recorded = ReadWholeFile(tape);
  EXPECT_NE(recorded.find("\ncheck "), std::string::npos);
  EXPECT_NE(recorded.find("\nend exit 0\n"), std::string::npos);

  TempFolder source;
  source.Write("KVOL2.DAT", TwoRooms());
  source.Write("VANT02.TXT", "Navod\r\nk te hre\r\n");
  const HeadlessRun replay = RunReplay(tape, source.Path());
  EXPECT_EQ(replay.exitCode, 0) << replay.standardError;
  EXPECT_EQ(replay.dump, windowDump);
  EXPECT_EQ(replay.Field("level"), "2") << "the level was won";
  EXPECT_EQ(replay.Field("lives"), "0") << "quitting sets the lives to 0";

  // Watched in the window, End three times: 8 times the pace, the same game.
  const std::string watchedDump = folder_.File("watched.dump");
  auto watched = StartGame(true, {"--replay", tape, "--dump", watchedDump});
  const std::string watchWindow = GameWindow();
  ASSERT_FALSE(watchWindow.empty()) << ReadText(watched->StderrFile());
  Keys("End End End", 80);
  EXPECT_EQ(watched->WaitExit(15000), 0) << ReadText(watched->StderrFile());
  EXPECT_EQ(ReadWholeFile(watchedDump), windowDump);
}

TEST_F(TapeWindowTest, AKilledGameReplaysToItsLastPicture) {
  const std::string tape = folder_.File("killed.tape");
  auto game = StartGame(true, {"--record", tape});
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Keys("Return");
  ASSERT_TRUE(AwaitPlay(*game, window));
  Keys("Right Right Down", 190);
  usleep(2500000);  // the picture settles and the tape has its last second
  const Image last = Shot(window, "last.png");
  kill(game->Pid(), SIGKILL);
  game->WaitExit(5000);

  TempFolder source;
  source.Write("KVOL2.DAT", TwoRooms());
  source.Write("VANT02.TXT", "Navod\r\nk te hre\r\n");
  const std::string shot = source.File("replayed.png");
  const HeadlessRun replay = RunReplay(tape, source.Path(), {"--shot", shot});
  EXPECT_EQ(replay.exitCode, 65) << replay.standardError;
  EXPECT_NE(replay.standardError.find("without its end"), std::string::npos);
  Image headless;
  ASSERT_TRUE(ReadPng(shot, headless)) << replay.standardError;
  ASSERT_EQ(last.width, 2 * headless.width);
  ASSERT_EQ(last.height, 2 * headless.height);
  int differing = 0;
  for (int y = 0; y < headless.height; ++y) {
    for (int x = 0; x < headless.width; ++x) {
      if (last.At(2 * x, 2 * y) != headless.At(x, y) && ++differing <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(TapeWindowTest, TheWindowKeepsItsLastTwoTapesUnlessTurnedOff) {
  const std::string last = state_.File("vant02/last.tape");
  const std::string before = state_.File("vant02/last-1.tape");
  for (int run = 0; run < 2; ++run) {
    auto game = StartGame();
    ASSERT_FALSE(GameWindow().empty()) << ReadText(game->StderrFile());
    Keys(run == 0 ? "k" : "Down k", 120);
    ASSERT_EQ(game->WaitExit(5000), 0) << ReadText(game->StderrFile());
  }
  const std::string second = ReadWholeFile(last);
  EXPECT_NE(second.find("\nend exit 0\n"), std::string::npos) << second;
  EXPECT_NE(ReadWholeFile(before).find("\nend exit 0\n"), std::string::npos);
  EXPECT_NE(ReadWholeFile(before), second);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("last.tape")));

  std::filesystem::create_directories(config_.File("vant02"));
  config_.Write("vant02/window.ini", "[window]\r\ntape = off\r\n");
  auto game = StartGame();
  ASSERT_FALSE(GameWindow().empty());
  Keys("k");
  ASSERT_EQ(game->WaitExit(5000), 0);
  EXPECT_EQ(ReadWholeFile(last), second) << "turned off, the tapes stay as they were";
}

TEST_F(TapeWindowTest, ATapeThatCannotBeWrittenLeavesTheGameAlone) {
  auto game = StartGame(true, {"--record", folder_.File("no/such/folder/x.tape")});
  ASSERT_FALSE(GameWindow().empty()) << ReadText(game->StderrFile());
  Keys("k");
  EXPECT_EQ(game->WaitExit(5000), 0);
  const std::string err = ReadText(game->StderrFile());
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("zaznam hry nelze zapsat: "), std::string::npos) << err;
  EXPECT_EQ(ReadWholeFile(folder_.File("NAS.DAT")), kSettings);
}

}  // namespace
