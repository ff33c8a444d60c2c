// SPDX-License-Identifier: GPL-2.0-or-later
// The whole program when its files cannot be written: saving in play, which
// fails and lets play go on, and writing the settings on quitting, which ends
// the program, on a full disk, in a read-only folder, and after a run that
// was killed in the middle of a write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dump_writer.h"
#include "app/headless_driver.h"
#include "file_fault_kit.h"
#include "front/front_end.h"
#include "front/main_menu.h"
#include "front/save_load.h"
#include "platform/headless/key_script.h"
#include "test_kit.h"
#include "world/data_file.h"
#include "world/saved_game.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettings = "1\r\n1\r\n0\r\n33\r\n";
// Into play, two steps right, then save into slot 5 as "Hra".
constexpr const char* kSaveInPlay =
    "Enter wait:200 Right wait:200 Right wait:200 F2 \"5Hra\" Enter wait:200";

// A saved-game file of empty slots but slot 2, "Stara hra".
std::string OldSaveFile() {
  TestGame t;
  WriteFreshSaveFile(t.game->files);
  SaveSlot(t.game->files, t.game->board, t.game->state, 2, "Stara hra");
  return t.folder.Read("kvol2.sav");
}

// A game folder: one level with the player at (5, 5) in a walled room, the
// settings, and the saved games when asked for.
struct GameFolder {
  TempFolder dir;
  explicit GameFolder(const std::string& saves) {
    LevelBlock block;
    block.map.push_back(std::string(64, 'P'));
    for (int y = 1; y < 46; ++y) block.map.push_back("P" + std::string(62, ' ') + "P");
    block.map.push_back(std::string(64, 'P'));
    block.map[5][5] = '4';
    block.text = "Prvni uroven";
    dir.Write("KVOL2.DAT", LevelFileText({block}));
    dir.Write("NAS.DAT", kSettings);
    if (!saves.empty()) dir.Write("KVOL2.SAV", saves);
  }
  // The names in the folder but the lock file the program keeps there.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      if (entry.path().filename() != ".vant02.lock")
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// vant02-headless in a child whose files cannot grow past limit bytes, its
// dump and trace written when asked for.
ChildRun HeadlessOnAFullDisk(const std::string& dir, const std::string& keys, size_t limit,
                             const std::string& dump = "", const std::string& trace = "") {
  TempFolder work;
  work.Write("keys.txt", keys);
  const std::string keyFile = work.File("keys.txt");
  return RunInChild([&] {
    LimitFileSizeAsOnAFullDisk(limit);
    if (dump.empty()) {
      execl(VANT02_HEADLESS, VANT02_HEADLESS, "--dir", dir.c_str(), "--keys", keyFile.c_str(),
            static_cast<char*>(nullptr));
    } else {
      execl(VANT02_HEADLESS, VANT02_HEADLESS, "--dir", dir.c_str(), "--keys", keyFile.c_str(),
            "--dump", dump.c_str(), "--trace", trace.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  });
}

// The whole program as vant02-headless runs it, in this process, with the
// first write refused as in a read-only game folder. The tests run as root,
// for whom file modes stop nothing, so the file system stands in for the folder.
HeadlessRun InAReadOnlyFolder(const std::string& dir, const std::string& keys) {
  KeyScript script = ParseKeyScript(keys);
  EXPECT_TRUE(script.Ok()) << script.error;
  HeadlessOptions options;
  options.script = std::move(script.groups);
  options.keepTrace = true;
  HeadlessDevice device(std::move(options));
  Game game(device, dir);
  FrontEnd front(game);
  FaultyFileSystem readOnly;
  readOnly.failReplaceAt = 1;
  readOnly.replaceErrno = EROFS;
  game.files.UseFileSystem(readOnly);
  const HeadlessOutcome outcome = RunOnHeadless(game, device);
  HeadlessRun run;
  run.exitCode = outcome.exitCode;
  run.dump = DumpText(game, outcome.ended);
  for (const std::string& line : device.TraceLines()) run.trace += line + '\n';
  if (!outcome.report.empty()) run.standardError = outcome.report + "\n";
  return run;
}

// The names in the folder of a temporary file's shape, new or old.
std::vector<std::string> TemporaryFiles(const GameFolder& f) {
  std::vector<std::string> names;
  for (const std::string& name : f.Names()) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find(".new") != std::string::npos || lower.find(".vant02-") != std::string::npos) {
      names.push_back(name);
    }
  }
  return names;
}

constexpr const char* kSaveFailed = "Nemohu slouzit, hru se nepodarilo ulozit do KVOL2.SAV";
// After the save, one more step right: play goes on.
const std::string kSaveAndStepOn = std::string(kSaveInPlay) + " Right wait:200";

TEST(FileFaultsProgram, ASaveThatFailsIsShownAndPlayGoesOnWithTheOldSavedGamesKept) {
  const std::string old = OldSaveFile();
  auto playedOn = [](const HeadlessRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    EXPECT_EQ(run.Field("ended"), "script");
    EXPECT_EQ(run.Field("mode"), "graphics");
    // Shown when the save screen closed; the step after it shows the level's
    // text again while remarks are on.
    EXPECT_NE(run.trace.find(std::string(" message ") + kSaveFailed + "\n"), std::string::npos)
        << run.trace;
    EXPECT_EQ(run.Field("playerX"), "8") << "two steps, the save, and one step more";
  };
  {
    SCOPED_TRACE("a read-only folder");
    GameFolder f(old);
    playedOn(InAReadOnlyFolder(f.dir.Path(), kSaveAndStepOn));
    EXPECT_EQ(f.dir.Read("KVOL2.SAV"), old);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"KVOL2.DAT", "KVOL2.SAV", "NAS.DAT"}));
  }
  {
    SCOPED_TRACE("a read-only folder and no saved games yet");
    GameFolder f("");
    const HeadlessRun run = InAReadOnlyFolder(f.dir.Path(), kSaveAndStepOn);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    // The file cannot be made, so the save screen never opens.
    EXPECT_NE(run.trace.find(" message Nemohu slouzit, nebot nemam k dispozici soubor KVOL2.SAV\n"),
              std::string::npos)
        << run.trace;
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"KVOL2.DAT", "NAS.DAT"}));
  }
  {
    SCOPED_TRACE("a full disk, with remarks off");
    GameFolder f(old);
    f.dir.Write("NAS.DAT", "1\r\n0\r\n0\r\n33\r\n");
    TempFolder out;
    // Room for the dump, not for the saved games.
    const ChildRun child =
        HeadlessOnAFullDisk(f.dir.Path(), kSaveAndStepOn, 20000, out.File("d"), out.File("t"));
    HeadlessRun run;
    run.exitCode = child.exitCode;
    run.standardError = child.standardError;
    run.dump = out.Read("d");
    run.trace = out.Read("t");
    EXPECT_EQ(run.Field("message"), kSaveFailed)
        << "remarks are off, the failure shows all the same";
    playedOn(run);
    EXPECT_EQ(f.dir.Read("KVOL2.SAV"), old);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"KVOL2.DAT", "KVOL2.SAV", "NAS.DAT"}));
  }
  {
    SCOPED_TRACE("a folder and a FIFO where older copies wrote the new file");
    GameFolder f(old);
    fs::create_directory(f.dir.File("KVOL2.SAV.new"));
    ASSERT_EQ(mkfifo(f.dir.File("kvol2.sav.new").c_str(), 0644), 0);
    const HeadlessRun run = RunHeadless(f.dir.Path(), kSaveInPlay);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_NE(f.dir.Read("KVOL2.SAV"), old);
    EXPECT_EQ(TemporaryFiles(f), (std::vector<std::string>{"KVOL2.SAV.new", "kvol2.sav.new"}));
  }
}

TEST(FileFaultsProgram, WritingTheSettingsFailsWithTheOldOnesKept) {
  struct Way {
    const char* what;
    const char* keys;
  };
  const Way ways[] = {{"quitting from the menu", "Esc"},
                      {"leaving the settings screen", "\"a\" wait:100 Space Esc"}};
  for (const Way& way : ways) {
    {
      SCOPED_TRACE(std::string(way.what) + ", a read-only folder");
      GameFolder f("");
      const HeadlessRun run = InAReadOnlyFolder(f.dir.Path(), way.keys);
      EXPECT_EQ(run.exitCode, 5);
      EXPECT_EQ(run.standardError,
                "Chyba vstupu/vystupu 5 (pristup odepren): " + f.dir.File("NAS.DAT") + "\n");
      EXPECT_EQ(run.Field("ended"), "exit 5");
      // It ended where the file was written: the settings screen shows the change.
      EXPECT_EQ(run.TextRow(9).find("Zvuk: ne") != std::string::npos, *way.keys != 'E');
      EXPECT_EQ(f.dir.Read("NAS.DAT"), kSettings);
      EXPECT_EQ(f.Names(), (std::vector<std::string>{"KVOL2.DAT", "NAS.DAT"}));
    }
    {
      SCOPED_TRACE(std::string(way.what) + ", a full disk");
      GameFolder f("");
      const ChildRun run = HeadlessOnAFullDisk(f.dir.Path(), way.keys, 5);
      EXPECT_EQ(run.exitCode, 101);
      EXPECT_EQ(run.standardError, "Chyba vstupu/vystupu 101 (chyba zapisu na disk): ./NAS.DAT\n");
      EXPECT_EQ(f.dir.Read("NAS.DAT"), kSettings);
      EXPECT_EQ(f.Names(), (std::vector<std::string>{"KVOL2.DAT", "NAS.DAT"}));
    }
  }
}

// A game of an earlier run in the folder, killed while it wrote a file.
struct KilledRun {
  explicit KilledRun(const std::string& folder) : game(device, folder) {
    files.stopWriteAt = 1;
    files.stopAfterBytes = 100;
    game.files.UseFileSystem(files);
  }
  FaultyFileSystem files;
  HeadlessDevice device;
  Game game;
  FrontEnd front{game};
};

TEST(FileFaultsProgram, AWriteKilledHalfWayNeitherSpoilsNorBlocksTheNextRun) {
  const std::string old = OldSaveFile();
  for (const bool hadSaves : {true, false}) {
    SCOPED_TRACE(hadSaves ? "over old saved games" : "creating the saved games");
    GameFolder f(hadSaves ? old : "");
    const ChildRun killed = RunInChild([&] {
      KilledRun earlier(f.dir.Path());
      earlier.game.state.level = 3;
      earlier.device.QueueKeys({{'5', 0}, {'X', 0}, {13, 0}});
      RunSaveScreen(earlier.front);
    });
    ASSERT_EQ(killed.exitCode, kStoppedWriteExitCode) << killed.standardError;
    const std::vector<std::string> leftovers = TemporaryFiles(f);
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_TRUE(IsTemporaryNameOf(leftovers[0], hadSaves ? "KVOL2.SAV" : "kvol2.sav"))
        << leftovers[0];
    ASSERT_EQ(f.dir.Read(leftovers[0]).size(), 100u);
    if (hadSaves) {
      EXPECT_EQ(f.dir.Read("KVOL2.SAV"), old);
    } else {
      EXPECT_FALSE(f.dir.Has("kvol2.sav"));
    }

    // The next run saves into the old file, not into the half one, and
    // leaves no half file behind.
    const HeadlessRun run = RunHeadless(f.dir.Path(), kSaveInPlay);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    const std::string file = hadSaves ? "KVOL2.SAV" : "kvol2.sav";
    const std::vector<std::string> names = {"KVOL2.DAT", file, "NAS.DAT"};
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(f.Names(), sorted);
    TestGame reader;
    reader.folder.Write("kvol2.sav", f.dir.Read(file));
    const auto slots = ReadSlotNames(reader.game->files);
    EXPECT_EQ(slots[5], "Hra");
    EXPECT_EQ(slots[2], hadSaves ? "Stara hra" : "Nic");
    EXPECT_EQ(slots[0], "Nic");
  }
}

TEST(FileFaultsProgram, SettingsKilledHalfWayAreReadWholeByTheNextRun) {
  GameFolder f("");
  const ChildRun killed = RunInChild([&] {
    KilledRun earlier(f.dir.Path());
    earlier.files.stopAfterBytes = 3;
    QuitProgram(earlier.game, 0, 0, 0, 9999);
  });
  ASSERT_EQ(killed.exitCode, kStoppedWriteExitCode) << killed.standardError;
  const std::vector<std::string> leftovers = TemporaryFiles(f);
  ASSERT_EQ(leftovers.size(), 1u);
  EXPECT_EQ(f.dir.Read(leftovers[0]), "0\r\n");
  EXPECT_EQ(f.dir.Read("NAS.DAT"), kSettings);

  // The next run plays with the old settings and quits with them written.
  const HeadlessRun run = RunHeadless(f.dir.Path(), "Esc");
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(run.Field("speedMHz"), "33");
  EXPECT_EQ(run.Field("flights"), "0");
  EXPECT_EQ(f.dir.Read("NAS.DAT"), kSettings);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"KVOL2.DAT", "NAS.DAT"}));
}

}  // namespace
