// The game in a window, on SDL2.
#include <cstdio>

#include "platform/program_exit.h"
#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "play/game_run.h"

int main() {
  SdlDevice device;
  Game game(device, ".");
  try {
    RunProgram(game);
  } catch (const ProgramExit& exit) {
    if (!exit.report.empty()) std::fprintf(stderr, "%s\n", exit.report.c_str());
    return exit.code;
  }
}
