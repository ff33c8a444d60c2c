// SPDX-License-Identifier: GPL-2.0-or-later
// The four data files under hostile and unlucky conditions, each run through
// vant02-headless with a time limit: a link to /dev/zero, a FIFO, a folder, a
// file past its size limit and crafted numbers; the outcome of the README's row
// and nothing else written. Then two copies in one folder, links and modes kept
// by a save, a key script that never ends and memory that runs out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "base/program_exit.h"
#include "sanitizer_build.h"
#include "test_kit.h"
#include "world/data_file.h"
#include "world/game_folder.h"
#include "world/saved_game.h"

namespace {

namespace fs = std::filesystem;

// Far longer than any of these runs takes, even under the sanitizers; a run
// that hangs on a file is killed then.
constexpr int kWallSeconds = 60;
constexpr const char* kNoFlights = "1\r\n1\r\n0\r\n66\r\n";
constexpr const char* kNewGame = "\"r\" wait:500";
constexpr const char* kLoadSlot3 = "\"n\" wait:100 \"3\" wait:500";
constexpr const char* kQuit = "Esc";
constexpr const char* kDescription = "\"v\" wait:100";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string ShippedLevels() { return ReadAll(SourceDataDir() + "/KVOL2.DAT"); }

// What the folder holds: each name with its kind, and a file's bytes (its size
// alone past 1 MiB); all but the lock file the program keeps there.
std::map<std::string, std::string> Snapshot(const TempFolder& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    if (entry.path().filename() == ".vant02.lock") continue;
    const fs::file_status status = entry.symlink_status();
    std::string what;
    if (fs::is_symlink(status)) {
      what = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_directory(status)) {
      what = "folder";
    } else if (fs::is_fifo(status)) {
      what = "fifo";
    } else if (fs::file_size(entry.path()) > (size_t{1} << 20)) {
      what = "file of " + std::to_string(fs::file_size(entry.path())) + " bytes";
    } else {
      what = "file: " + ReadAll(entry.path().string());
    }
    entries[entry.path().filename().string()] = what;
  }
  return entries;
}

// The kinds of hostile file put in place of a data file.
void LinkToDevZero(const TempFolder& d, const std::string& name) {
  fs::create_symlink("/dev/zero", d.File(name));
}
void Fifo(const TempFolder& d, const std::string& name) {
  ASSERT_EQ(mkfifo(d.File(name).c_str(), 0644), 0);
}
void Folder(const TempFolder& d, const std::string& name) { fs::create_directory(d.File(name)); }
// One byte past the limit of its kind, sparse, so nothing real is read.
void Oversize(const TempFolder& d, const std::string& name) {
  d.Write(name, "");
  fs::resize_file(d.File(name), MaxDataFileBytes(name) + 1);
}

struct Row {
  const char* file;
  const char* kind;
  std::function<void(const TempFolder&, const std::string&)> make;
  const char* script;
  int exitCode;
  std::string report;  // the one line on standard error, "" for none
  std::function<void(const HeadlessRun&)> check;
  // Files the run writes on purpose, with what they then hold.
  std::map<std::string, std::string> written;
};

std::string TooLarge(const std::string& file) {
  return "Chyba vstupu/vystupu 107 (soubor je prilis velky): ./" + file;
}
std::string Denied(const std::string& file) {
  return "Chyba vstupu/vystupu 5 (pristup odepren): ./" + file;
}

// A level whose header holds the extremes of 32 bits, with a blue key beside
// the player: the counts keep their low 16 bits, the keys all 32, and one
// more key than the most wraps round as the 32-bit count does.
std::string CraftedLevels() {
  LevelBlock block;
  block.map.assign(46, "P" + std::string(62, ' ') + "P");
  block.map[0] = block.map[45] = std::string(64, 'P');
  block.map[5][5] = '4';
  block.map[5][6] = '/';
  block.diamondsNeeded = 2147483647;
  block.hasWheel = -2147483648;
  block.tickDelay = -2147483598;  // low 16 bits: 50
  block.bombs = 2147483647;
  block.blueKeys = 2147483647;
  block.brownKeys = -2147483648;
  block.bombFuse = -2147483648;
  return LevelFileText({block});
}

// Slot 3 of a fresh saved-game file on level -2147483648 with 2147483647 lives.
std::string CraftedSaveFile() {
  TestGame t;
  WriteFreshSaveFile(t.game->files);
  std::string save = t.folder.Read("kvol2.sav");
  save = WithLine(save, 3 * kSlotLines + 10, "2147483647");
  return WithLine(save, 3 * kSlotLines + 12, "-2147483648");
}

void AbsentLevels(const HeadlessRun& run) {
  EXPECT_TRUE(run.TextScreenHas("soubor KVOL2.DAT a ten nebzl nalezen"));
}
void AbsentDescription(const HeadlessRun& run) {
  EXPECT_TRUE(run.TextScreenHas("soubor VANT02.TXT a ten nebzl nalezen"));
}
void DefaultSettings(const HeadlessRun& run) {
  EXPECT_EQ(run.Field("speedMHz"), "66");
  EXPECT_EQ(run.Field("ended"), "exit 5");
}
void NothingListed(const HeadlessRun& run) {
  EXPECT_EQ(run.Field("ended"), "exit 0");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.TextRow(row), std::string(80, ' ')) << row;
}

std::vector<Row> Rows() {
  const std::string craftedText = std::string("\x1a\x1a\r\r\r\n") + std::string(300000, '\r') +
                                  "\r\n" + std::string(5000, '\0') + "\r\n";
  return {
      {"KVOL2.DAT", "a link to /dev/zero", LinkToDevZero, kNewGame, 0, "", AbsentLevels, {}},
      {"KVOL2.DAT", "a FIFO", Fifo, kNewGame, 0, "", AbsentLevels, {}},
      {"KVOL2.DAT", "a folder", Folder, kNewGame, 0, "", AbsentLevels, {}},
      {"KVOL2.DAT", "past its limit", Oversize, kNewGame, 107, TooLarge("KVOL2.DAT"), nullptr, {}},
      {"KVOL2.DAT",
       "crafted numbers",
       [](const TempFolder& d, const std::string& name) { d.Write(name, CraftedLevels()); },
       "\"r\" wait:500 Right wait:500",
       0,
       "",
       [](const HeadlessRun& run) {
         EXPECT_EQ(run.Field("level"), "1");
         EXPECT_EQ(run.Field("diamondsNeeded"), "-1");
         EXPECT_EQ(run.Field("hasWheel"), "0");
         EXPECT_EQ(run.Field("tickDelay"), "100");
         EXPECT_EQ(run.Field("bombs"), "-1");
         EXPECT_EQ(run.Field("bombFuse"), "0");
         EXPECT_EQ(run.Field("brownKeys"), "-2147483648");
         EXPECT_EQ(run.Field("playerX"), "6");
         EXPECT_EQ(run.Field("blueKeys"), "-2147483648");
       },
       {}},

      {"NAS.DAT",
       "a link to /dev/zero",
       LinkToDevZero,
       kQuit,
       5,
       Denied("NAS.DAT"),
       DefaultSettings,
       {}},
      {"NAS.DAT", "a FIFO", Fifo, kQuit, 5, Denied("NAS.DAT"), DefaultSettings, {}},
      {"NAS.DAT", "a folder", Folder, kQuit, 5, Denied("NAS.DAT"), DefaultSettings, {}},
      {"NAS.DAT", "past its limit", Oversize, kQuit, 107, TooLarge("NAS.DAT"), nullptr, {}},
      {"NAS.DAT",
       "crafted numbers",
       [](const TempFolder& d, const std::string& name) {
         d.Write(name, "-2147483648\r\n2147483647\r\n-0\r\n+2147483647\r\n");
       },
       kQuit,
       0,
       "",
       [](const HeadlessRun& run) {
         EXPECT_EQ(run.Field("sound"), "0");
         EXPECT_EQ(run.Field("remarks"), "-1");
         EXPECT_EQ(run.Field("flights"), "0");
         EXPECT_EQ(run.Field("speedMHz"), "-1");
       },
       {{"NAS.DAT", "file: 0\r\n-1\r\n0\r\n-1\r\n"}}},

      {"KVOL2.SAV",
       "a link to /dev/zero",
       LinkToDevZero,
       kLoadSlot3,
       5,
       Denied("KVOL2.SAV"),
       nullptr,
       {}},
      {"KVOL2.SAV", "a FIFO", Fifo, kLoadSlot3, 5, Denied("KVOL2.SAV"), nullptr, {}},
      {"KVOL2.SAV", "a folder", Folder, kLoadSlot3, 5, Denied("KVOL2.SAV"), nullptr, {}},
      {"KVOL2.SAV",
       "past its limit",
       Oversize,
       kLoadSlot3,
       107,
       TooLarge("KVOL2.SAV"),
       nullptr,
       {}},
      {"KVOL2.SAV",
       "crafted numbers",
       [](const TempFolder& d, const std::string& name) { d.Write(name, CraftedSaveFile()); },
       kLoadSlot3,
       0,
       "",
       [](const HeadlessRun& run) {
         EXPECT_EQ(run.Field("level"), "0");
         EXPECT_EQ(run.Field("lives"), "-1");
         EXPECT_EQ(run.Field("mode"), "graphics");
       },
       {}},

      {"VANT02.TXT",
       "a link to /dev/zero, at \"Navod\"",
       LinkToDevZero,
       kDescription,
       0,
       "",
       AbsentDescription,
       {}},
      {"VANT02.TXT",
       "a link to /dev/zero, on quitting",
       LinkToDevZero,
       kQuit,
       0,
       "",
       NothingListed,
       {}},
      {"VANT02.TXT", "a FIFO, at \"Navod\"", Fifo, kDescription, 0, "", AbsentDescription, {}},
      {"VANT02.TXT", "a FIFO, on quitting", Fifo, kQuit, 0, "", NothingListed, {}},
      {"VANT02.TXT", "a folder, at \"Navod\"", Folder, kDescription, 0, "", AbsentDescription, {}},
      {"VANT02.TXT", "a folder, on quitting", Folder, kQuit, 0, "", NothingListed, {}},
      {"VANT02.TXT",
       "past its limit, at \"Navod\"",
       Oversize,
       kDescription,
       107,
       TooLarge("VANT02.TXT"),
       nullptr,
       {}},
      {"VANT02.TXT",
       "past its limit, on quitting",
       Oversize,
       kQuit,
       107,
       TooLarge("VANT02.TXT"),
       nullptr,
       {}},
      {"VANT02.TXT",
       "crafted lines (end-of-file characters, lone CRs, NULs)",
       [craftedText](const TempFolder& d, const std::string& name) { d.Write(name, craftedText); },
       "\"v\" wait:100 Esc*5 wait:100 Esc",
       0,
       "",
       nullptr,
       {}},
  };
}

}  // namespace

TEST(HostileFiles, EachKindInPlaceOfEachDataFileGivesItsRowAndWritesNothingElse) {
  const std::string levels = ShippedLevels();
  ASSERT_FALSE(levels.empty());
  for (const Row& row : Rows()) {
    SCOPED_TRACE(std::string(row.file) + ", " + row.kind);
    TempFolder dir;
    dir.Write("NAS.DAT", kNoFlights);
    dir.Write("KVOL2.DAT", levels);
    fs::remove(dir.File(row.file));
    row.make(dir, row.file);
    std::map<std::string, std::string> expected = Snapshot(dir);
    for (const auto& [name, content] : row.written) expected[name] = content;

    const HeadlessRun run = RunHeadless(dir.Path(), row.script, {}, kWallSeconds);
    ASSERT_NE(run.exitCode, kOutOfWallTime) << "still running after " << kWallSeconds << " s";
    EXPECT_EQ(run.exitCode, row.exitCode) << run.standardError;
    EXPECT_EQ(run.standardError, row.report.empty() ? "" : row.report + "\n");
    if (row.check) row.check(run);
    EXPECT_EQ(Snapshot(dir), expected);
  }
}

namespace {

// Plays into a level and saves it into the slot as name.
std::string SaveAs(char slot, const std::string& name) {
  return std::string("Enter wait:200 Right wait:200 F2 \"") + slot + name + "\" Enter wait:200";
}

// A game folder with one walled level, the player at (5, 5).
void PutOneLevel(const TempFolder& dir) {
  LevelBlock block;
  block.map.assign(46, "P" + std::string(62, ' ') + "P");
  block.map[0] = block.map[45] = std::string(64, 'P');
  block.map[5][5] = '4';
  dir.Write("KVOL2.DAT", LevelFileText({block}));
  dir.Write("NAS.DAT", kNoFlights);
}

std::array<std::string, kSaveSlots> SlotNames(const std::string& saveFile) {
  TestGame reader;
  reader.folder.Write("kvol2.sav", saveFile);
  return ReadSlotNames(reader.game->files);
}

}  // namespace

// The first copy is held at its very end, writing its report into a pipe that
// is full, so the folder is still its own when the second starts.
TEST(TwoCopies, TheSecondInTheSameFolderRefusesAndTheFirstsSavesAreWhole) {
  TempFolder dir;
  PutOneLevel(dir);
  // Its description past the limit ends the first copy with a report.
  Oversize(dir, "VANT02.TXT");
  TempFolder work;
  work.Write("first.keys",
             SaveAs('2', "Prvni") + " F2 \"4Druha\" Enter wait:200 \"q\" wait:300 \"v\" wait:300");
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  fcntl(errors[1], F_SETFL, O_NONBLOCK);
  const char fill[256] = {};
  while (write(errors[1], fill, sizeof fill) > 0 || write(errors[1], fill, 1) > 0) {
  }
  fcntl(errors[1], F_SETFL, 0);

  const std::string keys = work.File("first.keys");
  const pid_t first = fork();
  if (first == 0) {
    dup2(errors[1], STDERR_FILENO);
    execl(VANT02_HEADLESS, VANT02_HEADLESS, "--dir", dir.Path().c_str(), "--keys", keys.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(first, 0);
  close(errors[1]);
  // Waits for the second save: the first copy has played its keys and can
  // only go on to its report.
  bool saved = false;
  for (int tries = 0; tries < kWallSeconds * 100 && !saved; ++tries) {
    saved = dir.Has("kvol2.sav") && SlotNames(dir.Read("kvol2.sav"))[4] == "Druha";
    if (!saved) usleep(10000);
  }
  ASSERT_TRUE(saved) << "the first copy never saved its second game";
  const std::string savesOfTheFirst = dir.Read("kvol2.sav");
  const auto before = Snapshot(dir);

  const HeadlessRun second = RunHeadless(dir.Path(), SaveAs('2', "Cizi"), {}, kWallSeconds);
  EXPECT_EQ(second.exitCode, kFolderInUseExitCode);
  EXPECT_EQ(second.standardError, "Hra uz v teto slozce bezi: " + dir.Path() + "\n");
  EXPECT_EQ(Snapshot(dir), before) << "the second copy touched the folder";
  // Nor does a refused copy leave behind the outputs it was asked for.
  TempFolder outputs;
  outputs.Write("keys.txt", "Esc");
  const std::string refused = std::string(VANT02_HEADLESS) + " --dir " + dir.Path() + " --keys " +
                              outputs.File("keys.txt") + " --dump " + outputs.File("dump.txt") +
                              " --trace " + outputs.File("trace.txt") + " 2>/dev/null";
  const int refusedStatus = std::system(refused.c_str());
  EXPECT_TRUE(WIFEXITED(refusedStatus) && WEXITSTATUS(refusedStatus) == kFolderInUseExitCode);
  EXPECT_FALSE(fs::exists(outputs.File("dump.txt")));
  EXPECT_FALSE(fs::exists(outputs.File("trace.txt")));

  // The first copy ends; its saves are whole and its own.
  char buffer[4096];
  int status = 0;
  while (read(errors[0], buffer, sizeof buffer) > 0) {
  }
  close(errors[0]);
  ASSERT_EQ(waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kFileTooLargeError) << status;
  EXPECT_EQ(dir.Read("kvol2.sav"), savesOfTheFirst);
  const auto names = SlotNames(savesOfTheFirst);
  EXPECT_EQ(names[2], "Prvni");
  EXPECT_EQ(names[4], "Druha");
  EXPECT_EQ(savesOfTheFirst.size(), 31980u);

  // The folder is free again once the first has ended, and so after a kill.
  fs::remove(dir.File("VANT02.TXT"));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t killed = fork();
  if (killed == 0) {
    GameFolderLock lock(dir.Path());
    const char held = lock.InUse() ? 'n' : 'y';
    (void)!write(ready[1], &held, 1);
    pause();
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(RunHeadless(dir.Path(), kQuit, {}, kWallSeconds).exitCode, kFolderInUseExitCode);
  kill(killed, SIGKILL);
  waitpid(killed, &status, 0);
  EXPECT_EQ(RunHeadless(dir.Path(), kQuit, {}, kWallSeconds).exitCode, 0);
}

TEST(LinksAndModes, ALinkedSaveAndSettingsAreWrittenWhereTheyPointWithTheirModes) {
  TempFolder dir;
  PutOneLevel(dir);
  TempFolder elsewhere;
  fs::create_directory(elsewhere.File("saves"));
  TestGame fresh;
  WriteFreshSaveFile(fresh.game->files);
  elsewhere.Write("saves/kvol2.sav", fresh.folder.Read("kvol2.sav"));
  elsewhere.Write("nas.dat", kNoFlights);
  chmod(elsewhere.File("saves/kvol2.sav").c_str(), 0600);
  chmod(elsewhere.File("nas.dat").c_str(), 0640);
  fs::remove(dir.File("NAS.DAT"));
  // One link relative to the game folder, one absolute, one to a link.
  const std::string relative = fs::relative(elsewhere.File("saves/kvol2.sav"), dir.Path()).string();
  fs::create_symlink(relative, dir.File("KVOL2.SAV"));
  fs::create_symlink(elsewhere.File("nas.dat"), elsewhere.File("settings-link"));
  fs::create_symlink(elsewhere.File("settings-link"), dir.File("NAS.DAT"));

  const HeadlessRun run =
      RunHeadless(dir.Path(), SaveAs('5', "Jinde") + " \"q\" wait:300 \"a\" Space Esc wait:100 Esc",
                  {}, kWallSeconds);
  EXPECT_EQ(run.exitCode, 0) << run.standardError;

  EXPECT_EQ(fs::read_symlink(dir.File("KVOL2.SAV")).string(), relative);
  EXPECT_EQ(fs::read_symlink(dir.File("NAS.DAT")).string(), elsewhere.File("settings-link"));
  EXPECT_TRUE(fs::is_symlink(elsewhere.File("settings-link")));
  EXPECT_EQ(SlotNames(elsewhere.Read("saves/kvol2.sav"))[5], "Jinde");
  EXPECT_EQ(elsewhere.Read("nas.dat"), "0\r\n1\r\n0\r\n66\r\n");
  struct stat st {};
  ASSERT_EQ(stat(elsewhere.File("saves/kvol2.sav").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(elsewhere.File("nas.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Nothing left beside either file.
  EXPECT_EQ(fs::directory_iterator(elsewhere.File("saves"))->path().filename(), "kvol2.sav");
  EXPECT_EQ(
      std::distance(fs::directory_iterator(elsewhere.File("saves")), fs::directory_iterator{}), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.Path()), fs::directory_iterator{}), 3);
}

TEST(LinksAndModes, APrivateSaveInTheGameFolderStaysPrivate) {
  TempFolder dir;
  PutOneLevel(dir);
  TestGame fresh;
  WriteFreshSaveFile(fresh.game->files);
  dir.Write("KVOL2.SAV", fresh.folder.Read("kvol2.sav"));
  chmod(dir.File("KVOL2.SAV").c_str(), 0600);
  const HeadlessRun run = RunHeadless(dir.Path(), SaveAs('1', "Moje"), {}, kWallSeconds);
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(SlotNames(dir.Read("KVOL2.SAV"))[1], "Moje");
  struct stat st {};
  ASSERT_EQ(stat(dir.File("KVOL2.SAV").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(KeyScript, OneThatNeverEndsIsRefusedAndOneFromAPipeIsPlayed) {
  TempFolder dir;
  PutOneLevel(dir);
  TempFolder out;
  const std::string dump = out.File("dump.txt");
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(out.File("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, STDERR_FILENO);
    alarm(kWallSeconds);
    execl(VANT02_HEADLESS, VANT02_HEADLESS, "--dir", dir.Path().c_str(), "--keys", "/dev/zero",
          "--dump", dump.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 64);
  EXPECT_EQ(out.Read("stderr.txt"),
            "vant02-headless: key script larger than 16777216 bytes: /dev/zero\n");
  EXPECT_FALSE(out.Has("dump.txt"));

  // A script from a pipe, written and closed by another process.
  const std::string command = std::string("printf 'Esc' | ") + VANT02_HEADLESS + " --dir " +
                              dir.Path() + " --keys /dev/stdin --dump " + dump;
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(out.Read("dump.txt").find("ended: exit 0"), std::string::npos);
}

// The address sanitizer needs more address space than the limit leaves, so
// the sanitizer build has no such test (the plain build runs it).
#ifndef VANT02_ADDRESS_SANITIZER
TEST(OutOfMemory, IsOneLineAndItsOwnExitCodeNeverAnAbort) {
  TempFolder dir;
  dir.Write("NAS.DAT", kNoFlights);
  // A level file within its limit, read twice while a level loads, in a
  // process allowed too little memory for that.
  const std::string levels = ShippedLevels();
  std::string many;
  while (many.size() + levels.size() < (size_t{15} << 20)) many += levels;
  dir.Write("KVOL2.DAT", many);
  TempFolder work;
  work.Write("keys.txt", kNewGame);
  const std::string keys = work.File("keys.txt");
  const ChildRun run = RunInChild([&] {
    const rlimit limit{size_t{26} << 20, size_t{26} << 20};
    setrlimit(RLIMIT_AS, &limit);
    execl(VANT02_HEADLESS, VANT02_HEADLESS, "--dir", dir.Path().c_str(), "--keys", keys.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  });
  EXPECT_EQ(run.exitCode, kOutOfMemoryExitCode);
  EXPECT_EQ(run.standardError, std::string(kOutOfMemoryReport) + "\n");
  EXPECT_EQ(dir.Read("KVOL2.DAT").size(), many.size());
}
#endif
