// Figures of the windowed machine, measured on the real clock: the pace of
// ticks, the load on the processor and memory, and how soon a key is answered.
// Each test prints its figures; `make bench` shows them with the benchmarks.
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "play/game_run.h"
#include "play/game_tick.h"
#include "test_kit.h"
#include "xvfb_kit.h"

namespace {
double WallMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

// Processor time another process has used, from /proc.
double ProcessCpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) {
      stime = std::stod(field);
      break;
    }
  }
  return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The most resident memory the process has had, in MiB.
double PeakMemoryMiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

void Figure(const char* what, double value, const char* unit, double target) {
  std::printf("  %-56s %9.2f %-4s (target %g)\n", what, value, unit, target);
  std::fflush(stdout);
}

// A walled room, the player on the left; no samurai, nothing moves by itself.
std::string QuietRoom(int tickDelay) {
  LevelBlock block;
  block.map = {"PPPPPPPPPPPPPPPPPPPP", "P                  P", "P  4 555  K        P",
               "P                  P", "PPPPPPPPPPPPPPPPPPPP"};
  block.diamondsNeeded = 3;
  block.tickDelay = tickDelay;
  block.text = "Tichy pokoj";
  return LevelFileText({block});
}

class OnDisplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<Xvfb>(); }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override {
    if (!server_->Running()) GTEST_SKIP() << "no display can be made: " << server_->Problem();
    bool ok = false;
    Shell(server_->Display(), "command -v xdotool", &ok);
    if (!ok) GTEST_SKIP() << "xdotool is missing";
  }
  std::unique_ptr<Process> StartGame() {
    auto game = std::make_unique<Process>(
        std::vector<std::string>{VANT02_GAME}, folder_.Path(),
        std::vector<std::string>{"DISPLAY=" + server_->Display(), "SDL_AUDIODRIVER=dummy",
                                 "XMODIFIERS", "GTK_IM_MODULE", "SDL_IM_MODULE", "WAYLAND_DISPLAY",
                                 "SDL_VIDEODRIVER"});
    window_ = FindGameWindow(server_->Display(), 10);
    if (!window_.empty()) Shell(server_->Display(), "xdotool windowfocus --sync " + window_);
    return game;
  }
  void Key(const std::string& key) { Shell(server_->Display(), "xdotool key " + key); }
  // Grabs until the picture meets the test, for up to timeoutMs; the time it took.
  template <typename Test>
  double Until(WindowGrabber& grabber, Image& image, int timeoutMs, Test test) {
    const double start = WallMs();
    while (WallMs() - start < timeoutMs) {
      if (grabber.Grab(image) && test(image)) return WallMs() - start;
    }
    return -1;
  }
  static std::unique_ptr<Xvfb> server_;
  TempFolder folder_;
  std::string window_;
};
std::unique_ptr<Xvfb> OnDisplay::server_;
}  // namespace

TEST(MeasuredTiming, TicksHoldTheirPaceAndWaitsSleep) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempFolder folder;
  folder.Write("KVOL2.DAT", QuietRoom(100));
  SdlDevice device;
  Game game(device, folder.Path());
  game.settings = Settings{0, 1, 0, 33};  // silent, no flights, the file's own pace
  game.state.lives = 2;
  game.state.level = 0;
  LevelSetUp(game);
  ASSERT_EQ(game.state.tickDelay, 100);

  constexpr int kTicks = 100;
  const double start = WallMs();
  const double cpuStart = CpuMs();
  double worstOffsetMs = 0;
  for (int k = 1; k <= kTicks; ++k) {
    ASSERT_EQ(GameTick(game), TickResult::Continue);
    worstOffsetMs = std::max(worstOffsetMs, std::fabs(WallMs() - start - 100.0 * k));
  }
  const double meanMs = (WallMs() - start) / kTicks;
  const double cpuPercent = (CpuMs() - cpuStart) / (WallMs() - start) * 100;
  unsetenv("SDL_AUDIODRIVER");
  Figure("mean tick of tickDelay 100 over 100 ticks", meanMs, "ms", 100);
  Figure("farthest tick from its place on a 100 ms grid", worstOffsetMs, "ms", 5);
  Figure("processor while ticking (sleeping in WaitMs)", cpuPercent, "%", 2);
  EXPECT_NEAR(meanMs, 100.0, 1.0);
  EXPECT_LT(worstOffsetMs, 5.0) << "no drift: tick k ends at k x 100 ms";
  EXPECT_LT(cpuPercent, 2.0);
}

TEST_F(OnDisplay, MeasuredLoadInTheMenuAndInPlay) {
  folder_.Write("KVOL2.DAT", ReadText(SourceDataDir() + "/KVOL2.DAT"));
  folder_.Write("NAS.DAT", "0\r\n1\r\n0\r\n66\r\n");  // silent, no flights, 66 MHz pace
  auto game = StartGame();
  ASSERT_FALSE(window_.empty());
  usleep(1000000);  // settled in the menu
  double cpu = ProcessCpuMs(game->Pid());
  double wall = WallMs();
  usleep(5000000);
  const double menuPercent = (ProcessCpuMs(game->Pid()) - cpu) / (WallMs() - wall) * 100;

  Key("Return");  // level 1 with its samurai, at the level's pace
  usleep(2000000);
  cpu = ProcessCpuMs(game->Pid());
  wall = WallMs();
  usleep(5000000);
  const double playPercent = (ProcessCpuMs(game->Pid()) - cpu) / (WallMs() - wall) * 100;
  const double memory = PeakMemoryMiB(game->Pid());
  EXPECT_FALSE(game->Ended()) << ReadText(game->StderrFile());

  Figure("processor in the main menu", menuPercent, "%", 2);
  Figure("processor in play on level 1", playPercent, "%", 5);
  Figure("peak memory", memory, "MiB", 64);
  EXPECT_LE(menuPercent, 2.0);
  EXPECT_LE(playPercent, 5.0);
  EXPECT_LE(memory, 64.0);
}

TEST_F(OnDisplay, MeasuredKeyToPictureLatency) {
  folder_.Write("KVOL2.DAT", QuietRoom(100));
  folder_.Write("NAS.DAT", "0\r\n1\r\n0\r\n33\r\n");  // ticks of 100 ms
  auto game = StartGame();
  ASSERT_FALSE(window_.empty());
  WindowGrabber grabber(server_->Display(), std::stoul(window_));
  Image image;
  usleep(300000);

  // The menu answers at once: what is left is the cost of measuring.
  Image before;
  double menuWorstMs = 0;
  for (int i = 0; i < 4; ++i) {
    grabber.Grab(before);
    const double startMs = WallMs();
    Key(i % 2 ? "Up" : "Down");
    Until(grabber, image, 2000, [&](const Image& now) { return now.rgb != before.rgb; });
    menuWorstMs = std::max(menuWorstMs, WallMs() - startMs);
  }
  Key("Return");
  ASSERT_GE(Until(grabber, image, 5000,
                  [](const Image& now) { return now.width > 0 && now.At(0, 0) == kPalette[3]; }),
            0)
      << "the level never showed";
  usleep(500000);

  // In play "c" opens the code box; the tick reads one key after its wait.
  double playWorstMs = 0;
  for (int i = 0; i < 6; ++i) {
    usleep(37000 * (i + 1));  // a different moment of the tick each time
    grabber.Grab(before);
    const double startMs = WallMs();
    Key("c");
    const bool opened =
        Until(grabber, image, 2000, [&](const Image& now) { return now.rgb != before.rgb; }) >= 0;
    ASSERT_TRUE(opened) << "the code box never opened";
    playWorstMs = std::max(playWorstMs, WallMs() - startMs);
    grabber.Grab(before);
    Key("Return");
    Until(grabber, image, 2000, [&](const Image& now) { return now.rgb != before.rgb; });
  }
  constexpr double kRefreshMs = 1000.0 / 60;
  Figure("menu: key to picture (the cost of measuring)", menuWorstMs, "ms", kRefreshMs);
  Figure("play: key to picture, ticks of 100 ms", playWorstMs, "ms", 100 + kRefreshMs);
  EXPECT_LE(playWorstMs - menuWorstMs, 100 + kRefreshMs)
      << "at most one tick and one refresh beyond the cost of measuring";
}
