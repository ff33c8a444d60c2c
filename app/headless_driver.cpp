// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/headless_driver.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>

#include "app/dump_writer.h"
#include "base/program_exit.h"
#include "front/front_end.h"
#include "platform/headless/key_script.h"
#include "play/game.h"
#include "play/game_run.h"
#include "tools/editor/editor.h"
#include "view/png.h"
#include "view/text_render.h"
#include "world/data_file.h"

namespace {

constexpr const char* kUsage =
    "usage: --dir DIR --keys FILE [--dump FILE] [--trace FILE] [--shot FILE.png] "
    "[--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--max-ms N] [--edit LEVELFILE]";

std::optional<uint64_t> Unsigned(const std::string& text, uint64_t max) {
  if (text.empty() || text.size() > 19) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

// A key script is read whole, from a file or a pipe, up to the size of the
// largest data file; /dev/zero is no script.
constexpr size_t kMaxKeyScriptBytes = size_t{16} << 20;

// "" when the script was read; otherwise what went wrong. A folder opens but
// cannot be read.
std::string ReadKeyScript(const std::string& path, std::string& content) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return "cannot read key script: " + path;
  content.clear();
  char buffer[65536];
  size_t got = 0;
  bool tooLarge = false;
  while (!tooLarge && (got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    tooLarge = content.size() + got > kMaxKeyScriptBytes;
    if (!tooLarge) content.append(buffer, got);
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (tooLarge) {
    return "key script larger than " + std::to_string(kMaxKeyScriptBytes) + " bytes: " + path;
  }
  return failed ? "cannot read key script: " + path : "";
}

bool WriteWhole(const std::string& path, const std::string& content) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  return std::fclose(f) == 0 && written;
}

// An output that cannot be created is an option error, found before anything
// runs. created is set when the file did not exist before.
bool CanWrite(const std::string& path, bool& created) {
  std::error_code ec;
  created = !std::filesystem::exists(path, ec);
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

std::string Absolute(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  auto absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

}  // namespace

std::optional<LocalTime> ParseClock(const std::string& text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  auto part = [&](size_t at, size_t length) { return Unsigned(text.substr(at, length), 9999); };
  auto year = part(0, 4), month = part(5, 2), day = part(8, 2);
  auto hour = part(11, 2), minute = part(14, 2), second = part(17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  std::tm tm{};
  tm.tm_year = static_cast<int>(*year) - 1900;
  tm.tm_mon = static_cast<int>(*month) - 1;
  tm.tm_mday = static_cast<int>(*day);
  tm.tm_hour = static_cast<int>(*hour);
  tm.tm_min = static_cast<int>(*minute);
  tm.tm_sec = static_cast<int>(*second);
  std::time_t seconds = timegm(&tm);
  std::tm back{};
  // timegm normalises a 31st of April or a 25th hour; such a clock is no clock.
  if (*year < 1900 || gmtime_r(&seconds, &back) == nullptr ||
      back.tm_year != static_cast<int>(*year) - 1900 ||
      back.tm_mon != static_cast<int>(*month) - 1 || back.tm_mday != static_cast<int>(*day) ||
      back.tm_hour != static_cast<int>(*hour) || back.tm_min != static_cast<int>(*minute) ||
      back.tm_sec != static_cast<int>(*second)) {
    return std::nullopt;
  }
  LocalTime t;
  t.year = static_cast<int>(*year);
  t.month = static_cast<int>(*month);
  t.day = static_cast<int>(*day);
  t.weekday = back.tm_wday;
  t.hour = static_cast<int>(*hour);
  t.minute = static_cast<int>(*minute);
  t.second = static_cast<int>(*second);
  return t;
}

std::string ParseDriverOptions(const std::vector<std::string>& args, DriverOptions& options) {
  options.device.startClock = LocalTime{};
  bool haveDir = false, haveKeys = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    const bool known = name == "--dir" || name == "--keys" || name == "--dump" ||
                       name == "--trace" || name == "--shot" || name == "--seed" ||
                       name == "--clock" || name == "--max-ms" || name == "--edit";
    if (!known) return "unknown option: " + name;
    if (i + 1 >= args.size()) return "missing value for " + name;
    const std::string& value = args[++i];
    if (name == "--dir") {
      options.dir = value;
      haveDir = true;
    } else if (name == "--keys") {
      options.keysFile = value;
      haveKeys = true;
    } else if (name == "--edit") {
      options.editFile = value;
    } else if (name == "--dump") {
      options.dumpFile = value;
    } else if (name == "--trace") {
      options.traceFile = value;
    } else if (name == "--shot") {
      if (!PngAvailable()) return "--shot is not available: this build writes no PNG";
      options.shotFile = value;
    } else if (name == "--seed") {
      auto seed = Unsigned(value, 4294967295u);
      if (!seed) return "bad --seed (0 to 4294967295): " + value;
      options.device.fixedSeed = true;
      options.device.seed = static_cast<uint32_t>(*seed);
    } else if (name == "--clock") {
      auto clock = ParseClock(value);
      if (!clock) return "bad --clock (YYYY-MM-DDTHH:MM:SS): " + value;
      options.device.startClock = *clock;
    } else {
      auto maxMs = Unsigned(value, uint64_t{1} << 60);
      if (!maxMs) return "bad --max-ms: " + value;
      options.device.maxMs = static_cast<int64_t>(*maxMs);
    }
  }
  if (!haveDir) return "missing --dir";
  if (!haveKeys) return "missing --keys";
  std::error_code ec;
  if (!std::filesystem::is_directory(options.dir, ec)) return "no such folder: " + options.dir;
  std::string text;
  if (std::string error = ReadKeyScript(options.keysFile, text); !error.empty()) return error;
  KeyScript script = ParseKeyScript(text);
  if (!script.Ok()) return options.keysFile + ": " + script.error;
  options.device.script = std::move(script.groups);
  options.device.keepTrace = !options.traceFile.empty();
  // A refused run leaves no empty output behind that an earlier check created.
  std::vector<std::string> created;
  for (const std::string* out : {&options.dumpFile, &options.traceFile, &options.shotFile}) {
    if (out->empty()) continue;
    bool isNew = false;
    if (!CanWrite(*out, isNew)) {
      for (const std::string& path : created) std::filesystem::remove(path, ec);
      return "cannot write: " + *out;
    }
    if (isNew) created.push_back(*out);
  }
  options.createdOutputs = std::move(created);
  return "";
}

HeadlessOutcome RunOnHeadless(Game& game, HeadlessDevice& device, const std::string& editFile) {
  HeadlessOutcome outcome;
  try {
    if (editFile.empty()) RunProgram(game);
    throw ProgramExit{Editor(game, editFile).Run(), ""};
  } catch (const ProgramExit& exit) {
    const std::string ended = "exit " + std::to_string(exit.code);
    // A data-file error ends the program without passing the console.
    if (!device.ExitRecorded()) device.Record(ended);
    outcome = HeadlessOutcome{exit.code, ended, exit.report};
  } catch (const HeadlessStop& stop) {
    switch (stop.cause) {
      case HeadlessStop::Cause::Script:
        outcome = HeadlessOutcome{0, "script", ""};
        break;
      case HeadlessStop::Cause::Timeout:
        outcome = HeadlessOutcome{124, "timeout", ""};
        break;
      case HeadlessStop::Cause::Stuck:
        outcome = HeadlessOutcome{
            124, "timeout",
            "vant02-headless: stopped: the program polls for keys while no virtual time passes"};
        break;
    }
  } catch (const std::bad_alloc&) {
    const std::string ended = "exit " + std::to_string(kOutOfMemoryExitCode);
    if (!device.ExitRecorded()) device.Record(ended);
    outcome = HeadlessOutcome{kOutOfMemoryExitCode, ended, kOutOfMemoryReport};
  }
  return outcome;
}

bool WriteScreenShot(const Game& game, const std::string& path) {
  if (game.screen.graphicsMode) {
    return WritePng(path, game.screen.surface.pixels.data(), Surface::Width, Surface::Height);
  }
  auto pixels = std::make_unique<TextPixels>();
  RenderTextScreen(game.screen.text, *pixels, true);
  return WritePng(path, pixels->data(), kTextPixelWidth, kTextPixelHeight);
}

int HeadlessMain(const std::vector<std::string>& args) {
  DriverOptions options;
  if (const std::string error = ParseDriverOptions(args, options); !error.empty()) {
    // The usage helps with a wrong option, not with a wrong key.
    const bool aboutOptions = error.starts_with("unknown option") || error.starts_with("missing");
    std::fprintf(stderr, "vant02-headless: %s%s%s%s\n", error.c_str(), aboutOptions ? " (" : "",
                 aboutOptions ? kUsage : "", aboutOptions ? ")" : "");
    return 64;
  }
  // The game folder is the program's current folder, as for vant02 itself.
  for (std::string* out : {&options.dumpFile, &options.traceFile, &options.shotFile}) {
    *out = Absolute(*out);
  }
  for (std::string& created : options.createdOutputs) created = Absolute(created);
  if (chdir(options.dir.c_str()) != 0) {
    std::fprintf(stderr, "vant02-headless: cannot enter folder: %s\n", options.dir.c_str());
    return 64;
  }
  // One copy of the game per folder, as for vant02, before any game file is touched.
  GameFolderLock folderLock(".");
  if (folderLock.InUse()) {
    std::error_code ec;
    for (const std::string& created : options.createdOutputs) std::filesystem::remove(created, ec);
    std::fprintf(stderr, "%s\n", FolderInUseReport(".").c_str());
    return kFolderInUseExitCode;
  }
  RemoveLeftoverTemporaryFiles(".");
  HeadlessDevice device(std::move(options.device));
  auto game = std::make_unique<Game>(device, ".");
  FrontEnd front(*game);
  const HeadlessOutcome outcome = RunOnHeadless(*game, device, options.editFile);
  if (!outcome.report.empty()) std::fprintf(stderr, "%s\n", outcome.report.c_str());

  bool written = true;
  if (!options.dumpFile.empty())
    written &= WriteWhole(options.dumpFile, DumpText(*game, outcome.ended));
  if (!options.traceFile.empty()) {
    std::string trace;
    for (const std::string& line : device.TraceLines()) trace += line + '\n';
    written &= WriteWhole(options.traceFile, trace);
  }
  if (!options.shotFile.empty()) written &= WriteScreenShot(*game, options.shotFile);
  if (!written) {
    std::fprintf(stderr, "vant02-headless: could not write every output file\n");
    return 74;
  }
  return outcome.exitCode;
}
