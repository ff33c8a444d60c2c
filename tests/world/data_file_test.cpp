// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the data files: integer lines, text lines, line skipping, the
// end-of-file character, case-blind names and the error exits.
#include "world/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "test_kit.h"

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

TEST(DataFolder, AFailedWriteLeavesTheOldFileWhole) {
  TempFolder dir;
  dir.Write("kvol2.sav", "old slots\r\n");
  DataFolder files(dir.Path());
  files.faults.failWriteAt = 1;
  files.faults.errorNumber = 101;
  const ProgramExit exit = ExitOf([&] { files.WriteWhole("kvol2.sav", "half"); });
  EXPECT_EQ(exit.code, 101);
  EXPECT_EQ(dir.Read("kvol2.sav"), "old slots\r\n");

  // A real failure: the name is taken by a folder that cannot be replaced.
  std::filesystem::create_directory(dir.File("busy.dat"));
  dir.Write("busy.dat/inside", "x");
  DataFolder plain(dir.Path());
  const ProgramExit failed = ExitOf([&] { plain.WriteWhole("busy.dat", "data"); });
  EXPECT_GT(failed.code, 0);
  EXPECT_FALSE(dir.Has("busy.dat.new"));
  EXPECT_EQ(dir.Read("busy.dat/inside"), "x");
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

// A leftover temporary file that is a link must not lead the write elsewhere,
// and is removed at the next start without being followed.
TEST(WriteWhole, LeftoverLinkBesideTheFileIsNeitherWrittenThroughNorFollowed) {
  TempFolder folder;
  TempFolder elsewhere;
  elsewhere.Write("victim.txt", "keep me");
  folder.Write("NAS.DAT", "1\r\n");
  std::filesystem::create_symlink(elsewhere.File("victim.txt"), folder.File("NAS.DAT.new"));
  DataFolder files(folder.Path());
  files.WriteWhole("NAS.DAT", "0\r\n");
  EXPECT_EQ(elsewhere.Read("victim.txt"), "keep me");
  EXPECT_EQ(folder.Read("NAS.DAT"), "0\r\n");
  RemoveLeftoverTemporaryFiles(folder.Path());
  EXPECT_FALSE(std::filesystem::is_symlink(folder.File("NAS.DAT.new")));
  EXPECT_EQ(elsewhere.Read("victim.txt"), "keep me");
}

}  // namespace

namespace {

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

// Leftovers of killed writes go at the next start; nothing else does.
TEST(RemoveLeftoverTemporaryFiles, RemovesOnlyTheGamesOwnTemporaryFiles) {
  TempFolder dir;
  for (const char* name : {"NAS.DAT.new-Ab12Cd", "kvol2.sav.new-000000", "KVOL2.SAV.new"}) {
    dir.Write(name, "half");
  }
  for (const char* name : {"NAS.DAT", "notes.new-Ab12Cd", "NAS.DAT.new-short", "KVOL2.SAV.newer"}) {
    dir.Write(name, "keep");
  }
  std::filesystem::create_directory(dir.File("NAS.DAT.new"));
  RemoveLeftoverTemporaryFiles(dir.Path());
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"KVOL2.SAV.newer", "NAS.DAT", "NAS.DAT.new",
                                            "NAS.DAT.new-short", "notes.new-Ab12Cd"}));
}

}  // namespace
