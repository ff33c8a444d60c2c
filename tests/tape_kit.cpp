// SPDX-License-Identifier: GPL-2.0-or-later
#include "tape_kit.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

// Runs a tape through the headless program in a child process and gathers its results into a
// HeadlessRun, beside helpers that build key scripts and split or join tape text. The child writes
// its dump, trace and standard error into a temporary folder, which the parent reads after reaping
// the child and before the folder is removed on return. TapeLines and JoinLines undo each other
// for text that is empty or ends in a newline.
HeadlessRun RunReplay(const std::string& tape, const std::string& dir,
                      const std::vector<std::string>& extraArgs, int wallSeconds) {
  TempFolder work;
  std::vector<std::string> args = {VANT02_HEADLESS,
                                   "--replay",
                                   tape,
                                   "--dir",
                                   dir,
                                   "--dump",
                                   work.File("dump.txt"),
                                   "--trace",
                                   work.File("trace.txt")};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  const std::string errPath = work.File("stderr.txt");
  const pid_t pid = fork();
  if (pid == 0) {
    FILE* err = std::freopen(errPath.c_str(), "w", stderr);
    (void)err;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit keeps the child from returning into the test and
    // removing the parent's folder.
    _exit(127);
  }
  int status = 0;
  bool outOfTime = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child, so its files are final before they are read.
      waitpid(pid, &status, 0);
      outOfTime = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  HeadlessRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // Overrides the status, which after SIGKILL would read 128 + 9 = 137.
  if (outOfTime) run.exitCode = kOutOfWallTime;
  run.dump = ReadWholeFile(work.File("dump.txt"));
  run.trace = ReadWholeFile(work.File("trace.txt"));
  run.standardError = ReadWholeFile(errPath);
  return run;
}

std::string SolutionFromMenu(int level) {
  char jump[96];
  if (level == 1) {
    std::snprintf(jump, sizeof jump, "Enter\n");
  } else if (level == 50) {
    // Level 50 has its own path: the code with 49, a wait, then a second code.
    std::snprintf(jump, sizeof jump,
                  "Enter wait:3000 \"C\" \"QX7 LOBSTERS 49\" Enter wait:3000 \"C\" \"QX7 TOUCAN\" "
                  "Enter\n");
  } else {
    std::snprintf(jump, sizeof jump, "Enter wait:3000 \"C\" \"QX7 LOBSTERS %02d\" Enter\n", level);
  }
  char name[32];
  std::snprintf(name, sizeof name, "solutions/%02d.keys", level);
  return jump + ReadWholeFile(SourceDataDir() + "/" + name) + "\nwait:3000\n";
}

void PutShippedFiles(const TempFolder& folder) {
  folder.Write("KVOL2.DAT", ShippedFile("KVOL2.DAT"));
  folder.Write("VANT02.TXT", ShippedFile("VANT02.TXT"));
}

std::vector<std::string> TapeLines(const std::string& tape) {
  std::vector<std::string> lines;
  size_t at = 0;
  // "a\n\nb" gives "a", "" and "b"; a final newline adds no empty line.
  while (at < tape.size()) {
    const size_t end = tape.find('\n', at);
    if (end == std::string::npos) {
      lines.push_back(tape.substr(at));
      break;
    }
    lines.push_back(tape.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}
