// SPDX-License-Identifier: GPL-2.0-or-later
#include "file_fault_kit.h"

#include <unistd.h>

#include <algorithm>

namespace {

// Counts file operations and makes the chosen one fail, handing the others on to the machine's
// file system. Open and Replace wrap the real file in a FaultyOpenFile or FaultyNewFile, and these
// count their reads and writes back in the shared FaultyFileSystem. The n-th read or write is
// therefore counted across all files, not within one. The wrappers hold that object by reference,
// so it must outlive them.
class FaultyOpenFile : public OpenFile {
 public:
  FaultyOpenFile(std::unique_ptr<OpenFile> real, FaultyFileSystem& faults)
      : real_(std::move(real)), faults_(faults) {}
  int ReadAll(size_t maxBytes, std::string& content) override {
    // Counted before comparing, so 1 hits the first read and 0 never matches; content stays
    // untouched on the failure.
    if (++faults_.reads == faults_.failReadAt) return faults_.readErrno;
    return real_->ReadAll(maxBytes, content);
  }

 private:
  std::unique_ptr<OpenFile> real_;
  FaultyFileSystem& faults_;
};

class FaultyNewFile : public NewFile {
 public:
  FaultyNewFile(std::unique_ptr<NewFile> real, FaultyFileSystem& faults)
      : real_(std::move(real)), faults_(faults) {}
  int Write(std::string_view bytes) override {
    ++faults_.writes;
    if (faults_.writes == faults_.failWriteAt) return faults_.writeErrno;
    if (faults_.writes == faults_.stopWriteAt) {
      // With stopAfterBytes 10, a write of 25 bytes leaves 10 and a write of 4 leaves all 4.
      real_->Write(bytes.substr(0, std::min(faults_.stopAfterBytes, bytes.size())));
      // _exit runs no destructors or exit handlers, so the half-written file is neither committed
      // nor tidied away by this process.
      _exit(kStoppedWriteExitCode);
    }
    return real_->Write(bytes);
  }
  int Commit() override { return real_->Commit(); }

 private:
  std::unique_ptr<NewFile> real_;
  FaultyFileSystem& faults_;
};

}  // namespace

int FaultyFileSystem::Open(const std::string& path, std::unique_ptr<OpenFile>& file) {
  if (++opens == failOpenAt) return openErrno;
  std::unique_ptr<OpenFile> real;
  // The machine's own errors pass through unchanged, and file is set only on success.
  if (const int err = machine_.Open(path, real); err != 0) return err;
  file = std::make_unique<FaultyOpenFile>(std::move(real), *this);
  return 0;
}

int FaultyFileSystem::List(const std::string& folder, std::vector<std::string>& names) {
  return machine_.List(folder, names);
}

int FaultyFileSystem::Look(const std::string& path, bool followLink, FileEntry& entry) {
  return machine_.Look(path, followLink, entry);
}

int FaultyFileSystem::ReadLink(const std::string& path, std::string& target) {
  return machine_.ReadLink(path, target);
}

int FaultyFileSystem::Replace(const std::string& path, std::optional<uint32_t> permissions,
                              std::unique_ptr<NewFile>& file) {
  if (++replaces == failReplaceAt) return replaceErrno;
  std::unique_ptr<NewFile> real;
  if (const int err = machine_.Replace(path, permissions, real); err != 0) return err;
  file = std::make_unique<FaultyNewFile>(std::move(real), *this);
  return 0;
}

int FaultyFileSystem::RemoveLeftover(const std::string& path) {
  return machine_.RemoveLeftover(path);
}

int FaultyFileSystem::Lock(const std::string& folder, std::unique_ptr<HeldLock>& lock) {
  // Not counted like the others: while lockErrno is set, every lock fails.
  if (lockErrno != 0) return lockErrno;
  return machine_.Lock(folder, lock);
}
