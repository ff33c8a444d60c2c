// SPDX-License-Identifier: GPL-2.0-or-later
// Nothing of the player's is lost or touched: files the game cannot read,
// folders it cannot list or lock, names like the game's temporary files,
// links, the shipped files refreshed at start, files with LF line ends and
// names that would drive the terminal. Each case runs through
// vant02-headless as the user running the tests and, when that is root, as
// an unprivileged player (setpriv), whose own folder it is; every file of
// the folder and of a link's target folder is byte for byte what it was
// unless the run was asked to write it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "base/program_exit.h"
#include "test_kit.h"
#include "world/data_file.h"
#include "world/file_system.h"
#include "world/game_folder.h"
#include "world/saved_game.h"

namespace {

namespace fs = std::filesystem;

// Runs the headless program as a child process on folders set up to be awkward, then compares what
// the folders hold with what they held before. A table of cases gives the files, modes, keys and
// expected outcome; RunCase prepares the folders, takes a snapshot, calls RunAs and takes another.
// Files that a case lists as written are left out of that comparison. The last test kills saving
// runs instead and looks at what the next start leaves behind.
constexpr uid_t kPlayer = 65534;  // nobody
// An alarm set before execv stays set in the new program, so by default a run that hangs is ended
// by SIGALRM and shows up as exit code 128 + 14 = 142.
constexpr int kWallSeconds = 60;
// Byte for byte what the game writes for these values, CR LF included, so a run that saves its
// settings on quitting still leaves NAS.DAT equal to its snapshot.
constexpr const char* kSettings = "0\r\n1\r\n0\r\n33\r\n";
constexpr const char* kLoadSlot3 = "\"n\" wait:100 \"3\" wait:500";
// Saves into slot 5 under the name "Moje", away from the "Moje hra" that SavesWithSlot3 puts into
// slot 3, so the two can be told apart afterwards.
constexpr const char* kSaveInPlay = "Enter wait:200 Right wait:200 F2 \"5Moje\" Enter wait:200";
constexpr const char* kQuit = "Esc";
constexpr const char* kSaveFailed = "Nemohu slouzit, hru se nepodarilo ulozit do KVOL2.SAV";
constexpr const char* kNoSaveFile = "Nemohu slouzit, nebot nemam k dispozici soubor KVOL2.SAV";
constexpr const char* kKept = "Ponechavam vlastni soubor hrace: ";

// Root passes over the mode bits that the cases set, which is why each case carries two expected
// outcomes.
bool AsRoot() { return geteuid() == 0; }

// A level set of one level: 46 rows of 1 + 62 + 1 = 64 characters, framed with P. The text makes
// the bytes differ from one set to another.
std::string OneLevel(const std::string& text) {
  LevelBlock block;
  block.map.assign(46, "P" + std::string(62, ' ') + "P");
  block.map[0] = block.map[45] = std::string(64, 'P');
  block.map[5][5] = '4';
  block.text = text;
  return LevelFileText({block});
}

// Lets the game's own code make the file in a folder of its own, so the bytes have the real
// format. The fresh file has to be there before SaveSlot fills one slot of it.
std::string SavesWithSlot3() {
  TestGame t;
  WriteFreshSaveFile(t.game->files);
  SaveSlot(t.game->files, t.game->board, t.game->state, 3, "Moje hra");
  return t.folder.Read("kvol2.sav");
}

// Runs body with the folder (and what it holds) open to its owner, for a
// test that looks into a folder a case has closed.
void Opened(const std::string& path, const std::function<void()>& body) {
  // The mask 07777 keeps the permission bits and drops the file type. A folder of mode 0333 is
  // 0700 while body runs and 0333 again after it; the old mode comes back only if body returns
  // without throwing. chmod follows links, so callers pass folders and plain files.
  struct stat st {};
  lstat(path.c_str(), &st);
  chmod(path.c_str(), 0700);
  body();
  chmod(path.c_str(), st.st_mode & 07777);
}

// Every entry of a folder: its kind, mode and, for a file, its bytes. The lock
// file the program keeps is left out.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  Opened(folder, [&] {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      // A run may create this file itself, which would make the two snapshots differ.
      if (name == ".vant02.lock") continue;
      struct stat st {};
      // lstat describes a link itself, so a link replaced by a plain file with the same bytes is
      // still seen as a change.
      lstat(entry.path().c_str(), &st);
      // Noted before Opened changes the file's mode for reading. The number is decimal: a file of
      // mode 0644 gives "420 file: " and its bytes.
      std::string what = std::to_string(st.st_mode & 07777) + " ";
      if (S_ISLNK(st.st_mode)) {
        what += "link to " + fs::read_symlink(entry.path()).string();
      } else if (S_ISDIR(st.st_mode)) {
        what += "folder";
      } else {
        Opened(entry.path().string(),
               [&] { what += "file: " + ReadWholeFile(entry.path().string()); });
      }
      entries[name] = what;
    }
  });
  return entries;
}

// Hands a tree to uid, which serves as the group id too. lchown and symlink_status keep to the
// link itself; following one would change the owner of files outside the tree.
void Own(const std::string& path, uid_t uid) {
  EXPECT_EQ(lchown(path.c_str(), uid, uid), 0) << path;
  if (fs::is_directory(fs::symlink_status(path))) {
    for (const auto& entry : fs::directory_iterator(path)) Own(entry.path().string(), uid);
  }
}

// The game folder and a folder elsewhere for links to point into.
struct Folders {
  TempFolder dir;
  TempFolder elsewhere;
  TempFolder shipped;  // where --shipped points
  TempFolder work;     // key script, dump and trace
  // Stands for another running copy: the test process itself holds the lock. Members are destroyed
  // in reverse order, so the lock goes before the folder it belongs to.
  std::optional<GameFolderLock> held;
  void Hold() { held.emplace(dir.Path()); }
};

// The report must match standard error in full, so an empty one means that the run prints nothing
// there. Each name in written must exist after the run; all other entries must be unchanged.
struct Expected {
  int exitCode = 0;
  std::string report;             // the lines on standard error; {dir} is the folder
  std::set<std::string> written;  // files the run writes on purpose
  std::string traceHas;           // a line the trace must hold
};

// The rows fill these fields by position, so a new field changes every row. arrange and close are
// called without a test and must hold a function; check may be null.
struct Case {
  const char* what;
  std::function<void(Folders&)> arrange;  // files, links and the held lock
  std::function<void(Folders&)> close;    // modes, applied last
  std::string script;
  bool shipped;  // run with --shipped
  Expected asPlayer, asRoot;
  std::function<void(const HeadlessRun&, Folders&)> check;
};

// Searches from the start again after each replacement, so from must not be empty and to must not
// contain it, or the loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return text;
}

// Runs one case's keys and collects exit code, dump, trace and standard error. With a uid the
// command starts with setpriv, which needs root to change the user; without one the program runs
// as the current user.
HeadlessRun RunAs(std::optional<uid_t> uid, Folders& f, const Case& c) {
  f.work.Write("keys.txt", c.script);
  std::vector<std::string> args;
  if (uid) {
    args = {"/usr/bin/setpriv", "--reuid=" + std::to_string(*uid),
            "--regid=" + std::to_string(*uid), "--clear-groups"};
  }
  for (const std::string& a :
       {std::string(VANT02_HEADLESS), std::string("--dir"), f.dir.Path(), std::string("--keys"),
        f.work.File("keys.txt"), std::string("--dump"), f.work.File("dump.txt"),
        std::string("--trace"), f.work.File("trace.txt")}) {
    args.push_back(a);
  }
  if (c.shipped) {
    args.push_back("--shipped");
    args.push_back(f.shipped.Path());
  }
  // The player has to create the dump and the trace in the work folder but only read the shipped
  // one.
  chmod(f.work.Path().c_str(), 0777);
  chmod(f.shipped.Path().c_str(), 0755);
  const std::string errPath = f.work.File("stderr.txt");
  const pid_t pid = fork();
  if (pid == 0) {
    // Opened before execv, while the child still has the test's own user, so it does not depend on
    // what the player may write.
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, STDERR_FILENO);
    alarm(kWallSeconds);
    std::vector<char*> argv;
    // Taken by reference: argv points into the strings of args, and a copy would be gone after
    // each turn of the loop.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output that the
    // child got from the test process.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  HeadlessRun run;
  // A run ended by a signal has no exit status of its own, so it gets 128 plus the signal number,
  // which no case expects.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.dump = ReadWholeFile(f.work.File("dump.txt"));
  run.trace = ReadWholeFile(f.work.File("trace.txt"));
  run.standardError = ReadWholeFile(errPath);
  return run;
}

void PutGame(Folders& f) {
  f.dir.Write("KVOL2.DAT", OneLevel("Prvni uroven"));
  f.dir.Write("NAS.DAT", kSettings);
}

void PutSaves(Folders& f) { f.dir.Write("KVOL2.SAV", SavesWithSlot3()); }

// An empty name means the folder itself.
void Mode(const TempFolder& d, const char* name, mode_t mode) {
  chmod(name[0] ? d.File(name).c_str() : d.Path().c_str(), mode);
}

// The shipped files as a later version ships them, and as this one did.
std::string NewLevels() { return WithLine(ShippedFile("KVOL2.DAT"), 54, "Nova verze"); }
// Both texts differ from what ShippedFile gives, so a refreshed file can be told from one left
// alone.
void PutShipped(Folders& f) {
  f.shipped.Write("KVOL2.DAT", NewLevels());
  f.shipped.Write("VANT02.TXT", "Navod nove verze\r\n");
}

// The file is named as the game spells it: as found in the folder, or in small letters where the
// folder cannot be listed, so the 333 case expects "nas.dat" although the file is NAS.DAT.
std::string Denied(const std::string& file) {
  return "Chyba vstupu/vystupu 5 (pristup odepren): ./" + file + "\n";
}

std::vector<Case> Cases() {
  // Fills close for cases that change no modes, because RunCase calls it unconditionally and an
  // empty std::function would throw.
  const auto nothing = [](Folders&) {};
  return {
      {"a saved-game file that cannot be read, at the load screen",
       [](Folders& f) {
         PutGame(f);
         PutSaves(f);
       },
       [](Folders& f) { Mode(f.dir, "KVOL2.SAV", 0); },
       kLoadSlot3,
       false,
       {5, Denied("KVOL2.SAV"), {}, ""},
       {0, "", {}, ""},
       nullptr},
      {"a saved-game file that cannot be read, at the save screen",
       [](Folders& f) {
         // Unlike at the load screen, the player's run goes on to exit code 0 and just shows a
         // message. Root can read the file, so there the save goes through.
         PutGame(f);
         PutSaves(f);
       },
       [](Folders& f) { Mode(f.dir, "KVOL2.SAV", 0); },
       kSaveInPlay,
       false,
       {0, "", {}, std::string(" message ") + kNoSaveFile},
       {0, "", {"KVOL2.SAV"}, ""},
       nullptr},
      {"settings that cannot be read, on quitting",
       PutGame,
       [](Folders& f) { Mode(f.dir, "NAS.DAT", 0); },
       kQuit,
       false,
       {5, Denied("NAS.DAT"), {}, ""},
       {0, "", {}, ""},
       nullptr},
      {"a folder that can be written but not listed (333), on quitting",
       PutGame,
       [](Folders& f) { Mode(f.dir, "", 0333); },
       kQuit,
       false,
       {5, Denied("nas.dat"), {}, ""},
       {0, "", {}, ""},
       nullptr},
      {"a folder that can be written but not listed (300), loading a game",
       [](Folders& f) {
         PutGame(f);
         PutSaves(f);
       },
       [](Folders& f) { Mode(f.dir, "", 0300); },
       kLoadSlot3,
       false,
       {0, "", {}, ""},
       {0, "", {}, ""},
       [](const HeadlessRun& run, Folders&) { EXPECT_EQ(run.Field("mode"), "graphics"); }},
      {"a folder that cannot be listed, in use by another copy",
       [](Folders& f) {
         // The lock is taken before the folder is closed. It is held by the test, so root and
         // player are both turned away with the same report.
         PutGame(f);
         f.Hold();
       },
       [](Folders& f) { Mode(f.dir, "", 0333); },
       kQuit,
       false,
       {kFolderInUseExitCode, "Hra uz v teto slozce bezi: {dir}\n", {}, ""},
       {kFolderInUseExitCode, "Hra uz v teto slozce bezi: {dir}\n", {}, ""},
       nullptr},
      {"a folder on which no lock can be had (100)",
       PutGame,
       [](Folders& f) { Mode(f.dir, "", 0100); },
       kQuit,
       false,
       {kFolderLockExitCode, "Slozku hry nelze zamknout (pristup odepren): {dir}\n", {}, ""},
       {0, "", {}, ""},
       nullptr},
      {"a read-only game folder (555), saving in play",
       [](Folders& f) {
         // The saved-game file keeps its own write permission; what 555 refuses is a new file
         // beside it. The save must then fail with a message and leave the old bytes in place.
         PutGame(f);
         PutSaves(f);
       },
       [](Folders& f) { Mode(f.dir, "", 0555); },
       kSaveInPlay,
       false,
       {0, "", {}, std::string(" message ") + kSaveFailed},
       {0, "", {"KVOL2.SAV"}, ""},
       nullptr},
      {"the player's own files named like temporary files",
       [](Folders& f) {
         PutGame(f);
         // None of these names is listed as written, so a start that tidied up by a loose pattern
         // such as ".new" would fail the comparison.
         for (const char* name :
              {"KVOL2.DAT.new", "kvol2.dat.new-levels", "VANT02.TXT.new-backup",
               "kvol2.sav.new-backup", "nas.dat.new", "NAS.DAT.NEW-v2test", ".kvol2.sav.new-x"}) {
           f.dir.Write(name, "the player's own");
         }
       },
       nothing,
       kQuit,
       false,
       {0, "", {}, ""},
       {0, "", {}, ""},
       nullptr},
      {"settings written with LF line ends",
       [](Folders& f) {
         PutGame(f);
         f.dir.Write("NAS.DAT", "0\n1\n0\n33\n");
       },
       nothing,
       kQuit,
       false,
       {0, "", {"NAS.DAT"}, ""},
       {0, "", {"NAS.DAT"}, ""},
       [](const HeadlessRun& run, Folders& f) {
         // These values stand on the second and fourth lines, so they come out right only if a
         // lone LF ends a line.
         EXPECT_EQ(run.Field("remarks"), "1");
         EXPECT_EQ(run.Field("speedMHz"), "33");
         EXPECT_EQ(f.dir.Read("NAS.DAT"), kSettings) << "written back with CR LF";
       }},
      {"refreshing: no shipped files in the folder yet",
       [](Folders& f) {
         f.dir.Write("NAS.DAT", kSettings);
         PutShipped(f);
       },
       nothing,
       kQuit,
       true,
       {0, "", {"KVOL2.DAT", "VANT02.TXT"}, ""},
       {0, "", {"KVOL2.DAT", "VANT02.TXT"}, ""},
       [](const HeadlessRun&, Folders& f) {
         EXPECT_EQ(f.dir.Read("KVOL2.DAT"), NewLevels());
         EXPECT_EQ(f.dir.Read("VANT02.TXT"), "Navod nove verze\r\n");
       }},
      {"refreshing: copies this version shipped",
       [](Folders& f) {
         f.dir.Write("NAS.DAT", kSettings);
         // The player's copy is in small letters and must be refreshed under that name: a second
         // KVOL2.DAT beside it would be an entry that the first snapshot lacks.
         f.dir.Write("kvol2.dat", ShippedFile("KVOL2.DAT"));
         f.dir.Write("VANT02.TXT", ShippedFile("VANT02.TXT"));
         PutShipped(f);
       },
       nothing,
       kQuit,
       true,
       {0, "", {"kvol2.dat", "VANT02.TXT"}, ""},
       {0, "", {"kvol2.dat", "VANT02.TXT"}, ""},
       [](const HeadlessRun&, Folders& f) {
         EXPECT_EQ(f.dir.Read("kvol2.dat"), NewLevels());
         EXPECT_FALSE(f.dir.Has("KVOL2.DAT.new"));
       }},
      {"refreshing: the player's own levels and a link to their own description",
       [](Folders& f) {
         f.dir.Write("NAS.DAT", kSettings);
         f.dir.Write("KVOL2.DAT", OneLevel("Moje uroven"));
         // The bytes are those of the shipped description, so content alone would allow a refresh;
         // being reached through a link is what makes it the player's own. The snapshot of
         // elsewhere shows that the target is not written either.
         f.elsewhere.Write("navod.txt", ShippedFile("VANT02.TXT"));
         fs::create_symlink(f.elsewhere.File("navod.txt"), f.dir.File("VANT02.TXT"));
         PutShipped(f);
       },
       nothing,
       kQuit,
       true,
       {0, std::string(kKept) + "./KVOL2.DAT\n" + kKept + "./VANT02.TXT\n", {}, ""},
       {0, std::string(kKept) + "./KVOL2.DAT\n" + kKept + "./VANT02.TXT\n", {}, ""},
       nullptr},
      {"refreshing in a folder in use",
       [](Folders& f) {
         f.dir.Write("NAS.DAT", kSettings);
         // A copy that would be refreshed if the folder were free, so its unchanged bytes show
         // that the lock is asked for before anything is copied.
         f.dir.Write("KVOL2.DAT", ShippedFile("KVOL2.DAT"));
         PutShipped(f);
         f.Hold();
       },
       nothing,
       kQuit,
       true,
       {kFolderInUseExitCode, "Hra uz v teto slozce bezi: {dir}\n", {}, ""},
       {kFolderInUseExitCode, "Hra uz v teto slozce bezi: {dir}\n", {}, ""},
       nullptr},
      {"a key script whose token would drive the terminal",
       [](Folders& f) { PutGame(f); },
       nothing,
       "Enter \x1b]2;owned\x07\x1b[2J",
       false,
       {64,
        "vant02-headless: {keys}: line 1: unknown key token: \\x1B]2;owned\\x07\\x1B[2J\n",
        {},
        ""},
       {64,
        "vant02-headless: {keys}: line 1: unknown key token: \\x1B]2;owned\\x07\\x1B[2J\n",
        {},
        ""},
       nullptr},
  };
}

void RunCase(const Case& c, std::optional<uid_t> player) {
  Folders f;
  c.arrange(f);
  if (player) {
    Own(f.dir.Path(), *player);
    Own(f.elsewhere.Path(), *player);
  }
  // Modes come last, since arrange could not write into a folder already closed. The snapshots
  // follow, so they record the modes the run meets.
  c.close(f);
  std::map<std::string, std::string> before = Snapshot(f.dir.Path());
  const std::map<std::string, std::string> elsewhere = Snapshot(f.elsewhere.Path());

  const HeadlessRun run = RunAs(player, f, c);
  // Without root there is no second user to switch to: the user running the tests is bound by the
  // modes and gets the player's outcome.
  const Expected& e = player || !AsRoot() ? c.asPlayer : c.asRoot;
  EXPECT_EQ(run.exitCode, e.exitCode) << run.standardError;
  std::string report = Replaced(e.report, "{dir}", f.dir.Path());
  EXPECT_EQ(run.standardError, Replaced(report, "{keys}", f.work.File("keys.txt")));
  if (!e.traceHas.empty()) {
    // The line break pins the end of the line, so a longer message that merely begins the same
    // does not pass.
    EXPECT_NE(run.trace.find(e.traceHas + "\n"), std::string::npos) << run.trace;
  }
  std::map<std::string, std::string> after = Snapshot(f.dir.Path());
  for (const std::string& name : e.written) {
    EXPECT_TRUE(after.count(name)) << name << " not written";
    // Taken out of both maps, since the bytes are meant to change; where they matter, check looks
    // at them.
    before.erase(name);
    after.erase(name);
  }
  EXPECT_EQ(after, before);
  EXPECT_EQ(Snapshot(f.elsewhere.Path()), elsewhere);
  // Lock and modes are undone only after both snapshots are compared, so that check can read the
  // folder.
  f.held.reset();
  Mode(f.dir, "", 0700);
  if (c.check) c.check(run, f);
}

}  // namespace

TEST(PlayerFiles, EachCaseKeepsEveryFileOfThePlayersAsItWas) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::string(c.what) + (AsRoot() ? ", as root" : ""));
    RunCase(c, std::nullopt);
  }
  if (!AsRoot()) return;  // the user running the tests was the player
  for (const Case& c : Cases()) {
    SCOPED_TRACE(std::string(c.what) + ", as a player");
    RunCase(c, kPlayer);
  }
}

static bool HasTemporaryFile(const TempFolder& d) {
  for (const auto& entry : fs::directory_iterator(d.Path())) {
    // The lock file ".vant02.lock" does not match, as a dot and not a hyphen follows the name.
    if (entry.path().filename().string().find(".vant02-") != std::string::npos) return true;
  }
  return false;
}

// Runs killed at random moments while they save, again and again, into a
// saved-game file that links into another folder: after the next start no
// temporary file is left anywhere, and the saved games are whole.
TEST(PlayerFiles, SavesKilledThroughALinkLeaveNoTemporaryFileAfterTheNextStart) {
  Folders f;
  PutGame(f);
  f.elsewhere.Write("moje.sav", SavesWithSlot3());
  // Temporary files are looked for beside the link's target, not beside the link, so the loop
  // below watches elsewhere.
  fs::create_symlink(f.elsewhere.File("moje.sav"), f.dir.File("KVOL2.SAV"));
  std::string script = "Enter wait:100";
  // Forty saves into slot 5, with steps going Right and Left in turn, give a kill many chances to
  // land inside one.
  for (int i = 0; i < 40; ++i) {
    script += std::string(i % 2 ? " Left" : " Right") + " wait:10 F2 \"5Moje\" Enter wait:10";
  }
  f.work.Write("keys.txt", script);
  std::mt19937 random(20270102);
  int killedWhileRunning = 0, leftovers = 0;
  for (int run = 0; run < 30; ++run) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      execl(VANT02_HEADLESS, VANT02_HEADLESS, "--dir", f.dir.Path().c_str(), "--keys",
            f.work.File("keys.txt").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Killed once a save has begun, a moment later.
    for (int tries = 0; tries < 20000 && !HasTemporaryFile(f.elsewhere); ++tries) usleep(100);
    usleep(random() % 3000);
    // SIGKILL cannot be caught, so the program gets no chance to remove its temporary file.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that had already exited by itself is not counted.
    killedWhileRunning += WIFSIGNALED(status);
    leftovers += HasTemporaryFile(f.elsewhere);
  }
  EXPECT_GT(killedWhileRunning, 0);
  // Without a leftover from at least one kill, the checks on tidying up below would pass without
  // testing anything.
  EXPECT_GT(leftovers, 0) << "no kill hit a save";
  // RunAs reads just the script and the shipped flag, so the functions can stay null here.
  Case next{"", nullptr, nullptr, kQuit, false, {}, {}, nullptr};
  const HeadlessRun started = RunAs(std::nullopt, f, next);
  EXPECT_EQ(started.exitCode, 0) << started.standardError;
  auto names = [](const TempFolder& d) {
    std::set<std::string> all;
    for (const auto& entry : fs::directory_iterator(d.Path())) {
      all.insert(entry.path().filename().string());
    }
    return all;
  };
  EXPECT_EQ(names(f.elsewhere), std::set<std::string>{"moje.sav"});
  EXPECT_EQ(names(f.dir),
            (std::set<std::string>{".vant02.lock", "KVOL2.DAT", "KVOL2.SAV", "NAS.DAT"}));
  // Read in a separate folder, so the reading game cannot alter the file under test.
  TestGame reader;
  reader.folder.Write("kvol2.sav", f.elsewhere.Read("moje.sav"));
  const auto slots = ReadSlotNames(reader.game->files);
  EXPECT_EQ(slots[3], "Moje hra");
  // "Nic" is accepted in case no run got as far as a completed save.
  EXPECT_TRUE(slots[5] == "Moje" || slots[5] == "Nic") << slots[5];
  const std::string whole = f.elsewhere.Read("moje.sav");
  // A file cut short or written twice would have another number of lines; the check for CR LF
  // below catches a cut inside the last one.
  EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), kSaveSlots * kSlotLines);
  EXPECT_TRUE(whole.ends_with("\r\n"));
}
