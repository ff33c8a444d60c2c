// Ending the program from anywhere: thrown, caught in main, so files close and
// tests can watch the exit code.
#pragma once

#include <string>

struct ProgramExit {
  int code = 0;
  std::string report;  // one line for standard error, or empty
};
