// SPDX-License-Identifier: GPL-2.0-or-later
// Saving in the window on a full disk (a small tmpfs filled up; where no
// tmpfs can be mounted, a file-size limit, which the game meets the same way):
// the save screen closes with the failure on the message line, exactly as the
// headless game shows it, the old saved games stay, and play goes on.
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "game_window.h"
#include "world/saved_game.h"

namespace {

namespace fs = std::filesystem;

// Room for the game's files and not one saved-game file more.
constexpr const char* kTmpfsOptions = "size=96k,mode=0755";
// The same as a limit on every file's size, in bytes and in sh's 512-byte blocks.
constexpr size_t kFileLimitBytes = 20480;
constexpr const char* kFileLimitBlocks = "40";

std::string OneRoom() {
  LevelBlock block;
  block.map = {"PPPPPPPPPPPPPPPPPPPP", "P                  P", "P  4               P",
               "P                  P", "PPPPPPPPPPPPPPPPPPPP"};
  block.tickDelay = 30;
  block.text = "Zkusebni mistnost";
  return LevelFileText({block});
}

// Fills the file system the folder lies on with a file of the player's.
void FillUp(const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  const std::string block(1024, 'x');
  while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
  }
}

class FullDisk : public WindowTest {
 protected:
  void TearDown() override {
    if (mounted_) umount2(folder_.Path().c_str(), MNT_DETACH);
  }
  bool Mount() {
    mounted_ = mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, kTmpfsOptions) == 0;
    return mounted_;
  }
  bool mounted_ = false;
};

// vant02-headless with its files limited to kFileLimitBytes.
HeadlessRun HeadlessWithFileLimit(const std::string& dir, const std::string& keys,
                                  const TempFolder& out) {
  out.Write("keys.txt", keys);
  const ChildRun child = RunInChild([&] {
    LimitFileSizeAsOnAFullDisk(kFileLimitBytes);
    execl(VANT02_HEADLESS, VANT02_HEADLESS, "--dir", dir.c_str(), "--keys",
          out.File("keys.txt").c_str(), "--trace", out.File("trace.txt").c_str(), "--shot",
          out.File("expected.png").c_str(), static_cast<char*>(nullptr));
    _exit(127);
  });
  HeadlessRun run;
  run.exitCode = child.exitCode;
  run.standardError = child.standardError;
  run.trace = out.Read("trace.txt");
  return run;
}

}  // namespace

TEST_F(FullDisk, ASaveThatDoesNotFitIsShownAndPlayGoesOn) {
  const bool tmpfs = Mount();
  SCOPED_TRACE(tmpfs ? "on a full tmpfs" : "no tmpfs can be mounted here: on a file-size limit");
  TestGame fresh;
  WriteFreshSaveFile(fresh.game->files);
  const std::string saves = fresh.folder.Read("kvol2.sav");
  folder_.Write("KVOL2.DAT", OneRoom());
  folder_.Write("NAS.DAT", "0\r\n1\r\n0\r\n33\r\n");
  folder_.Write("KVOL2.SAV", saves);
  if (tmpfs) FillUp(folder_.File("vypln.bin"));

  // The headless game on the same full disk, for the picture to expect.
  TempFolder outside;
  const std::string expected = outside.File("expected.png");
  const std::string keys = "Enter wait:1500 Right wait:300 F2 \"5Moje\" Enter wait:800";
  const HeadlessRun headless = tmpfs ? RunHeadless(folder_.Path(), keys, {"--shot", expected})
                                     : HeadlessWithFileLimit(folder_.Path(), keys, outside);
  ASSERT_EQ(headless.exitCode, 0) << headless.standardError;
  ASSERT_NE(headless.trace.find(" message Nemohu slouzit, hru se nepodarilo ulozit do KVOL2.SAV\n"),
            std::string::npos)
      << headless.trace;
  Image want;
  ASSERT_TRUE(ReadPng(expected, want));

  // Screenshots go outside: the game's disk has no room for them.
  auto shotOf = [&](const std::string& window, const std::string& name) {
    Image image;
    EXPECT_TRUE(CaptureWindow(server_->Display(), window, outside.File(name), image));
    return image;
  };
  std::unique_ptr<Process> game =
      tmpfs ? StartGame()
            : std::make_unique<Process>(
                  std::vector<std::string>{
                      "/bin/sh", "-c",
                      std::string("trap '' XFSZ; ulimit -f ") + kFileLimitBlocks + "; exec \"$0\"",
                      VANT02_GAME},
                  folder_.Path(),
                  std::vector<std::string>{"DISPLAY=" + server_->Display(), "SDL_AUDIODRIVER=dummy",
                                           "XMODIFIERS", "GTK_IM_MODULE", "SDL_IM_MODULE",
                                           "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Keys("Return");
  Image shot;
  for (int tries = 0; tries < 50 && !(shot.width > 0 && shot.At(0, 0) == kPalette[3]); ++tries) {
    usleep(200000);
    shot = shotOf(window, "play.png");
  }
  ASSERT_EQ(shot.At(0, 0), kPalette[3]) << "the level never showed";
  Keys("Right");
  usleep(300000);
  Keys("F2 5 M o j e Return", 80);
  // The box closes and the picture settles on the failure.
  Image afterSave;
  int differing = -1;
  for (int tries = 0; tries < 30 && differing != 0; ++tries) {
    usleep(200000);
    afterSave = shotOf(window, "saved.png");
    ASSERT_EQ(afterSave.width, 2 * want.width);
    differing = 0;
    for (int y = 0; y < want.height; ++y) {
      for (int x = 0; x < want.width; ++x) differing += afterSave.At(2 * x, 2 * y) != want.At(x, y);
    }
  }
  EXPECT_EQ(differing, 0) << "the window after the failed save differs from the headless game";
  EXPECT_EQ(folder_.Read("KVOL2.SAV"), saves);

  // Play goes on: two steps right move the player.
  Keys("Right Right", 150);
  usleep(600000);
  const Image moved = shotOf(window, "moved.png");
  EXPECT_NE(moved.rgb, afterSave.rgb) << "the player did not move after the failed save";
  EXPECT_EQ(game->Ended(), false);

  // With room again, quitting writes the settings as ever.
  if (tmpfs) fs::remove(folder_.File("vypln.bin"));
  ASSERT_TRUE(RequestClose(server_->Display(), std::stoul(window)));
  EXPECT_EQ(game->WaitExit(5000), 0) << ReadText(game->StderrFile());
  EXPECT_EQ(folder_.Read("KVOL2.SAV"), saves);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".vant02.lock", "KVOL2.DAT", "KVOL2.SAV", "NAS.DAT",
                                             "stderr.txt", "stdout.txt"}))
      << "nothing half-written left";
}
