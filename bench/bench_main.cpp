// SPDX-License-Identifier: GPL-2.0-or-later
// bench_vant02: every benchmark of the game on the real code, then one line
// per figure against its target. Exits with 1 when a target is missed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "bench_kit.h"

namespace {
// Runs the registered benchmarks and judges their times against targets kept by benchmark name.
// SetTarget fills the table, which has to happen before main reaches its summary; the benchmark
// files do it from static initialisers. While the benchmarks run, SummaryReporter stores each time
// or skip reason under the same name, and main then joins the two tables to print the verdicts and
// choose the exit code.
struct Target {
  double ms = 0;
  std::string what;
};

// A function-local static is built at first use, so SetTarget works from another file's static
// initialiser whatever order those run in.
std::map<std::string, Target>& Targets() {
  static std::map<std::string, Target> targets;
  return targets;
}

// Keeps each run's time per iteration beside the usual console table.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Aggregate rows such as a mean over repetitions are passed over; with repetitions the last
      // one's time stays.
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      if (run.error_occurred) {
        skipped[name] = run.error_message;
        continue;
      }
      // The adjusted time is in the run's own unit and the multiplier is units per second: 250 us
      // gives 250 / 1e6 * 1e3 = 0.25 ms.
      const double ms =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
      measuredMs[name] = ms;
    }
  }
  std::map<std::string, double> measuredMs;
  std::map<std::string, std::string> skipped;
};

std::string Figure(double ms) {
  char text[32];
  if (ms < 1) {
    std::snprintf(text, sizeof text, "%.1f us", ms * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.2f ms", ms);
  }
  return text;
}
}  // namespace

// The name must be the full one the library reports, suffixes such as "/iterations:2" included;
// otherwise main finds no figure and leaves the row out.
void SetTarget(const std::string& benchmarkName, double targetMs, const std::string& what) {
  Targets()[benchmarkName] = Target{targetMs, what};
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vant02-bench-XXXXXX").string();
  // mkdtemp writes the final name into the pattern's own buffer.
  path_ = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // The fallback folder is shared, so it must never be removed.
  if (path_ != "/tmp") std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::Write(const std::string& name, const std::string& content) const {
  std::ofstream(File(name), std::ios::binary) << content;
}

std::string OneLevelFile(const std::vector<std::string>& map,
                         const std::vector<std::string>& header) {
  std::string text;
  for (size_t y = 0; y < 48; ++y) {
    std::string row = y < map.size() ? map[y] : "";
    // Also cuts longer rows, so each row takes 66 bytes with its line end.
    row.resize(64, ' ');
    text += row + "\r\n";
  }
  for (const std::string& line : header) text += line + "\r\n";
  return text;
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-48s %12s %12s\n", "figure", "measured", "target");
  bool allMet = true;
  for (const auto& [name, target] : Targets()) {
    if (auto skip = reporter.skipped.find(name); skip != reporter.skipped.end()) {
      std::printf("%-48s %12s %12s  skipped: %s\n", target.what.c_str(), "-",
                  Figure(target.ms).c_str(), skip->second.c_str());
      // A skip leaves allMet untouched.
      continue;
    }
    auto found = reporter.measuredMs.find(name);
    if (found == reporter.measuredMs.end()) continue;  // filtered out
    const bool met = found->second <= target.ms;
    allMet &= met;
    std::printf("%-48s %12s %12s  %s\n", target.what.c_str(), Figure(found->second).c_str(),
                Figure(target.ms).c_str(), met ? "ok" : "MISSED");
  }
  return allMet ? 0 : 1;
}
