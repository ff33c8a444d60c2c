// SPDX-License-Identifier: GPL-2.0-or-later
// The game's one way to the file system: open and read a file, list a folder,
// look at a name, replace a file in one step, lock a folder. Every call
// returns 0 or the C library's error number saying why it failed, so a caller
// tells "no such file" from "permission denied". Tests put a faulty one in.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class EntryKind { Missing, File, Folder, Link, Other };

// What a name stands for in its folder.
struct FileEntry {
  EntryKind kind = EntryKind::Missing;
  uint32_t permissions = 0;  // the mode's low nine bits
  uint64_t size = 0;
};

// A regular file opened for reading.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // The whole file into content; EFBIG, with nothing more read, once it
  // holds more than maxBytes.
  virtual int ReadAll(size_t maxBytes, std::string& content) = 0;
};

// The new content of a file, written under a temporary name beside it until
// Commit puts it in place; dropped uncommitted, the temporary file goes.
class NewFile {
 public:
  virtual ~NewFile() = default;
  virtual int Write(std::string_view bytes) = 0;
  // On disk, then renamed over the file in one step.
  virtual int Commit() = 0;
};

// Held while the object lives; the kernel lets go when the process ends.
class HeldLock {
 public:
  virtual ~HeldLock() = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Only a regular file opens (a link to one included); a FIFO or device is
  // never waited on. ENXIO for anything else that has the name.
  virtual int Open(const std::string& path, std::unique_ptr<OpenFile>& file) = 0;
  virtual int List(const std::string& folder, std::vector<std::string>& names) = 0;
  // The name as it stands (a link as a link), or followed to what it names.
  virtual int Look(const std::string& path, bool followLink, FileEntry& entry) = 0;
  virtual int ReadLink(const std::string& path, std::string& target) = 0;
  // Starts replacing path; the new file gets the permission bits given, or
  // those of a file created anew.
  virtual int Replace(const std::string& path, std::optional<uint32_t> permissions,
                      std::unique_ptr<NewFile>& file) = 0;
  // Removes a temporary file that Replace left when its process was killed;
  // EBUSY while a running write still holds it, and nothing but a regular
  // file of the temporary shape is ever removed.
  virtual int RemoveLeftover(const std::string& path) = 0;
  // The folder, for one running copy of the game at a time: EWOULDBLOCK
  // while another holds it.
  virtual int Lock(const std::string& folder, std::unique_ptr<HeldLock>& lock) = 0;
};

// The file system of the machine the game runs on.
FileSystem& MachineFileSystem();

// The temporary name Replace writes path under, and the test for it: a dot,
// the file's name, ".vant02-" and six letters or digits, a shape no player
// gives a file of their own.
std::string TemporaryPattern(std::string_view fileName);
bool IsTemporaryNameOf(std::string_view name, std::string_view fileName);
