// vant02-headless: the whole program on the headless machine, from a key script.
#include <cstdio>
#include <string>

#include "platform/headless/headless_device.h"
#include "platform/program_exit.h"
#include "play/game.h"
#include "play/game_run.h"

int main(int argc, char** argv) {
  std::string dir = ".";
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--dir") dir = argv[i + 1];
  }
  HeadlessDevice device;
  Game game(device, dir);
  try {
    RunProgram(game);
  } catch (const ProgramExit& exit) {
    if (!exit.report.empty()) std::fprintf(stderr, "%s\n", exit.report.c_str());
    return exit.code;
  } catch (const HeadlessStop& stop) {
    return stop.cause == HeadlessStop::Cause::Timeout ? 124 : 0;
  }
}
