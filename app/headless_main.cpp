// SPDX-License-Identifier: GPL-2.0-or-later
// vant02-headless: the whole program on the headless machine, from a key script.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "app/headless_driver.h"
#include "base/program_exit.h"

int main(int argc, char** argv) {
  try {
    return HeadlessMain(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\n", kOutOfMemoryReport);
    return kOutOfMemoryExitCode;
  }
}
