// SPDX-License-Identifier: GPL-2.0-or-later
// The game's own work, on the headless machine: the board redraw, a busy
// tick, the texture upload of the windowed device, every level solution and
// the program's start.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "bench_kit.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/key_script.h"
#include "platform/sdl/upload_probe.h"
#include "play/game.h"
#include "play/game_run.h"
#include "play/game_tick.h"
#include "play/game_view.h"

namespace {
const std::string kData = std::string(VANT02_SOURCE_DIR) + "/data";

// A machine whose only key is so far off that the program never runs out of script.
HeadlessOptions EndlessMachine() {
  HeadlessOptions options;
  options.script = {KeyGroup{int64_t{1} << 50, {RawKey{'x', 0}}}};
  options.maxMs = int64_t{1} << 60;
  options.fixedSeed = true;
  options.seed = 1996;
  return options;
}

struct BenchGame {
  explicit BenchGame(const std::string& levelFile, HeadlessOptions options = EndlessMachine())
      : device(std::move(options)), game(device, folder.Path()) {
    folder.Write("KVOL2.DAT", levelFile);
    game.settings = Settings{};
    game.settings.flights = 0;
  }
  // Sets up level n as play does, drawing it whole.
  void StartLevel(int n) {
    game.state.lives = 2;
    game.state.level = static_cast<int16_t>(n - 1);
    LevelSetUp(game);
  }
  ScratchFolder folder;
  HeadlessDevice device;
  Game game;
};

void BoardRedraw(benchmark::State& state) {
  BenchGame b(Slurp(kData + "/KVOL2.DAT"));
  b.StartLevel(1);
  for (auto _ : state) {
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 66; ++x) DrawCell(b.game, x, y);
    }
    benchmark::DoNotOptimize(b.game.screen.surface.pixels.data());
  }
}
BENCHMARK(BoardRedraw)->Unit(benchmark::kMicrosecond);

// The player on the wheel runs into armour every tick (a refusal on the
// message line), the samurai bounces in a room of its own, a bomb ticks.
std::string BusyLevel() {
  std::vector<std::string> map(47, "P" + std::string(62, ' ') + "P");
  map[0] = map[46] = std::string(64, 'P');
  for (int y = 1; y < 46; ++y) map[y][32] = 'P';
  map[10][30] = '4';
  map[10][31] = ' ';
  map[20][45] = '1';
  map[30][10] = 'H';
  return OneLevelFile(map, {"1", "1", "50", "0", "0", "0", "Rusna uroven", "10", "x"});
}

void PrimeBusyTick(BenchGame& b) {
  b.StartLevel(1);
  GameState& s = b.game.state;
  s.immortal = 1;
  s.lastKey = 'M';
  s.bombTicking = 1;
  s.bombCountdown = 30000;
  s.bombX = 10;
  s.bombY = 40;
}

void BusyTick(benchmark::State& state) {
  BenchGame b(BusyLevel());
  PrimeBusyTick(b);
  int64_t ticks = 0;
  for (auto _ : state) {
    if (GameTick(b.game) != TickResult::Continue || ++ticks % 20000 == 0) {
      state.PauseTiming();
      PrimeBusyTick(b);
      state.ResumeTiming();
    }
  }
  if (b.game.state.samuraiAlive != 1) state.SkipWithError("the samurai did not run");
}
BENCHMARK(BusyTick)->Unit(benchmark::kMicrosecond);

void TextureUpload(benchmark::State& state) {
  UploadProbe probe;
  if (!probe.Ready()) {
    state.SkipWithError("no software renderer");
    return;
  }
  Surface surface;
  for (size_t i = 0; i < surface.pixels.size(); ++i) surface.pixels[i] = (i * 7 / 10) % 16;
  for (auto _ : state) probe.Upload(surface);
}
BENCHMARK(TextureUpload)->Unit(benchmark::kMicrosecond);

// Plays the level from its set-up to the departure flight with its solution.
bool ReplaySolution(int level, const std::string& script) {
  KeyScript keys = ParseKeyScript(script);
  if (!keys.Ok()) return false;
  HeadlessOptions options;
  options.script = keys.groups;
  options.fixedSeed = true;
  options.seed = 1996;
  BenchGame b(Slurp(kData + "/KVOL2.DAT"), options);
  b.game.settings.flights = 1;
  try {
    b.StartLevel(level);
    for (;;) {
      const TickResult result = GameTick(b.game);
      if (result == TickResult::ToMenu) return false;
      if (result == TickResult::ToLevelSetUp) return b.game.state.level == level;
    }
  } catch (const HeadlessStop&) {
    return false;
  }
}

void ReplayAllSolutions(benchmark::State& state) {
  std::vector<std::pair<int, std::string>> solutions;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kData + "/solutions", ec)) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() != ".keys" || name.empty()) continue;
    solutions.emplace_back(std::atoi(name.c_str()), Slurp(entry.path().string()));
  }
  if (solutions.empty()) {
    state.SkipWithError("no solutions in data/solutions");
    return;
  }
  int won = 0;
  for (auto _ : state) {
    won = 0;
    for (const auto& [level, script] : solutions) won += ReplaySolution(level, script) ? 1 : 0;
  }
  state.counters["levels"] = static_cast<double>(solutions.size());
  state.counters["won"] = won;
}
BENCHMARK(ReplayAllSolutions)->Unit(benchmark::kMillisecond)->Iterations(2);

// vant02-headless from its start to the main menu's first key read, where an
// empty key script ends the run.
void HeadlessStartToMenu(benchmark::State& state) {
  ScratchFolder folder;
  folder.Write("keys.txt", "");
  const std::string keys = folder.File("keys.txt");
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      execl(VANT02_HEADLESS, VANT02_HEADLESS, "--dir", folder.Path().c_str(), "--keys",
            keys.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
      state.SkipWithError("vant02-headless did not run");
      break;
    }
  }
}
BENCHMARK(HeadlessStartToMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

[[maybe_unused]] const bool kTargets = [] {
  SetTarget("BoardRedraw", 0.5, "full-board redraw (66 x 48 DrawCell)");
  SetTarget("BusyTick", 0.020, "one busy GameTick, without its wait");
  SetTarget("TextureUpload", 1.0, "surface into the window's texture");
  SetTarget("ReplayAllSolutions/iterations:2", 2000, "every level solution, headless");
  SetTarget("HeadlessStartToMenu/iterations:20", 20, "start to the main menu, headless");
  return true;
}();
}  // namespace
