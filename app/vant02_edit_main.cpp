// SPDX-License-Identifier: GPL-2.0-or-later
// The level editor in a window, on SDL2: vant02-edit [FILE].
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>

#include "base/program_exit.h"
#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "tools/editor/editor.h"

namespace {

// A set begun with no file is saved under this name in the current folder.
constexpr const char* kNewSetName = "VLASTNI.DAT";

constexpr const char* kUsage =
    "usage: vant02-edit [FILE]   edit the level set FILE (a new set when no file is given)";

}  // namespace

int main(int argc, char** argv) {
  std::string path = kNewSetName;
  if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || argv[1][0] == '-'))) {
    std::fprintf(argc == 2 && std::string(argv[1]) == "--help" ? stdout : stderr, "%s\n", kUsage);
    return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 64;
  }
  if (argc == 2) path = argv[1];
  const std::filesystem::path file(path);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  try {
    SdlDevice device;
    Game game(device, folder);
    try {
      return Editor(game, file.filename().string()).Run();
    } catch (const WindowClosed&) {
      return 0;
    } catch (const ProgramExit& exit) {
      device.CloseWindow();
      if (!exit.report.empty()) std::fprintf(stderr, "%s\n", exit.report.c_str());
      return exit.code;
    }
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\n", kOutOfMemoryReport);
    return kOutOfMemoryExitCode;
  }
}
