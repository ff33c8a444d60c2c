// SPDX-License-Identifier: GPL-2.0-or-later
// Starting in the game folder: a folder held by another copy, or one on which
// no lock can be had, stops the start with its own line and code before
// anything in it is touched.
#include "world/game_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "file_fault_kit.h"
#include "test_kit.h"
#include "world/data_file.h"

TEST(StartInFolder, StopsWithItsOwnLineWhenTheFolderCannotBeHeld) {
  struct Case {
    int lockErrno;
    int exitCode;
    std::string report;
  };
  const Case cases[] = {
      {EWOULDBLOCK, kFolderInUseExitCode, "Hra uz v teto slozce bezi: "},
      {ENOLCK, kFolderLockExitCode, "Slozku hry nelze zamknout (chyba souboru): "},
      {EACCES, kFolderLockExitCode, "Slozku hry nelze zamknout (pristup odepren): "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    TempFolder dir;
    TempFolder shipped;
    shipped.Write("KVOL2.DAT", "new levels");
    dir.Write(".nas.dat.vant02-Ab12Cd", "half");
    FaultyFileSystem files;
    files.lockErrno = c.lockErrno;
    DataFolder folder(dir.Path(), files);
    const FolderStart start = StartInFolder(folder, shipped.Path());
    EXPECT_EQ(start.refusal.code, c.exitCode);
    EXPECT_EQ(start.refusal.report, c.report + dir.Path());
    EXPECT_TRUE(start.lines.empty());
    // Neither the clean-up nor the refresh ran.
    EXPECT_TRUE(dir.Has(".nas.dat.vant02-Ab12Cd"));
    EXPECT_FALSE(dir.Has("KVOL2.DAT"));
    EXPECT_EQ(files.replaces, 0);
  }
}

TEST(StartInFolder, AMissingShippedFolderIsAnErrorAMissingShippedFileIsNot) {
  TempFolder dir;
  DataFolder folder(dir.Path());
  {
    const FolderStart nowhere = StartInFolder(folder, dir.File("nowhere"));
    EXPECT_EQ(nowhere.refusal.code, 3);
    EXPECT_EQ(nowhere.refusal.report,
              "Chyba vstupu/vystupu 3 (cesta nenalezena): " + dir.File("nowhere") + "/kvol2.dat");
  }
  TempFolder shipped;
  shipped.Write("VANT02.TXT", "navod");
  const FolderStart onlyOne = StartInFolder(folder, shipped.Path());
  EXPECT_EQ(onlyOne.refusal.code, 0) << onlyOne.refusal.report;
  EXPECT_EQ(dir.Read("VANT02.TXT"), "navod");
  EXPECT_FALSE(dir.Has("KVOL2.DAT"));
}
