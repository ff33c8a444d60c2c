// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the data files: integer lines, text lines, line skipping, the
// end-of-file character, case-blind names and the error exits.
#include "world/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "file_fault_kit.h"
#include "test_kit.h"
#include "world/game_folder.h"

namespace {

// Runs f and returns the exit it ended with (code -1 when it did not end).
template <class F>
ProgramExit ExitOf(F&& f) {
  try {
    f();
  } catch (const ProgramExit& exit) {
    return exit;
  }
  return ProgramExit{-1, ""};
}

TEST(IntegerLine, ReadsLikeTheGame) {
  struct Case {
    const char* text;
    int32_t value;
    uint8_t nextChar;  // what the next character read is afterwards
  };
  const Case cases[] = {
      {"42\r\nx", 42, 'x'},
      {"   7   \r\nx", 7, 'x'},
      {"\r\n\r\n  \r\n9\r\nx", 9, 'x'},  // blanks and line ends in front are skipped
      {"25 word\r\nx", 25, 'x'},         // the rest of the line is ignored
      {"-3\tanything\r\nx", -3, 'x'},
      {"+5\r\nx", 5, 'x'},
      {"2147483647\r\nx", 2147483647, 'x'},
      {"-2147483648\r\nx", INT32_MIN, 'x'},
      {"12", 12, 26},  // a last line without its line end
      {"", 0, 26},     // a value missing at the end reads 0
      {"\r\n  \r\n", 0, 26},
      {"42\nx", 42, 'x'},       // LF alone ends the line in a file with no CR
      {"42\nx\r\ny", 42, 'y'},  // but not in one with any CR: "x" is still its line
      {"\n\n 9 z\nx", 9, 'x'},
  };
  for (const Case& c : cases) {
    TextFile file("t.dat", c.text);
    EXPECT_EQ(file.ReadIntegerLine(), c.value) << '"' << c.text << '"';
    EXPECT_EQ(file.ReadChar(), c.nextChar) << '"' << c.text << '"';
  }
}

TEST(IntegerLine, MalformedNumberEndsWith106NamingTheFile) {
  for (const char* text :
       {"12a\r\n", "abc\r\n", "-\r\n", "- 5\r\n", "1.5\r\n", "99999999999\r\n", "2147483648\r\n"}) {
    TextFile file("NAS.DAT", text);
    const ProgramExit exit = ExitOf([&] { file.ReadIntegerLine(); });
    EXPECT_EQ(exit.code, 106) << text;
    EXPECT_NE(exit.report.find("NAS.DAT"), std::string::npos) << exit.report;
    EXPECT_NE(exit.report.find("106"), std::string::npos) << exit.report;
    EXPECT_EQ(exit.report.find('\n'), std::string::npos) << exit.report;
  }
}

TEST(SkipLine, TakesOneCharacterBeforeSearchingForTheLineEnd) {
  struct Case {
    const char* text;
    int skips;
    uint8_t nextChar;
  };
  const Case cases[] = {
      {"ab\r\ncd\r\n", 1, 'c'},
      {"ab\r\ncd\r\nef", 2, 'e'},
      {"\r\nsecond\r\nthird", 1, 't'},  // an empty line swallows the next one
      {"a\rb", 1, 'b'},                 // CR without LF
      {"only", 1, 26},                  // the end of the file stops the skip
      {"", 3, 26},
      {"ab\ncd\nef", 2, 'e'},  // LF line ends in a file with no CR
      {"\nsecond\nthird", 1, 't'},
      {"ab\ncd\ref", 1, 'e'},  // with a CR anywhere, LF is no line end
  };
  for (const Case& c : cases) {
    TextFile file("t.dat", c.text);
    for (int i = 0; i < c.skips; ++i) file.SkipLine();
    EXPECT_EQ(file.ReadChar(), c.nextChar) << '"' << c.text << '"';
  }
}

TEST(TextLine, KeepsAtMostTheLengthAndSkipsTheRest) {
  TextFile file("t.dat", std::string(300, 'x') + "\r\nnext\r\n\r\n");
  EXPECT_EQ(file.ReadTextLine(255), std::string(255, 'x'));
  EXPECT_EQ(file.ReadTextLine(255), "next");
  EXPECT_EQ(file.ReadTextLine(255), "");
  EXPECT_EQ(file.ReadTextLine(255), "");  // at the end: empty, no error
  EXPECT_EQ(file.ReadChar(), 26);
}

TEST(DataFolder, FindsNamesWithoutRegardToCase) {
  TempFolder dir;
  dir.Write("KVOL2.DAT", "data");
  DataFolder files(dir.Path());
  EXPECT_TRUE(files.Exists("kvol2.dat"));
  EXPECT_TRUE(files.Exists("Kvol2.Dat"));
  EXPECT_FALSE(files.Exists("kvol2.sav"));
  TextFile f = files.Read("kvol2.dat");
  EXPECT_EQ(f.ReadTextLine(), "data");
}

TEST(DataFolder, ReadErrorsEndWithTheirNumbers) {
  TempFolder dir;
  std::filesystem::create_directory(dir.File("nas.dat"));
  struct Case {
    std::string folder;
    const char* name;
    int code;
  };
  const Case cases[] = {
      {dir.Path(), "kvol2.dat", 2},           // missing file
      {dir.File("nowhere"), "kvol2.dat", 3},  // missing folder
      {dir.Path(), "NAS.DAT", 5},             // a folder where the file should be
  };
  for (const Case& c : cases) {
    DataFolder files(c.folder);
    const ProgramExit exit = ExitOf([&] { files.Read(c.name); });
    EXPECT_EQ(exit.code, c.code) << c.name;
    EXPECT_EQ(exit.report.find('\n'), std::string::npos);
    EXPECT_NE(exit.report.find(std::to_string(c.code)), std::string::npos) << exit.report;
  }
}

TEST(DataFolder, WriteReplacesTheFileAndKeepsItsSpelling) {
  TempFolder dir;
  dir.Write("NAS.DAT", "old\r\n");
  DataFolder files(dir.Path());
  files.WriteWhole("nas.dat", "new\r\n");
  EXPECT_EQ(dir.Read("NAS.DAT"), "new\r\n");
  EXPECT_FALSE(dir.Has("nas.dat"));
  EXPECT_FALSE(dir.Has("NAS.DAT.new"));
}

// The names in the folder, sorted, dot files and the lock file included.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DataFolder, AFailedWriteLeavesTheOldFileWholeAndNothingBeside) {
  TempFolder dir;
  dir.Write("kvol2.sav", "old slots\r\n");
  FaultyFileSystem faulty;
  faulty.failWriteAt = 1;
  DataFolder files(dir.Path(), faulty);
  const ProgramExit exit = ExitOf([&] { files.WriteWhole("kvol2.sav", "half"); });
  EXPECT_EQ(exit.code, 101);
  EXPECT_EQ(dir.Read("kvol2.sav"), "old slots\r\n");
  EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"kvol2.sav"});

  // A real failure: the name is taken by a folder that cannot be replaced.
  std::filesystem::create_directory(dir.File("busy.dat"));
  dir.Write("busy.dat/inside", "x");
  DataFolder plain(dir.Path());
  const ProgramExit failed = ExitOf([&] { plain.WriteWhole("busy.dat", "data"); });
  EXPECT_EQ(failed.code, 5);
  EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"busy.dat", "kvol2.sav"}));
  EXPECT_EQ(dir.Read("busy.dat/inside"), "x");
}

TEST(DataFolder, TheFileSystemsReasonGivesTheErrorNumber) {
  struct Case {
    int err;
    int readNumber, writeNumber;
  };
  const Case cases[] = {
      {ENOENT, 2, 2},  {ENOTDIR, 3, 3},    {EMFILE, 4, 4},     {EACCES, 5, 5},    {EROFS, 5, 5},
      {EIO, 100, 101}, {ENOSPC, 101, 101}, {EDQUOT, 101, 101}, {EFBIG, 100, 101},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadErrorNumber(c.err), c.readNumber) << c.err;
    EXPECT_EQ(WriteErrorNumber(c.err), c.writeNumber) << c.err;
  }
}

// A device whose storage refuses the change (a full quota in a browser): the
// write ends as on a full disk, naming the file; a device that keeps it, never.
TEST(DataFolder, AChangeTheDeviceCannotKeepEndsAsAFullDisk) {
  TempFolder dir;
  DataFolder files(dir.Path());
  int asked = 0;
  files.afterWrite = [&] { return ++asked > 1; };
  const ProgramExit refused = ExitOf([&] { files.WriteWhole("kvol2.sav", "slots\r\n"); });
  EXPECT_EQ(refused.code, 101);
  EXPECT_NE(refused.report.find("kvol2.sav"), std::string::npos) << refused.report;
  EXPECT_EQ(ExitOf([&] { files.WriteWhole("kvol2.sav", "slots\r\n"); }).code, -1);
  EXPECT_EQ(asked, 2);
}

}  // namespace

namespace {

// A link of a temporary file's shape is none of the game's: a write does not
// go through it and the clean-up leaves it.
TEST(WriteWhole, ALinkShapedAsATemporaryFileIsNeitherWrittenThroughNorRemoved) {
  TempFolder folder;
  TempFolder elsewhere;
  elsewhere.Write("victim.txt", "keep me");
  folder.Write("NAS.DAT", "1\r\n");
  const std::string link = folder.File(".NAS.DAT.vant02-Ab12Cd");
  std::filesystem::create_symlink(elsewhere.File("victim.txt"), link);
  DataFolder files(folder.Path());
  files.WriteWhole("NAS.DAT", "0\r\n");
  EXPECT_EQ(elsewhere.Read("victim.txt"), "keep me");
  EXPECT_EQ(folder.Read("NAS.DAT"), "0\r\n");
  RemoveLeftoverTemporaryFiles(files);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(elsewhere.Read("victim.txt"), "keep me");
}

// A file the game cannot read may hold what the player keeps: it is never
// replaced, and the write says why. Tests run as root, for whom modes stop
// nothing, so the faulty file system refuses the open as mode 000 would.
TEST(WriteWhole, AFileThatCannotBeReadIsNeverReplaced) {
  TempFolder dir;
  dir.Write("KVOL2.SAV", "the player's saves");
  FaultyFileSystem faulty;
  faulty.failOpenAt = 1;
  DataFolder files(dir.Path(), faulty);
  const ProgramExit refused = ExitOf([&] { files.WriteWhole("kvol2.sav", "ten empty slots"); });
  EXPECT_EQ(refused.code, 5);
  EXPECT_EQ(refused.report, "Chyba vstupu/vystupu 5 (pristup odepren): " + dir.File("KVOL2.SAV"));
  EXPECT_EQ(dir.Read("KVOL2.SAV"), "the player's saves");
  EXPECT_EQ(faulty.replaces, 0);
}

// A file of exactly its limit is read whole; one byte more is refused with
// the error of its own, without reading (a sparse gigabyte is refused at once).
TEST(DataFolder, AFileIsReadUpToItsLimitAndRefusedPastIt) {
  TempFolder dir;
  DataFolder files(dir.Path());
  const size_t limit = MaxDataFileBytes("NAS.DAT");
  EXPECT_EQ(limit, MaxDataFileBytes("nas.dat"));
  dir.Write("NAS.DAT", "7\r\n" + std::string(limit - 3, 'x'));
  EXPECT_EQ(files.Read("nas.dat").ReadIntegerLine(), 7);

  dir.Write("NAS.DAT", "7\r\n" + std::string(limit - 2, 'x'));
  const ProgramExit tooLarge = ExitOf([&] { files.Read("nas.dat"); });
  EXPECT_EQ(tooLarge.code, kFileTooLargeError);
  EXPECT_EQ(tooLarge.report,
            "Chyba vstupu/vystupu 107 (soubor je prilis velky): " + dir.File("NAS.DAT"));

  std::filesystem::resize_file(dir.File("NAS.DAT"), uintmax_t{1} << 30);
  EXPECT_EQ(ExitOf([&] { files.Read("nas.dat"); }).code, kFileTooLargeError);
  EXPECT_TRUE(files.Exists("nas.dat"));
}

// Only a regular file, or a link to one, is a data file.
TEST(DataFolder, OnlyARegularFileIsAFileAndNothingElseIsOpened) {
  TempFolder dir;
  dir.Write("real.dat", "1\r\n");
  std::filesystem::create_symlink(dir.File("real.dat"), dir.File("link.dat"));
  std::filesystem::create_symlink("/dev/zero", dir.File("zero.dat"));
  std::filesystem::create_symlink(dir.File("nowhere"), dir.File("dangling.dat"));
  ASSERT_EQ(mkfifo(dir.File("fifo.dat").c_str(), 0644), 0);
  std::filesystem::create_directory(dir.File("folder.dat"));
  DataFolder files(dir.Path());
  EXPECT_TRUE(files.Exists("real.dat"));
  EXPECT_TRUE(files.Exists("link.dat"));
  EXPECT_EQ(files.Read("link.dat").ReadIntegerLine(), 1);
  for (const char* name : {"zero.dat", "fifo.dat", "folder.dat"}) {
    EXPECT_FALSE(files.Exists(name)) << name;
    const ProgramExit refused = ExitOf([&] { files.Read(name); });
    EXPECT_EQ(refused.code, 5) << name;
    EXPECT_EQ(refused.report, "Chyba vstupu/vystupu 5 (pristup odepren): " + dir.File(name));
    // Nor is it written over.
    EXPECT_EQ(ExitOf([&] { files.WriteWhole(name, "x"); }).code, 5) << name;
  }
  EXPECT_FALSE(files.Exists("dangling.dat"));
  EXPECT_EQ(ExitOf([&] { files.Read("dangling.dat"); }).code, 2);
  EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo.dat")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("zero.dat")));
}

// A link that points nowhere yet gets its file where it points.
TEST(WriteWhole, ADanglingLinkGetsItsFileWhereItPoints) {
  TempFolder dir;
  TempFolder elsewhere;
  std::filesystem::create_symlink(elsewhere.File("kvol2.sav"), dir.File("KVOL2.SAV"));
  DataFolder files(dir.Path());
  files.WriteWhole("kvol2.sav", "slots\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("KVOL2.SAV")));
  EXPECT_EQ(elsewhere.Read("kvol2.sav"), "slots\r\n");
}

// Leftovers of killed writes go at the next start; nothing else does, the
// shapes of older copies' temporary files and a player's look-alikes included.
TEST(RemoveLeftoverTemporaryFiles, RemovesOnlyTheGamesOwnTemporaryFiles) {
  TempFolder dir;
  for (const char* name : {".NAS.DAT.vant02-Ab12Cd", ".kvol2.sav.vant02-000000",
                           ".KVOL2.DAT.vant02-abcdef", ".vant02.txt.vant02-ZZZZZZ"}) {
    dir.Write(name, "half");
  }
  const std::vector<std::string> kept = {".NAS.DAT.vant02-short", ".NAS.DAT.vant02-toolong",
                                         ".notes.vant02-Ab12Cd",  ".vant02.lock",
                                         "KVOL2.DAT.new",         "KVOL2.SAV.new",
                                         "KVOL2.SAV.newer",       "NAS.DAT",
                                         "NAS.DAT.NEW-v2test",    "NAS.DAT.new-Ab12Cd",
                                         "NAS.DAT.vant02-Ab12Cd", "kvol2.dat.new-levels",
                                         "kvol2.sav.new-backup",  "vant02.txt.new-backup"};
  for (const std::string& name : kept) dir.Write(name, "keep");
  std::filesystem::create_directory(dir.File(".kvol2.sav.vant02-Folder"));
  DataFolder folder(dir.Path());
  RemoveLeftoverTemporaryFiles(folder);
  std::vector<std::string> expected = kept;
  expected.push_back(".kvol2.sav.vant02-Folder");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn(dir.Path()), expected);
  for (const std::string& name : kept) EXPECT_EQ(dir.Read(name), "keep") << name;
}

// A save that links elsewhere is written beside its target, and a killed
// write's leftover there goes at the next start too; the target's other
// files stay.
TEST(RemoveLeftoverTemporaryFiles, AlsoBesideTheTargetOfALinkedFile) {
  TempFolder dir;
  TempFolder saves;
  saves.Write("my.sav", "slots");
  for (const char* name : {".kvol2.sav.vant02-Ab12Cd", "my.sav.new-backup", ".my.sav.vant02-x"}) {
    saves.Write(name, "keep");
  }
  saves.Write(".my.sav.vant02-Ab12Cd", "half");
  std::filesystem::create_symlink(saves.File("my.sav"), dir.File("KVOL2.SAV"));
  DataFolder folder(dir.Path());
  RemoveLeftoverTemporaryFiles(folder);
  EXPECT_EQ(NamesIn(saves.Path()),
            (std::vector<std::string>{".kvol2.sav.vant02-Ab12Cd", ".my.sav.vant02-x", "my.sav",
                                      "my.sav.new-backup"}));
}

// The temporary file of a write still running is its own until it is
// renamed: the clean-up of a copy starting in another folder leaves it.
TEST(RemoveLeftoverTemporaryFiles, LeavesTheFileOfAWriteStillRunning) {
  TempFolder dir;
  dir.Write("NAS.DAT", "1\r\n");
  std::unique_ptr<NewFile> running;
  ASSERT_EQ(MachineFileSystem().Replace(dir.File("NAS.DAT"), std::nullopt, running), 0);
  ASSERT_EQ(running->Write("0\r\n"), 0);
  const std::vector<std::string> during = NamesIn(dir.Path());
  ASSERT_EQ(during.size(), 2u);
  EXPECT_TRUE(IsTemporaryNameOf(during[0], "nas.dat")) << during[0];
  DataFolder folder(dir.Path());
  RemoveLeftoverTemporaryFiles(folder);
  EXPECT_EQ(NamesIn(dir.Path()), during);
  ASSERT_EQ(running->Commit(), 0);
  EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"NAS.DAT"});
  EXPECT_EQ(dir.Read("NAS.DAT"), "0\r\n");
}

}  // namespace
