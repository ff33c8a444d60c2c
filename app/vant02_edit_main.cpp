// SPDX-License-Identifier: GPL-2.0-or-later
// The level editor in a window, on SDL2: vant02-edit [FILE].
#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "app/locale_variables.h"
#include "base/program_exit.h"
#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "tools/editor/editor.h"
#include "world/translate.h"

namespace {

// A set begun with no file is saved under this name in the current folder.
constexpr const char* kNewSetName = "VLASTNI.DAT";

constexpr const char* kUsage =
    "usage: vant02-edit [--lang LANG] [FILE]   edit the level set FILE (a new set when no file "
    "is given), in LANG or the locale's language";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::printf("%s\n", kUsage);
    return 0;
  }
  // The language first, as the window takes it: --lang, else the locale.
  std::string report;
  if (!ChooseLanguage(args, LocaleVariables(), report)) {
    std::fprintf(stderr, "vant02-edit: %s\n", report.c_str());
    return 64;
  }
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--lang") {
      ++i;
    } else if (!args[i].starts_with("--lang=")) {
      files.push_back(args[i]);
    }
  }
  if (files.size() > 1 || (files.size() == 1 && files[0].starts_with("-"))) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 64;
  }
  const std::string path = files.empty() ? kNewSetName : files[0];
  const std::filesystem::path file(path);
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  try {
    SdlDevice device;
    device.SetPauseWord(Tr("PAUZA"));
    device.SetWindowTexts(Translated({}, Tr));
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
