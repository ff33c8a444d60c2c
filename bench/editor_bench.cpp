// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's check after an action, on the shipped level that costs it
// most: an author must see the findings while the hand is still on the key.
#include <chrono>

#include "bench_kit.h"
#include "tools/editor/editor_check.h"
#include "tools/editor/level_set.h"

namespace {

const std::string kData = std::string(VANT02_SOURCE_DIR) + "/data";

LevelSet ShippedSet() {
  auto parsed = ParseLevelSet(Slurp(kData + "/KVOL2.DAT"));
  return std::get<LevelSet>(parsed);
}

// The level whose check takes longest, found once by timing each.
int SlowestLevel(const LevelSet& set) {
  int slowest = 1;
  double most = 0;
  for (int n = 1; n <= static_cast<int>(set.levels.size()); ++n) {
    const auto start = std::chrono::steady_clock::now();
    CheckEditedLevel(set, n, {Mechanic::Stones, Mechanic::Bombs, Mechanic::MagicWalls});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (took.count() > most) {
      most = took.count();
      slowest = n;
    }
  }
  return slowest;
}

void EditorCheck(benchmark::State& state) {
  const LevelSet set = ShippedSet();
  static const int level = SlowestLevel(set);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        CheckEditedLevel(set, level, {Mechanic::Stones, Mechanic::Bombs, Mechanic::MagicWalls}));
  }
  state.SetLabel("level " + std::to_string(level));
}
BENCHMARK(EditorCheck)->Unit(benchmark::kMillisecond);

// The same check on every shipped level in turn: what checking a whole set costs.
void EditorCheckEveryLevel(benchmark::State& state) {
  const LevelSet set = ShippedSet();
  for (auto _ : state) {
    for (int n = 1; n <= static_cast<int>(set.levels.size()); ++n) {
      benchmark::DoNotOptimize(
          CheckEditedLevel(set, n, {Mechanic::Stones, Mechanic::Bombs, Mechanic::MagicWalls}));
    }
  }
}
BENCHMARK(EditorCheckEveryLevel)->Unit(benchmark::kMillisecond);

const bool kTargets = [] {
  SetTarget("EditorCheck", 100, "the editor's findings after an action, slowest shipped level");
  return true;
}();

}  // namespace
