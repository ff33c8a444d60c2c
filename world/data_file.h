// SPDX-License-Identifier: GPL-2.0-or-later
// The game folder and its data files, read and written the one way every data
// file of the game is: integer lines, text lines, line skipping, the end-of-file
// character 26. Every read or write error ends the program with an
// input/output error report and its number. Only regular files are read, each
// up to a size far above any real file of its kind. Files are replaced in one
// step, through a temporary file of their own beside them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The error number of a data file larger than any real file of its kind.
inline constexpr int kFileTooLargeError = 107;

// A file read whole into memory, with a read position.
class TextFile {
 public:
  TextFile(std::string name, std::string content)
      : name_(std::move(name)), content_(std::move(content)) {}

  const std::string& Name() const { return name_; }
  bool AtEnd() const { return pos_ >= content_.size(); }
  // The next character; 26 at the end of the file.
  uint8_t ReadChar();
  // One character, then up to and including the next CR and the LF after it.
  void SkipLine();
  // Skips blanks and line ends, reads a signed decimal integer (32 bits), then
  // skips to the start of the next line. 0 at the end of the file. A number
  // followed directly by other characters, or no number, is error 106.
  int32_t ReadIntegerLine();
  // The rest of the line (at most maxLength characters kept), then the line end.
  std::string ReadTextLine(size_t maxLength = 255);

 private:
  std::string name_;
  std::string content_;
  size_t pos_ = 0;
};

// Faults a test can ask for: the n-th read or write (counting from 1) fails
// with the given error number; 0 means never.
struct FileFaults {
  int failReadAt = 0;
  int failWriteAt = 0;
  int errorNumber = 101;
  // When set, the failing write's temporary file cannot be created, with this
  // C library error (EROFS as in a read-only folder) in place of errorNumber.
  int failCreateErrno = 0;
  int reads = 0;
  int writes = 0;
  // The n-th write (counting from 1) stops the process half way, as a kill
  // or a power cut would: the first stopAfterBytes of the new content reach
  // the file beside the old one, then onStop runs, then the process ends at
  // once with kStoppedWriteExitCode. 0 means never. onStop may throw to stop
  // only the write; the old file and the half-written one stay as they are.
  int stopWriteAt = 0;
  size_t stopAfterBytes = 0;
  int stopCount = 0;
  std::function<void()> onStop;
};

// The exit code of a process stopped in the middle of a write by FileFaults.
inline constexpr int kStoppedWriteExitCode = 137;

class DataFolder {
 public:
  explicit DataFolder(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  // The path of the file matching name without regard to case, if any.
  std::optional<std::string> Find(std::string_view name) const;
  // True when the file is a regular file (or a link to one) that can be
  // opened for reading; a folder, FIFO, device or socket is no file. Never blocks.
  bool Exists(std::string_view name) const;
  // Reads the whole file; a missing, unreadable, non-regular or too large
  // file ends the program.
  TextFile Read(std::string_view name);
  // Replaces the file with content in one step (written beside it under a
  // name of its own, then renamed over it); a failure ends the program and
  // leaves the old file. A file that is a symbolic link is replaced where the
  // link points, and the new file keeps the old one's permission bits.
  void WriteWhole(std::string_view name, std::string_view content);

  FileFaults faults;
  // Runs after every file replaced, so the device can make it last; false
  // when it could not, which fails the write as a full disk would.
  std::function<bool()> afterWrite;

 private:
  std::string path_;
};

// The most bytes the data file of that name may hold (any case).
size_t MaxDataFileBytes(std::string_view name);

// Ends the program with an input/output error report naming the file.
[[noreturn]] void FailIo(int errorNumber, std::string_view fileName);

// The game folder held by one running copy of the program for its lifetime, so
// that two copies never write the same files. The lock is advisory and the
// kernel drops it when the process ends, however it ends. Taken by the
// programs' main, not by a game: tests run many games in one process.
class GameFolderLock {
 public:
  explicit GameFolderLock(const std::string& folder);
  ~GameFolderLock();
  GameFolderLock(const GameFolderLock&) = delete;
  GameFolderLock& operator=(const GameFolderLock&) = delete;
  // True when another running copy holds the folder. A folder that cannot
  // be locked at all (no locks on its file system) is not in use.
  bool InUse() const { return inUse_; }

 private:
  int fd_ = -1;
  bool inUse_ = false;
};

// The one line a second copy prints before it stops.
std::string FolderInUseReport(const std::string& folder);

// Removes the temporary files that runs killed in the middle of a write left
// in the folder; only while the folder is locked, so no running copy owns them.
void RemoveLeftoverTemporaryFiles(const std::string& folder);
