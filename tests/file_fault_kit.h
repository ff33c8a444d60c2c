// SPDX-License-Identifier: GPL-2.0-or-later
// A file system that fails where a test asks, around the machine's own: the
// n-th open, read, start of a replace, write or lock fails with a C library
// error, or the n-th write stops the process half way as a kill would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/file_system.h"

// The exit code of a process stopped in the middle of a write.
inline constexpr int kStoppedWriteExitCode = 137;

class FaultyFileSystem : public FileSystem {
 public:
  // Each counts from 1; 0 means never.
  int failOpenAt = 0, openErrno = EACCES;
  int failReadAt = 0, readErrno = EIO;
  int failReplaceAt = 0, replaceErrno = EROFS;  // the temporary file cannot be created
  int failWriteAt = 0, writeErrno = ENOSPC;     // it can, but the content does not fit
  int lockErrno = 0;                            // every lock fails so, when set
  // The n-th write puts its first stopAfterBytes beside the old file and
  // ends the process at once with kStoppedWriteExitCode, as a kill would.
  int stopWriteAt = 0;
  size_t stopAfterBytes = 0;

  int opens = 0, reads = 0, replaces = 0, writes = 0;

  int Open(const std::string& path, std::unique_ptr<OpenFile>& file) override;
  int List(const std::string& folder, std::vector<std::string>& names) override;
  int Look(const std::string& path, bool followLink, FileEntry& entry) override;
  int ReadLink(const std::string& path, std::string& target) override;
  int Replace(const std::string& path, std::optional<uint32_t> permissions,
              std::unique_ptr<NewFile>& file) override;
  int RemoveLeftover(const std::string& path) override;
  int Lock(const std::string& folder, std::unique_ptr<HeldLock>& lock) override;

 private:
  FileSystem& machine_ = MachineFileSystem();
};
