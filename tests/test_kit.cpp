// SPDX-License-Identifier: GPL-2.0-or-later
#include "test_kit.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

// mkdtemp replaces the X characters in place, so it needs a writable buffer, and creates the
// folder under that name; two tests running at once get different folders.
TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "vant02-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  path_ = made ? made : pattern;
}

TempFolder::~TempFolder() {
  // With an error_code, remove_all reports a failed removal there instead of throwing out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempFolder::Write(const std::string& name, const std::string& content) const {
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out << content;
}

std::string TempFolder::Read(const std::string& name) const { return ReadWholeFile(File(name)); }

bool TempFolder::Has(const std::string& name) const { return fs::exists(File(name)); }

// Members are built in the order the struct declares them: folder, device, game, front. Game takes
// the device and the folder's path, and FrontEnd takes the game, so moving a field could hand over
// something not yet built.
TestGame::TestGame(HeadlessOptions options)
    : device(std::make_unique<HeadlessDevice>(std::move(options))),
      game(std::make_unique<Game>(*device, folder.Path())),
      front(std::make_unique<FrontEnd>(*game)) {}

void TestGame::Keys(const std::vector<RawKey>& keys) { device->QueueKeys(keys); }

void TestGame::Type(const std::string& text) {
  std::vector<RawKey> keys;
  // The cast turns a char above 127 into 128 to 255 rather than a negative number.
  for (char c : text) keys.push_back(RawKey{static_cast<uint8_t>(c), 0});
  Keys(keys);
}

std::string SourceDataDir() { return std::string(VANT02_SOURCE_DIR) + "/data"; }
std::string SourcePath(const std::string& relative) {
  return std::string(VANT02_SOURCE_DIR) + "/" + relative;
}

// A missing file and an empty one both give "", so a run that ended before writing its dump shows
// up as an empty dump, not as an error here.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ShippedFile(const std::string& name) {
  return ReadWholeFile(SourceDataDir() + "/" + name);
}

namespace {

// Blank lines inside the text are kept, since BoardRow and TextRow count lines from a heading; a
// final newline adds no extra line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}
}  // namespace

std::string HeadlessRun::Field(const std::string& name) const {
  const std::string prefix = name + ": ";
  for (const std::string& line : Lines(dump)) {
    // The name must begin the line, and the first match wins: asked for "a", the line "a: 12"
    // gives "12" while "ba: 12" is passed over.
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    if (line == name + ":") return "";
  }
  return "";
}

std::string HeadlessRun::BoardRow(int y) const {
  const auto lines = Lines(dump);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Row 0 is the line after the heading: with "board:" at index 7, row 2 is index 10. The bound
    // is checked first, so a dump cut short gives "".
    if (lines[i] == "board:" && i + 1 + y < lines.size()) return lines[i + 1 + y];
  }
  return "";
}

std::string HeadlessRun::TextRow(int row) const {
  const auto lines = Lines(dump);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Rows count from 1, so no extra 1 is added: with "text:" at index 7, row 1 is index 8.
    if (lines[i] == "text:" && i + row < lines.size()) return lines[i + row];
  }
  return "";
}

bool HeadlessRun::TextScreenHas(const std::string& words) const {
  for (int row = 1; row <= 25; ++row) {
    if (TextRow(row).find(words) != std::string::npos) return true;
  }
  return false;
}

std::string WithLine(const std::string& text, size_t index, const std::string& line) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Only CR LF separates lines; a lone "\n" stays inside its line. The step of 2 passes over both
  // characters.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  // An index past the end changes no line: "a\r\nb" with index 1 and "c" gives "a\r\nc\r\n", with
  // index 2 "a\r\nb\r\n".
  if (index < lines.size()) lines[index] = line;
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

HeadlessRun RunHeadless(const std::string& dir, const std::string& keyScript,
                        const std::vector<std::string>& extraArgs, int wallSeconds) {
  TempFolder work;
  work.Write("keys.txt", keyScript);
  std::vector<std::string> args = {VANT02_HEADLESS,
                                   "--dir",
                                   dir,
                                   "--keys",
                                   work.File("keys.txt"),
                                   "--dump",
                                   work.File("dump.txt"),
                                   "--trace",
                                   work.File("trace.txt")};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  HeadlessRun run;
  const std::string errPath = work.File("stderr.txt");
  pid_t pid = fork();
  if (pid == 0) {
    FILE* err = std::freopen(errPath.c_str(), "w", stderr);
    (void)err;
    std::vector<char*> argv;
    // The pointers lead into the child's own copy of args, which must stay unchanged until execv
    // has taken them.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  bool outOfTime = false;
  // A limit needs polling, because a plain waitpid cannot time out; without one the parent simply
  // blocks until the child ends.
  if (wallSeconds > 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        outOfTime = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  } else {
    waitpid(pid, &status, 0);
  }
  // A normal exit gives 0 to 255 and a signal 128 plus its number, so the -2 of kOutOfWallTime
  // cannot be mistaken for either.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (outOfTime) run.exitCode = kOutOfWallTime;
  run.dump = ReadWholeFile(work.File("dump.txt"));
  run.trace = ReadWholeFile(work.File("trace.txt"));
  run.standardError = ReadWholeFile(errPath);
  return run;
}

std::string LevelFileText(const std::vector<LevelBlock>& blocks) {
  std::string out;
  for (const LevelBlock& b : blocks) {
    for (int y = 0; y < 48; ++y) {
      std::string row = y < static_cast<int>(b.map.size()) ? b.map[y] : "";
      // resize also cuts a row longer than 64. A block is always 57 lines: 48 rows, six numbers,
      // the text, the fuse and the "-" line.
      row.resize(64, ' ');
      out += row + "\r\n";
    }
    for (int v : {b.diamondsNeeded, b.hasWheel, b.tickDelay, b.bombs, b.blueKeys, b.brownKeys}) {
      out += std::to_string(v) + "\r\n";
    }
    out += b.text + "\r\n";
    out += std::to_string(b.bombFuse) + "\r\n";
    out += "-\r\n";
  }
  return out;
}

#include "view/png.h"

std::string CompareWithReference(const Surface& surface, const std::string& name) {
  const std::string reference = SourcePath("tests/reference/" + name + ".png");
  const char* regenerate = std::getenv("VANT02_REGENERATE");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    fs::create_directories(fs::path(reference).parent_path());
    if (!WritePng(reference, surface.pixels.data(), Surface::Width, Surface::Height)) {
      return "cannot write " + reference;
    }
    return "";
  }
  std::vector<uint8_t> expected;
  int width = 0, height = 0;
  if (!ReadPng(reference, expected, width, height)) {
    return "no reference picture " + reference + " (run with VANT02_REGENERATE=1)";
  }
  // Must come before the loop, which indexes the reference by the surface's own dimensions.
  if (width != Surface::Width || height != Surface::Height) return "reference has another size";
  int differing = 0, firstX = -1, firstY = -1;
  for (int i = 0; i < Surface::Width * Surface::Height; ++i) {
    if (expected[static_cast<size_t>(i)] != surface.pixels[static_cast<size_t>(i)]) {
      // The scan goes row by row, so the first difference is the leftmost one in the topmost
      // differing row.
      if (differing++ == 0) {
        firstX = i % Surface::Width;
        firstY = i / Surface::Width;
      }
    }
  }
  if (differing == 0) return "";
  const std::string actual = (fs::temp_directory_path() / (name + "-actual.png")).string();
  WritePng(actual, surface.pixels.data(), Surface::Width, Surface::Height);
  return std::to_string(differing) + " pixels differ from " + reference + ", the first at (" +
         std::to_string(firstX) + ", " + std::to_string(firstY) + "); see " + actual;
}

#include <sys/resource.h>

#include <csignal>
#include <cstdio>

#include "base/program_exit.h"

ChildRun RunInChild(const std::function<void()>& body) {
  ChildRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  // Text still buffered at the fork would be copied into the child and could be printed twice.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[1]);
    int code = 0;
    try {
      body();
    } catch (const ProgramExit& exit) {
      if (!exit.report.empty()) std::fprintf(stderr, "%s\n", exit.report.c_str());
      code = exit.code;
    } catch (...) {
      std::fprintf(stderr, "RunInChild: an unexpected exception\n");
      code = 125;
    }
    std::fflush(stderr);
    // Skips the exit handlers and static destructors inherited from the test process, hence the
    // explicit flush before it.
    _exit(code);
  }
  // While the parent held its own write end, the read loop below would never see the end of the
  // pipe.
  close(pipeEnds[1]);
  char buffer[4096];
  ssize_t got = 0;
  // Drains the pipe before waiting: a child with more output than the pipe holds would block in
  // its write, and waiting first would hang both.
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    run.standardError.append(buffer, static_cast<size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  // When fork failed, pid is -1 and the exit code keeps its default of -1.
  if (pid > 0 && waitpid(pid, &status, 0) == pid) {
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return run;
}

void LimitFileSizeAsOnAFullDisk(size_t bytes) {
  // The default action of SIGXFSZ ends the process; ignored, the write returns EFBIG instead.
  std::signal(SIGXFSZ, SIG_IGN);
  // Setting the hard limit too means an unprivileged process cannot raise it again.
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(RLIMIT_FSIZE, &limit);
}
