// SPDX-License-Identifier: GPL-2.0-or-later
// vant02-leveltiming [--first] [--jobs N] [--report FILE] LEVELS SOLUTIONS [NN...]:
// checks that each level's solution (SOLUTIONS/NN.keys) still wins with any
// key one tick later and any wait one tick shorter, and prints for each level
// its narrowest timing window and the shifts that lose it. --first stops a
// level at its first losing shift (and probes no windows); --report writes
// every losing shift to FILE, where standard output shows a few a level.
// Exit code 0 when every shift wins, 1 when some lose, 2 on bad arguments.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/levelkit/timing.h"
#include "world/file_names.h"
#include "world/level_file.h"

namespace {

constexpr size_t kFaultsShown = 5;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
}

int Usage() {
  std::fprintf(stderr,
               "usage: vant02-leveltiming [--first] [--jobs N] [--report FILE] LEVELS SOLUTIONS "
               "[NN...]\n");
  return 2;
}

std::string Summary(int level, const TimingReport& r) {
  char head[32];
  std::snprintf(head, sizeof head, "level %02d: ", level);
  std::string line = head;
  if (!r.error.empty()) return line + r.error;
  line += std::to_string(r.keys) + " keys, " + std::to_string(r.waits) + " waits, " +
          std::to_string(r.shifts) + " shifts, ";
  line += r.faults.empty() ? "all win" : std::to_string(r.faults.size()) + " lose";
  if (r.narrowest) line += "; narrowest window " + DescribeWindow(*r.narrowest, r.tickMs);
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  TimingDepth depth = TimingDepth::Full;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::string reportPath;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--first") {
      depth = TimingDepth::FirstFault;
    } else if (arg == "--jobs" && i + 1 < argc) {
      jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else if (arg == "--report" && i + 1 < argc) {
      reportPath = argv[++i];
    } else {
      args.push_back(arg);
    }
  }
  if (args.size() < 2) return Usage();
  const fs::path levels(args[0]), solutions(args[1]);
  std::string name = levels.filename().string();
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name != kLevelFileName) {
    std::fprintf(stderr, "%s: the level file must be named %s\n", args[0].c_str(),
                 std::string(kLevelFileName).c_str());
    return 2;
  }
  std::vector<int> wanted;
  for (size_t i = 2; i < args.size(); ++i) {
    const int n = std::atoi(args[i].c_str());
    if (n < 1 || n > kLevelCount) return Usage();
    wanted.push_back(n);
  }
  if (wanted.empty()) {
    for (int n = 1; n <= kLevelCount; ++n) wanted.push_back(n);
  }
  const std::string folder = levels.parent_path().empty() ? "." : levels.parent_path().string();

  std::vector<TimingReport> reports(wanted.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < wanted.size();) {
      char file[16];
      std::snprintf(file, sizeof file, "%02d.keys", wanted[i]);
      const std::string script = ReadAll(solutions / file);
      if (script.empty()) {
        reports[i].error = "no solution " + (solutions / file).string();
        continue;
      }
      reports[i] = CheckTiming(folder, wanted[i], script, depth);
    }
  };
  std::vector<std::thread> threads;
  for (unsigned j = 0; j < std::min<size_t>(jobs, wanted.size()); ++j) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();

  std::ofstream report;
  if (!reportPath.empty()) report.open(reportPath);
  std::string losing;
  for (size_t i = 0; i < wanted.size(); ++i) {
    const TimingReport& r = reports[i];
    const std::string summary = Summary(wanted[i], r);
    std::printf("%s\n", summary.c_str());
    if (report.is_open()) report << summary << "\n";
    for (size_t f = 0; f < r.faults.size(); ++f) {
      const std::string line = std::string("  ").append(DescribeFault(r.faults[f]));
      if (f < kFaultsShown) std::printf("%s\n", line.c_str());
      if (report.is_open()) report << line << "\n";
    }
    if (r.faults.size() > kFaultsShown) {
      std::printf("  and %zu more\n", r.faults.size() - kFaultsShown);
    }
    if (!r.error.empty() || !r.faults.empty()) losing += " " + std::to_string(wanted[i]);
  }
  std::printf("levels lost by a shift of one tick:%s\n", losing.empty() ? " none" : losing.c_str());
  return losing.empty() ? 0 : 1;
}
