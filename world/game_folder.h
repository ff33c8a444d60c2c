// SPDX-License-Identifier: GPL-2.0-or-later
// The game folder as one running copy of the program holds it: its lock, the
// clean-up of what killed runs left, and the refresh of the shipped files,
// all before the game touches any other file.
#pragma once

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "world/file_system.h"

class DataFolder;

// The game folder held by one running copy of the program for its lifetime, so
// that two copies never write the same files. The lock is advisory and the
// kernel drops it when the process ends, however it ends. Taken by the
// programs' main, not by a game: tests run many games in one process.
class GameFolderLock {
 public:
  explicit GameFolderLock(const std::string& folder, FileSystem& files = MachineFileSystem());
  // True when another running copy holds the folder.
  bool InUse() const { return error_ == EWOULDBLOCK; }
  // 0 when held; otherwise why the folder could not be locked.
  int Error() const { return error_; }

 private:
  std::unique_ptr<HeldLock> lock_;
  int error_ = 0;
};

// The one line and exit code with which a copy that does not hold its folder
// stops; code 0 when it holds it.
ProgramExit FolderRefusal(const GameFolderLock& lock, const std::string& folder);

// Removes the temporary files that runs killed in the middle of a write left
// beside the data files, in the folder and where a link of the folder points;
// a file that a running write still holds stays.
void RemoveLeftoverTemporaryFiles(const DataFolder& folder);
// The same beside one file (an output of the headless driver).
void RemoveLeftoverTemporaryFilesOf(FileSystem& files, const std::string& path);

// What a program does with its game folder before a game runs: takes the
// lock (or stops with its refusal), clears away leftovers, and refreshes the
// shipped files from shippedFolder when one is given.
struct FolderStart {
  std::unique_ptr<GameFolderLock> lock;
  ProgramExit refusal;             // code 0 when the game may start
  std::vector<std::string> lines;  // to show on standard error first
};
FolderStart StartInFolder(DataFolder& folder, const std::string& shippedFolder);
