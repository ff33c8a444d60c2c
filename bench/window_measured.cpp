// SPDX-License-Identifier: GPL-2.0-or-later
// bench_window_measured: figures of the windowed machine, measured on the
// real clock: the pace of ticks, the load on the processor and memory, and
// how soon a key is answered. Each case prints its figures against their
// targets and fails when one is missed; `make bench` runs it on a calm
// machine after the benchmarks.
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
#include <thread>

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

// Figures of time mean nothing on a machine whose every core is busy (the
// whole suite running in parallel); they are taken when it is calm.
bool TooBusyToMeasure(std::string& why) {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  if (!(in >> load)) return false;
  const double cores = static_cast<double>(sysconf(_SC_NPROCESSORS_ONLN));
  if (load <= 0.6 * cores) return false;
  why = "the machine is too busy to measure (load " + std::to_string(load) + " on " +
        std::to_string(static_cast<int>(cores)) + " cores); `make bench` measures when calm";
  return true;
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

// A rectangle of the window, in its pixels.
struct Band {
  int x = 0, y = 0, w = 0, h = 0;
};

class OnDisplay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<Xvfb>(); }
  static void TearDownTestSuite() { server_.reset(); }
  void SetUp() override {
    if (std::string why; TooBusyToMeasure(why)) GTEST_SKIP() << why;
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
                                 "SDL_VIDEODRIVER", "XDG_CONFIG_HOME=" + folder_.Path()});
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
  // Sends the key and returns the time until the band of the window changes
  // from what it showed before.
  double KeyUntilChanged(WindowGrabber& grabber, const std::string& keyName, const Band& band,
                         int timeoutMs) {
    Image before, now;
    grabber.Grab(before, band.x, band.y, band.w, band.h);
    const double start = WallMs();
    std::thread key([&] { Key(keyName); });
    const double took = UntilChangedFrom(grabber, before, band, start, timeoutMs);
    key.join();
    return took;
  }
  double UntilChangedFrom(WindowGrabber& grabber, const Image& before, const Band& band,
                          double start, int timeoutMs) {
    Image now;
    while (WallMs() - start < timeoutMs) {
      if (grabber.Grab(now, band.x, band.y, band.w, band.h) && now.rgb != before.rgb) {
        return WallMs() - start;
      }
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
  if (std::string why; TooBusyToMeasure(why)) GTEST_SKIP() << why;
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
  Figure("farthest tick from its place on a 100 ms grid", worstOffsetMs, "ms", 10);
  Figure("processor while ticking (sleeping in WaitMs)", cpuPercent, "%", 2);
  EXPECT_NEAR(meanMs, 100.0, 1.0);
  EXPECT_LT(worstOffsetMs, 10.0) << "no drift: tick k ends at k x 100 ms";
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

  // The menu answers at once: what is left is the cost of measuring. Its
  // bar moves between rows 5 and 7 of the text screen.
  const Band menuBar{0, 140, 1280, 140};
  double menuWorstMs = 0;
  for (int i = 0; i < 4; ++i) {
    const double took = KeyUntilChanged(grabber, i % 2 ? "Up" : "Down", menuBar, 2000);
    ASSERT_GE(took, 0) << "the bar never moved";
    menuWorstMs = std::max(menuWorstMs, took);
    usleep(100000);
  }
  Key("Return");
  ASSERT_GE(Until(grabber, image, 5000,
                  [](const Image& now) { return now.width > 0 && now.At(0, 0) == kPalette[3]; }),
            0)
      << "the level never showed";
  usleep(500000);

  // In play "c" opens the code box over the middle of the board; the tick
  // reads one key after its wait.
  const Band codeBox{300, 480, 660, 140};
  double playWorstMs = 0;
  for (int i = 0; i < 6; ++i) {
    usleep(37000 * (i + 1));  // a different moment of the tick each time
    const double took = KeyUntilChanged(grabber, "c", codeBox, 2000);
    ASSERT_GE(took, 0) << "the code box never opened";
    playWorstMs = std::max(playWorstMs, took);
    KeyUntilChanged(grabber, "Return", codeBox, 2000);
  }
  constexpr double kRefreshMs = 1000.0 / 60;
  Figure("menu: key to picture, with xdotool's own start", menuWorstMs, "ms", kRefreshMs);
  Figure("play: key to picture, ticks of 100 ms, the same way", playWorstMs, "ms",
         100 + kRefreshMs);
  Figure("play beyond the menu: one tick and one refresh at most", playWorstMs - menuWorstMs, "ms",
         100 + kRefreshMs);
  EXPECT_LE(playWorstMs - menuWorstMs, 100 + kRefreshMs)
      << "at most one tick and one refresh beyond the cost of measuring";
}
