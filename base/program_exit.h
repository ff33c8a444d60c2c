// SPDX-License-Identifier: GPL-2.0-or-later
// Ending the program from anywhere: thrown, caught in main, so files close and
// tests can watch the exit code.
#pragma once

#include <string>

struct ProgramExit {
  int code = 0;
  std::string report;  // one line for standard error, or empty
};

// Exit codes of the program's own besides the input/output error numbers.
// Memory ran out: one line, never an abort.
inline constexpr int kOutOfMemoryExitCode = 203;
inline constexpr const char* kOutOfMemoryReport = "Chyba 203 (nedostatek pameti)";
// Another copy of the game runs in the same game folder.
inline constexpr int kFolderInUseExitCode = 75;
// The game folder cannot be locked at all, so no copy could be kept out.
inline constexpr int kFolderLockExitCode = 77;
