// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/headless_driver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>

#include "app/dump_writer.h"
#include "app/option_table.h"
#include "app/tape_headless.h"
#include "app/tape_session.h"
#include "app/version.h"
#include "base/program_exit.h"
#include "front/front_end.h"
#include "platform/headless/key_script.h"
#include "play/game.h"
#include "play/game_run.h"
#include "tools/editor/editor.h"
#include "view/png.h"
#include "view/text_render.h"
#include "world/data_file.h"
#include "world/file_names.h"
#include "world/file_system.h"
#include "world/game_folder.h"
#include "world/terminal_safe.h"
#include "world/translate.h"

namespace {

// Runs the game or its level editor without a screen and leaves a dump, a trace and a picture of
// the result. A table of rows fills DriverOptions, and ParseDriverOptions then checks the folder,
// key script and output paths they name. HeadlessMain makes the later paths absolute, enters the
// game folder, and builds the device, an optional tape recording and the game in that order.
// RunOnHeadless turns the exceptions that end a run into a HeadlessOutcome. The output files are
// written last, from the state the game and the device were left in.
std::optional<uint64_t> Unsigned(const std::string& text, uint64_t max) {
  // Nineteen digits reach at most 9999999999999999999, below the 64-bit limit of
  // 18446744073709551615, so the sum below cannot overflow. Leading zeros count towards the
  // length, and a sign or a space is refused like a letter.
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
  // A chunk that would carry the text past the limit is dropped and ends the loop, so an endless
  // source is not read on. A script of exactly 16777216 bytes still passes.
  while (!tooLarge && (got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    tooLarge = content.size() + got > kMaxKeyScriptBytes;
    if (!tooLarge) content.append(buffer, got);
  }
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before the stream is closed.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (tooLarge) {
    return "key script larger than " + std::to_string(kMaxKeyScriptBytes) + " bytes: " + path;
  }
  return failed ? "cannot read key script: " + path : "";
}

// An output is written under a temporary name beside it and renamed over it
// at the end, so a killed run leaves no half file in its place; a link is
// followed as for the game's own files.
bool WriteOutput(const std::string& path, std::string_view content) {
  FileSystem& files = MachineFileSystem();
  // A bare name such as "dump.txt" has an empty parent, and "." stands in for it.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const DataFolder folder(parent.empty() ? "." : parent.string());
  const std::optional<std::string> target = folder.FinalTarget(path);
  if (!target) return false;
  RemoveLeftoverTemporaryFilesOf(files, *target);
  FileEntry entry;
  // An existing output hands its permissions to Replace; with nothing found there they stay unset.
  // The kind is looked at again here because the path may have changed since OutputRefusal saw it
  // before the run.
  std::optional<uint32_t> permissions;
  if (files.Look(*target, false, entry) == 0) {
    if (entry.kind != EntryKind::File) return false;
    permissions = entry.permissions;
  }
  std::unique_ptr<NewFile> file;
  // The order matters: file may be used only once Replace has returned 0, and Commit comes only
  // after the whole content was written.
  return files.Replace(*target, permissions, file) == 0 && file->Write(content) == 0 &&
         file->Commit() == 0;
}

// HeadlessMain recognises a refusal by this prefix and exits with 74 instead of 64, so the message
// and the test must share the one constant.
constexpr const char* kNotAFile = "not a regular file: ";

// "" when the output can be written at the end; nothing is opened or created
// now, so a FIFO nobody reads never holds the run. A FIFO, a device or a
// folder is refused.
std::string OutputRefusal(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return kNotAFile + path;
    return access(path.c_str(), W_OK) == 0 ? "" : "cannot write: " + path;
  }
  // Kept at once, since the path and string work below may change errno.
  const int err = errno;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const std::string folder = parent.empty() ? "." : parent.string();
  std::error_code ec;
  // A missing file is fine if its folder exists and can be both written and entered, which
  // creating a file there takes. Another stat error, such as a folder on the way that may not be
  // searched, is refused.
  if (err != ENOENT || !std::filesystem::is_directory(folder, ec) ||
      access(folder.c_str(), W_OK | X_OK) != 0) {
    return "cannot write: " + path;
  }
  return "";
}

// An empty path means the option was not given, so it must stay empty and not turn into a folder's
// name. When the path cannot be made absolute it is returned as it came.
std::string Absolute(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  auto absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

// The options, one row each: what they take, their line of help and what
// they set. A new option is a new row.
using Row = OptionRow<DriverOptions>;
using Kind = OptionKind;
// The lambdas capture nothing, so they convert to the plain function pointer a row holds. Row
// order is also the order of the synopsis and the help. A setter refuses a malformed value at
// once; whether folders and files can be used is checked after the table has been read.
const Row kDriverOptions[] = {
    {"--dir", "DIR", "the game folder; the program runs in it", Kind::Required,
     [](DriverOptions& o, const std::string& v) -> std::string {
       o.dir = v;
       return "";
     }},
    {"--keys", "FILE", "the key script: what the player presses, and when", Kind::Required,
     [](DriverOptions& o, const std::string& v) -> std::string {
       o.keysFile = v;
       return "";
     }},
    {"--dump", "FILE", "write the play state, settings, board and text screen at the end",
     Kind::Optional,
     [](DriverOptions& o, const std::string& v) -> std::string {
       o.dumpFile = v;
       return "";
     }},
    {"--trace", "FILE", "write each message, tone, wait, key and mode change, one line each",
     Kind::Optional,
     [](DriverOptions& o, const std::string& v) -> std::string {
       o.traceFile = v;
       return "";
     }},
    {"--shot", "FILE.png", "write the screen at the end as a PNG", Kind::Optional,
     [](DriverOptions& o, const std::string& v) -> std::string {
       // Refused while the options are read, so that a whole run is not spent before its picture
       // turns out to be impossible.
       if (!PngAvailable()) return "--shot is not available: this build writes no PNG";
       o.shotFile = v;
       return "";
     }},
    {"--seed", "N", "fix the random numbers (0 to 4294967295); otherwise from the clock",
     Kind::Optional,
     [](DriverOptions& o, const std::string& v) -> std::string {
       auto seed = Unsigned(v, 4294967295u);
       if (!seed) return "bad --seed (0 to 4294967295): " + v;
       // A flag of its own, because 0 is a valid seed and could not also mean that none was given.
       o.device.fixedSeed = true;
       o.device.seed = static_cast<uint32_t>(*seed);
       return "";
     }},
    {"--clock", "TIME", "the virtual clock at the start, YYYY-MM-DDTHH:MM:SS (2000-01-01T12:00:00)",
     Kind::Optional,
     [](DriverOptions& o, const std::string& v) -> std::string {
       auto clock = ParseClock(v);
       if (!clock) return "bad --clock (YYYY-MM-DDTHH:MM:SS): " + v;
       o.device.startClock = *clock;
       return "";
     }},
    {"--max-ms", "N", "stop after N virtual ms, exit code 124 (3600000)", Kind::Optional,
     [](DriverOptions& o, const std::string& v) -> std::string {
       // The limit is 1152921504606846976, which has the 19 digits Unsigned accepts and fits the
       // signed field, so the cast below keeps the value.
       auto maxMs = Unsigned(v, uint64_t{1} << 60);
       if (!maxMs) return "bad --max-ms: " + v;
       o.device.maxMs = static_cast<int64_t>(*maxMs);
       return "";
     }},
    {"--shipped", "DIR", "refresh the shipped levels and descriptions from DIR first",
     Kind::Optional,
     [](DriverOptions& o, const std::string& v) -> std::string {
       o.shippedDir = v;
       return "";
     }},
    {"--levels", "FILE", "play the level set FILE from its first level, in place of KVOL2.DAT",
     Kind::Optional,
     [](DriverOptions& o, const std::string& v) -> std::string {
       o.levelsFile = v;
       return "";
     }},
    {"--edit", "LEVELFILE", "run the level editor on LEVELFILE of the folder, not the game",
     Kind::Optional,
     [](DriverOptions& o, const std::string& v) -> std::string {
       o.editFile = v;
       return "";
     }},
    {"--lang", "cs|en", "the language of the run (Czech, whatever the locale)", Kind::Optional,
     [](DriverOptions& o, const std::string& v) -> std::string {
       if (!SpeaksLanguage(v)) return UnknownLanguageReport(v);
       o.language = v;
       return "";
     }},
    kHelpOption<DriverOptions>,
    kVersionOption<DriverOptions>,
};

}  // namespace

// Checks the separators, then the digits, then whether the date exists, by turning it into seconds
// and back. Text that fails one of these gives nullopt, and years before 1900 are refused.
std::optional<LocalTime> ParseClock(const std::string& text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  // Four digits cannot pass 9999, so this only weeds out characters that are no digits; the ranges
  // are left to the round trip below. The length test above has to come first, because substr
  // throws when it starts past the end.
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
  // timegm reads the fields as UTC, so the machine's time zone cannot shift the hour. For
  // 2001-04-31 it counts the seconds of 1 May, gmtime_r gives month 4 where 3 went in, and the
  // clock is refused. In the same way a second of 60 comes back as 0 of the next minute.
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
  // The weekday is not in the text; gmtime_r works it out, counting from Sunday as 0. 2000-01-01
  // gives 6, a Saturday.
  t.weekday = back.tm_wday;
  t.hour = static_cast<int>(*hour);
  t.minute = static_cast<int>(*minute);
  t.second = static_cast<int>(*second);
  return t;
}

std::string ParseDriverOptions(const std::vector<std::string>& args, DriverOptions& options) {
  // Set before the table is read, so that --clock can replace it.
  options.device.startClock = LocalTime{};
  if (std::string error = ParseOptionTable(DriverOptionRows(), args, options); !error.empty()) {
    return error;
  }
  // The table parser stops at --help or --version without asking for the required options, so dir
  // and keysFile may be empty here and must not be checked.
  if (options.showHelp || options.showVersion) return "";
  std::error_code ec;
  // This check and those below run before HeadlessMain changes folder, so relative paths count
  // from where the program was started.
  if (!std::filesystem::is_directory(options.dir, ec)) return "no such folder: " + options.dir;
  std::string text;
  if (std::string error = ReadKeyScript(options.keysFile, text); !error.empty()) return error;
  KeyScript script = ParseKeyScript(text);
  if (!script.Ok()) return options.keysFile + ": " + script.error;
  options.device.script = std::move(script.groups);
  options.device.keepTrace = !options.traceFile.empty();
  // Looked at before the run, so that a long run is not lost to an output that could have been
  // refused at the start.
  for (const std::string* out : {&options.dumpFile, &options.traceFile, &options.shotFile}) {
    if (out->empty()) continue;
    if (std::string refusal = OutputRefusal(*out); !refusal.empty()) return refusal;
  }
  return "";
}

// The whole game is just one program for the other overload, which does the catching.
HeadlessOutcome RunOnHeadless(Game& game, HeadlessDevice& device) {
  return RunOnHeadless(device, [&game] { RunProgram(game); });
}

// A run reports its end by throwing: ProgramExit carries a code, HeadlessStop a cause, and
// bad_alloc gets the out-of-memory code. A program that simply returns leaves the default outcome,
// code 0 with an empty ended. Exceptions of other types pass through to the caller.
HeadlessOutcome RunOnHeadless(HeadlessDevice& device, const std::function<void()>& program) {
  HeadlessOutcome outcome;
  try {
    program();
  } catch (const ProgramExit& exit) {
    const std::string ended = "exit " + std::to_string(exit.code);
    // A data-file error ends the program without passing the console.
    if (!device.ExitRecorded()) device.Record(ended);
    outcome = HeadlessOutcome{exit.code, ended, exit.report};
  } catch (const HeadlessStop& stop) {
    // Using up the script is the normal end and gives 0. Timeout and Stuck share code 124 and the
    // word "timeout", so only the report tells them apart.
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
    // Worded like an ordinary exit, so the dump and the trace keep the "exit N" form here too.
    const std::string ended = "exit " + std::to_string(kOutOfMemoryExitCode);
    if (!device.ExitRecorded()) device.Record(ended);
    outcome = HeadlessOutcome{kOutOfMemoryExitCode, ended, kOutOfMemoryReport};
  }
  return outcome;
}

bool WriteScreenShot(const Game& game, const std::string& path) {
  std::string png;
  if (game.screen.graphicsMode) {
    // A failed encoding returns before WriteOutput, so an earlier picture at that path stays as it
    // was.
    if (!EncodePng(game.screen.surface.pixels.data(), Surface::Width, Surface::Height, png)) {
      return false;
    }
  } else {
    auto pixels = std::make_unique<TextPixels>();
    RenderTextScreen(game.screen.text, *pixels, true);
    if (!EncodePng(pixels->data(), kTextPixelWidth, kTextPixelHeight, png)) return false;
  }
  return WriteOutput(path, png);
}

// The array lives as long as the program, so the span may be kept.
std::span<const OptionRow<DriverOptions>> DriverOptionRows() { return kDriverOptions; }

// Returns 64 for wrong use and 74 for an output that cannot be written; otherwise the code comes
// from the level set check, the folder's refusal or the run itself. The steps depend on their
// order, above all on what happens before and after chdir.
int HeadlessMain(const std::vector<std::string>& arguments) {
  // Asked first, because --replay has no row in the driver's table and would be reported as an
  // unknown option.
  if (IsTapeReplay(arguments)) return HeadlessReplayMain(arguments);
  std::vector<std::string> args = arguments;
  std::string recordFile;
  // The table has no row for --record either, so it is taken from a copy of the arguments before
  // the table is read.
  if (!TakeOption(args, "--record", recordFile)) {
    std::fprintf(stderr, "vant02-headless: missing value for --record (usage: %s)\n",
                 OptionSynopsis(DriverOptionRows()).c_str());
    return 64;
  }
  // Made absolute before chdir, or the tape would land in the game folder.
  recordFile = Absolute(recordFile);
  DriverOptions options;
  if (const std::string error = ParseDriverOptions(args, options); !error.empty()) {
    // The usage helps with a wrong option, not with a wrong key.
    const bool aboutOptions = error.starts_with("unknown option") || error.starts_with("missing");
    const std::string usage =
        aboutOptions ? " (usage: " + OptionSynopsis(DriverOptionRows()) + ")" : "";
    std::fprintf(stderr, "vant02-headless: %s%s\n", TerminalSafe(error).c_str(), usage.c_str());
    // An output that is no file is refused as writing it would fail.
    return error.starts_with(kNotAFile) ? 74 : 64;
  }
  if (options.showVersion) {
    std::printf("%s\n", kVersionLine);
    return 0;
  }
  if (options.showHelp) {
    std::fputs(OptionHelp("vant02-headless " + OptionSynopsis(DriverOptionRows()),
                          "Runs the whole game on a machine without a screen, from a key script.",
                          DriverOptionRows())
                   .c_str(),
               stdout);
    return 0;
  }
  // The game folder is the program's current folder, as for vant02 itself.
  for (std::string* out : {&options.dumpFile, &options.traceFile, &options.shotFile,
                           &options.shippedDir, &options.levelsFile}) {
    *out = Absolute(*out);
  }
  if (!options.levelsFile.empty()) {
    if (const int error = ReadableLevelSet(options.levelsFile); error != 0) {
      std::fprintf(stderr, "%s\n", IoReport(error, options.levelsFile).c_str());
      return error;
    }
  }
  if (chdir(options.dir.c_str()) != 0) {
    std::fprintf(stderr, "vant02-headless: cannot enter folder: %s\n",
                 TerminalSafe(options.dir).c_str());
    return 64;
  }
  // One copy of the game per folder, as for vant02, before any game file is touched.
  DataFolder folder(".");
  UseLanguage(options.language);
  const FolderStart start = StartInFolder(folder, options.shippedDir);
  for (const std::string& line : start.lines) std::fprintf(stderr, "%s\n", line.c_str());
  // The start's lines are printed even when it refuses; a code of 0 means the run may go on.
  if (start.refusal.code != 0) {
    std::fprintf(stderr, "%s\n", start.refusal.report.c_str());
    return start.refusal.code;
  }
  HeadlessDevice device(std::move(options.device));
  std::optional<TapeRecording> tape;
  if (!recordFile.empty()) {
    // When recording, the game talks to the tape's device and not to the bare one. The tape is
    // created before the game exists, so a failure ends the program early, and Begin waits until
    // the game and its front end are built.
    tape.emplace(device, recordFile, "vant02-headless");
    if (!tape->Create()) return 64;
  }
  auto game = std::make_unique<Game>(tape ? tape->device() : device, ".");
  // Placed before the front end is built and the run starts, so both come after the replacement.
  if (!options.levelsFile.empty()) game->files.PlaceFile(kLevelFileName, options.levelsFile);
  FrontEnd front(*game);
  if (tape) tape->Begin(*game);
  const std::string& editFile = options.editFile;
  // The editor returns its code where the game throws it. Throwing it here sends both down the
  // same path: a Run that returns 0 gives ended as "exit 0", where a plain return would leave it
  // empty.
  const HeadlessOutcome outcome =
      editFile.empty() ? RunOnHeadless(*game, device) : RunOnHeadless(device, [&] {
        throw ProgramExit{Editor(*game, editFile).Run(), ""};
      });
  if (tape) tape->End(*game, outcome.ended);
  if (!outcome.report.empty()) std::fprintf(stderr, "%s\n", outcome.report.c_str());

  // The &= evaluates its right side even when written is already false, so one failed output does
  // not keep the others from being tried.
  bool written = true;
  if (!options.dumpFile.empty()) {
    written &= WriteOutput(options.dumpFile, DumpText(*game, outcome.ended));
  }
  if (!options.traceFile.empty()) {
    std::string trace;
    for (const std::string& line : device.TraceLines()) trace += line + '\n';
    written &= WriteOutput(options.traceFile, trace);
  }
  if (!options.shotFile.empty()) written &= WriteScreenShot(*game, options.shotFile);
  if (!written) {
    std::fprintf(stderr, "vant02-headless: could not write every output file\n");
    // A failed output replaces the run's own exit code, which is then not reported.
    return 74;
  }
  return outcome.exitCode;
}
