// SPDX-License-Identifier: GPL-2.0-or-later
// The windowed game on a private X server: from starting vant02 to its
// window showing the main menu.
#include <time.h>
#include <unistd.h>

#include <memory>

#include "bench_kit.h"
#include "view/screen.h"
#include "xvfb_kit.h"

namespace {
// Times the game from launch until its menu can be seen in a grabbed picture. Each iteration
// starts a new process, polls for its window, then grabs that window until the menu's colour
// appears. Both waits share one deadline of 10 seconds counted from the launch, and one failure
// ends the benchmark.
double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

bool ShowsMenu(const Image& image) {
  // The menu's blue box lies across the middle of the window.
  for (int x = 0; x < image.width; x += 4) {
    // Every fourth pixel of one row is sampled and a single exact match is enough; an image of
    // width 0 gives false.
    if (image.At(x, image.height / 2) == kPalette[1]) return true;
  }
  return false;
}

void WindowStartToMenu(benchmark::State& state) {
  Xvfb server;
  if (!server.Running()) {
    state.SkipWithError(("no display can be made: " + server.Problem()).c_str());
    return;
  }
  ScratchFolder folder;
  for (auto _ : state) {
    const double start = NowMs();
    auto game = std::make_unique<Process>(
        std::vector<std::string>{VANT02_GAME}, folder.Path(),
        std::vector<std::string>{"DISPLAY=" + server.Display(), "SDL_AUDIODRIVER=dummy",
                                 "XMODIFIERS", "GTK_IM_MODULE", "SDL_IM_MODULE", "WAYLAND_DISPLAY",
                                 "SDL_VIDEODRIVER", "XDG_CONFIG_HOME=" + folder.Path()});
    std::string window;
    while (window.empty() && NowMs() - start < 10000) {
      window = Shell(server.Display(), "xdotool search --onlyvisible --name '^VANT 02$'");
      // Keeps the first id when several windows match.
      if (window.find('\n') != std::string::npos) window.resize(window.find('\n'));
    }
    bool shown = false;
    if (!window.empty()) {
      WindowGrabber grabber(server.Display(), std::stoul(window));
      Image image;
      while (!shown && NowMs() - start < 10000) shown = grabber.Grab(image) && ShowsMenu(image);
    }
    // Taken before the process is let go, so its shutdown is not counted.
    const double elapsed = NowMs() - start;
    game.reset();
    if (!shown) {
      state.SkipWithError("the menu never showed");
      break;
    }
    // The library wants seconds: 250 ms is passed as 0.25.
    state.SetIterationTime(elapsed / 1e3);
  }
}
// UseManualTime makes the library use the time set in the loop, and it adds the "/manual_time"
// that the target's name below must carry.
BENCHMARK(WindowStartToMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

[[maybe_unused]] const bool kTargets = [] {
  SetTarget("WindowStartToMenu/iterations:5/manual_time", 300, "vant02 start to the menu shown");
  return true;
}();
}  // namespace
