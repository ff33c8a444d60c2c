// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/tape_headless.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/dump_writer.h"
#include "app/headless_driver.h"
#include "app/tape_replay.h"
#include "app/tape_session.h"
#include "front/front_end.h"
#include "play/game.h"
#include "view/png.h"

namespace {

// Plays a recorded tape on the headless device and writes the same dump, trace and picture as a
// live run. HeadlessReplayMain takes its few options by hand, reads the tape and has a folder made
// for the replay, which becomes the current folder. The game is built on a TapePlayer that stands
// between it and the device, and the outcome decides the exit code. The folder must be removed on
// the ways out that follow its making.
constexpr const char* kReplayUsage =
    "usage: --replay FILE.tape [--dir DIR] [--dump FILE] [--trace FILE] [--shot FILE.png]";

// Closing flushes what is still buffered and can fail by itself, so its result counts too. fclose
// stands first in the condition, so the file is closed even after a short write.
bool WriteText(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

std::string Absolute(const std::string& path) {
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

}  // namespace

// The word is matched whole and at any position, so --replay need not come first.
bool IsTapeReplay(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--replay") return true;
  }
  return false;
}

// Returns 64 for wrong use, kBadTapeExitCode when the tape or its folder fails, 74 when an output
// cannot be written, and otherwise the replay's own code.
int HeadlessReplayMain(const std::vector<std::string>& arguments) {
  std::vector<std::string> args = arguments;
  std::string tapePath, source = ".", dumpFile, traceFile, shotFile;
  // The pointers lead to the variables above, so source keeps "." when --dir is not given. What is
  // left in args afterwards is no known option.
  for (auto [name, value] : {std::pair{"--replay", &tapePath}, std::pair{"--dir", &source},
                             std::pair{"--dump", &dumpFile}, std::pair{"--trace", &traceFile},
                             std::pair{"--shot", &shotFile}}) {
    if (!TakeOption(args, name, *value)) {
      std::fprintf(stderr, "vant02-headless: missing value for %s (%s)\n", name, kReplayUsage);
      return 64;
    }
  }
  if (!args.empty()) {
    std::fprintf(stderr, "vant02-headless: unknown option: %s (%s)\n", args[0].c_str(),
                 kReplayUsage);
    return 64;
  }
  if (!shotFile.empty() && !PngAvailable()) {
    std::fprintf(stderr, "vant02-headless: --shot is not available: this build writes no PNG\n");
    return 64;
  }
  // Done before chdir, or the outputs would go into the replay folder and vanish with it.
  for (std::string* out : {&dumpFile, &traceFile, &shotFile}) {
    if (!out->empty()) *out = Absolute(*out);
  }
  Tape tape;
  if (const std::string error = ReadTape(tapePath, tape); !error.empty()) {
    std::fprintf(stderr, "vant02-headless: %s\n", error.c_str());
    return kBadTapeExitCode;
  }
  std::string folder;
  if (const std::string error = MakeReplayFolder(tape, tapePath, source, folder); !error.empty()) {
    std::fprintf(stderr, "vant02-headless: %s\n", error.c_str());
    return kBadTapeExitCode;
  }

  // The game folder is the program's current folder, as in a live run.
  if (chdir(folder.c_str()) != 0) {
    // The folder already exists at this point, so this early return has to remove it as well.
    RemoveReplayFolder(folder);
    std::fprintf(stderr, "vant02-headless: cannot enter folder: %s\n", folder.c_str());
    return 64;
  }
  HeadlessOptions machine;
  machine.keepTrace = !traceFile.empty();
  // The replay has no timing of its own: the tape's readings end it.
  machine.maxMs = int64_t{1} << 60;
  HeadlessDevice device(std::move(machine));
  // The player refers to the device and the game to the player, so they are built in this order
  // and destroyed in reverse.
  TapePlayer player(device, tape, tapePath);
  auto game = std::make_unique<Game>(player, ".");
  FrontEnd front(*game);
  CheckPlayAgainst(*game, player);
  const ReplayOutcome replay = ReplayOnHeadless(*game, device, player, tape, tapePath);
  if (!replay.report.empty()) std::fprintf(stderr, "vant02-headless: %s\n", replay.report.c_str());
  if (!replay.programReport.empty()) std::fprintf(stderr, "%s\n", replay.programReport.c_str());

  // Each wanted output is tried even after another has failed, as &= does not skip its right side.
  bool written = true;
  if (!dumpFile.empty()) written &= WriteText(dumpFile, DumpText(*game, replay.ended));
  if (!traceFile.empty()) {
    std::string trace;
    for (const std::string& line : device.TraceLines()) trace += line + '\n';
    written &= WriteText(traceFile, trace);
  }
  if (!shotFile.empty()) written &= WriteScreenShot(*game, shotFile);
  // Comes after the outputs, when the game has no more use for its folder, and before the check of
  // written, so a failed output leaves no folder behind.
  RemoveReplayFolder(folder);
  if (!written) {
    std::fprintf(stderr, "vant02-headless: could not write every output file\n");
    return 74;
  }
  return replay.exitCode;
}
