// SPDX-License-Identifier: GPL-2.0-or-later
// Writing a data file when the disk is full, access is denied, the folder is
// read-only or the process dies half way: the old file stays whole, the error
// is reported with its number and the file's name, and nothing left behind
// trips the next run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "file_fault_kit.h"
#include "test_kit.h"
#include "world/data_file.h"
#include "world/game_folder.h"
#include "world/game_state.h"
#include "world/saved_game.h"
#include "world/settings_file.h"

namespace {

namespace fs = std::filesystem;

// The names beside the file that contain its name (any case), sorted: its
// temporary files and what older copies named so.
std::vector<std::string> TemporaryFiles(const TempFolder& dir, const std::string& file) {
  std::string lowerFile = file;
  for (char& c : lowerFile) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    std::string name = entry.path().filename().string();
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != lowerFile && lower.find(lowerFile) != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A later run of the game in the same folder, which starts as the program
// does: by clearing away what a killed run left.
struct NextRun {
  explicit NextRun(const std::string& folder) : game(device, folder) {
    RemoveLeftoverTemporaryFiles(game.files);
  }
  HeadlessDevice device;
  Game game;
};

// One data file and the game's own writer and reader for it.
struct Writer {
  const char* what;
  const char* fileName;                        // as it lies in the folder
  std::function<std::string()> oldContent;     // what the folder holds before
  std::function<void(Game&)> write;            // the write that is to fail
  std::function<std::string(Game&)> readBack;  // the file as the game reads it
  std::string oldReading;                      // readBack of the old file
  std::string newReading;                      // readBack after a good write
  std::string newHead;                         // the first 7 bytes written
};

std::string FreshSaveFileWithSlot3(const std::string& name) {
  TestGame t;
  WriteFreshSaveFile(t.game->files);
  t.game->state.level = 7;
  SaveSlot(t.game->files, t.game->board, t.game->state, 3, name);
  return t.folder.Read("kvol2.sav");
}

std::string SlotNameAndLevel(Game& game, int slot) {
  LoadSlot(game.files, game.board, game.state, slot);
  return ReadSlotNames(game.files)[slot] + " / " + std::to_string(game.state.level);
}

std::vector<Writer> Writers() {
  return {
      {"the saved game", "KVOL2.SAV", [] { return FreshSaveFileWithSlot3("Stara hra"); },
       [](Game& game) {
         game.state.level = 12;
         SaveSlot(game.files, game.board, game.state, 3, "Nova hra");
       },
       [](Game& game) { return SlotNameAndLevel(game, 3); }, "Stara hra / 6", "Nova hra / 11",
       "Nic\r\n0\r"},
      {"the settings", "NAS.DAT", [] { return std::string("0\r\n1\r\n0\r\n99\r\n"); },
       [](Game& game) {
         WriteSettingsFile(game.files, Settings{1, 1, 1, 66});
       },
       [](Game& game) {
         Settings s{};
         ReadSettingsFile(game.files, s);
         return std::to_string(s.sound) + std::to_string(s.remarks) + std::to_string(s.flights) +
                " " + std::to_string(s.speedMHz);
       },
       "010 99", "111 66", "1\r\n1\r\n1"},
  };
}

// One way for the write to go wrong, set up in the child before the write.
struct Fault {
  const char* what;
  std::function<void(FaultyFileSystem&, const TempFolder&, const Writer&)> arrange;
  int exitCode;
  const char* report;  // the text before ": <file>", "" for none
};

const Fault kFaults[] = {
    {"a full disk",
     [](FaultyFileSystem&, const TempFolder&, const Writer&) { LimitFileSizeAsOnAFullDisk(5); },
     101, "Chyba vstupu/vystupu 101 (chyba zapisu na disk)"},
    {"a full disk, by the file system",
     [](FaultyFileSystem& files, const TempFolder&, const Writer&) {
       files.failWriteAt = 1;
       files.writeErrno = ENOSPC;
     },
     101, "Chyba vstupu/vystupu 101 (chyba zapisu na disk)"},
    {"access denied, by the file system",
     [](FaultyFileSystem& files, const TempFolder&, const Writer&) {
       files.failReplaceAt = 1;
       files.replaceErrno = EACCES;
     },
     5, "Chyba vstupu/vystupu 5 (pristup odepren)"},
    {"a read-only folder, by the file system",
     // Tests run as root, for whom file modes stop nothing: the file system
     // refuses the temporary file as a read-only folder does.
     [](FaultyFileSystem& files, const TempFolder&, const Writer&) {
       files.failReplaceAt = 1;
       files.replaceErrno = EROFS;
     },
     5, "Chyba vstupu/vystupu 5 (pristup odepren)"},
    {"a folder and a FIFO where older copies put the new file",
     [](FaultyFileSystem&, const TempFolder& dir, const Writer& w) {
       fs::create_directory(dir.File(std::string(w.fileName) + ".new"));
       mkfifo(dir.File(std::string(w.fileName) + ".NEW").c_str(), 0644);
     },
     0, ""},
    {"the process stopped half way",
     [](FaultyFileSystem& files, const TempFolder&, const Writer&) {
       files.stopWriteAt = 1;
       files.stopAfterBytes = 7;
     },
     kStoppedWriteExitCode, ""},
};

TEST(FileFaults, AFailedWriteKeepsTheOldFileReportsTheErrorAndSparesTheNextRun) {
  for (const Writer& w : Writers()) {
    for (const Fault& fault : kFaults) {
      SCOPED_TRACE(std::string(w.what) + ", " + fault.what);
      TempFolder dir;
      const std::string old = w.oldContent();
      dir.Write(w.fileName, old);
      const std::string path = dir.File(w.fileName);

      const ChildRun child = RunInChild([&] {
        NextRun run(dir.Path());
        FaultyFileSystem faulty;
        fault.arrange(faulty, dir, w);
        run.game.files.UseFileSystem(faulty);
        w.write(run.game);
      });
      EXPECT_EQ(child.exitCode, fault.exitCode) << child.standardError;
      const std::string report =
          *fault.report ? std::string(fault.report) + ": " + path + "\n" : std::string();
      EXPECT_EQ(child.standardError, report);

      // What the write leaves beside the file: nothing of its own, or the
      // half written when the process died; an older copy's leftovers stay.
      std::vector<std::string> leftovers = TemporaryFiles(dir, w.fileName);
      if (fault.exitCode == kStoppedWriteExitCode) {
        ASSERT_EQ(leftovers.size(), 1u);
        EXPECT_EQ(dir.Read(leftovers[0]), w.newHead);
      } else if (fault.exitCode == 0) {
        EXPECT_EQ(leftovers.size(), 2u) << "the folder and the FIFO beside, never removed";
        for (const std::string& name : leftovers) fs::remove(dir.File(name));
        EXPECT_NE(dir.Read(w.fileName), old) << "written in spite of them";
        dir.Write(w.fileName, old);
      } else {
        EXPECT_TRUE(leftovers.empty()) << "a failed write left " << leftovers[0];
      }

      // The old file, byte for byte, and the game still reads it.
      EXPECT_EQ(dir.Read(w.fileName), old);
      {
        NextRun run(dir.Path());
        EXPECT_EQ(w.readBack(run.game), w.oldReading);
      }

      // The next run writes the file as if nothing had happened.
      NextRun next(dir.Path());
      w.write(next.game);
      EXPECT_EQ(w.readBack(next.game), w.newReading);
      EXPECT_TRUE(TemporaryFiles(dir, w.fileName).empty()) << "still there after a good write";
      int files = 0;
      for (const auto& entry : fs::directory_iterator(dir.Path())) files += entry.exists();
      EXPECT_EQ(files, 1) << "one file in the folder, the one written";
    }
  }
}

}  // namespace

namespace {

TEST(FileFaults, AReadErrorWhileSavingEndsBeforeAnythingIsWritten) {
  TestGame t;
  WriteFreshSaveFile(t.game->files);
  const std::string old = t.folder.Read("kvol2.sav");
  // Saving reads the other nine slots first.
  FaultyFileSystem faulty;
  faulty.failReadAt = 1;
  faulty.readErrno = EIO;
  t.game->files.UseFileSystem(faulty);
  const ChildRun child =
      RunInChild([&] { SaveSlot(t.game->files, t.game->board, t.game->state, 4, "Nikdy"); });
  EXPECT_EQ(child.exitCode, 100);
  EXPECT_EQ(child.standardError,
            "Chyba vstupu/vystupu 100 (chyba cteni z disku): " + t.folder.File("kvol2.sav") + "\n");
  EXPECT_EQ(t.folder.Read("kvol2.sav"), old);
  EXPECT_TRUE(TemporaryFiles(t.folder, "kvol2.sav").empty());
}

// A killed write's half file stands beside the old one under its temporary
// name; the next write goes through beside it, and the next start removes it.
TEST(FileFaults, AHalfFileOfAKilledWriteStaysOutOfTheWayUntilTheNextStart) {
  TempFolder dir;
  dir.Write("NAS.DAT", "0\r\n0\r\n0\r\n1\r\n");
  const ChildRun killed = RunInChild([&] {
    FaultyFileSystem faulty;
    faulty.stopWriteAt = 2;
    faulty.stopAfterBytes = 4;
    DataFolder files(dir.Path(), faulty);
    files.WriteWhole("nas.dat", "1\r\n1\r\n1\r\n33\r\n");  // the first write goes through
    files.WriteWhole("nas.dat", "1\r\n1\r\n1\r\n66\r\n");
  });
  EXPECT_EQ(killed.exitCode, kStoppedWriteExitCode);
  EXPECT_EQ(dir.Read("NAS.DAT"), "1\r\n1\r\n1\r\n33\r\n");
  const std::vector<std::string> half = TemporaryFiles(dir, "NAS.DAT");
  ASSERT_EQ(half.size(), 1u);
  EXPECT_TRUE(IsTemporaryNameOf(half[0], "nas.dat")) << half[0];
  EXPECT_EQ(dir.Read(half[0]), "1\r\n1");
  DataFolder files(dir.Path());
  files.WriteWhole("nas.dat", "0\r\n1\r\n0\r\n66\r\n");
  EXPECT_EQ(dir.Read("NAS.DAT"), "0\r\n1\r\n0\r\n66\r\n");
  EXPECT_EQ(TemporaryFiles(dir, "NAS.DAT"), half);
  RemoveLeftoverTemporaryFiles(files);
  EXPECT_TRUE(TemporaryFiles(dir, "NAS.DAT").empty());
}

}  // namespace
