// SPDX-License-Identifier: GPL-2.0-or-later
// The game folder and its data files, read and written the one way every data
// file of the game is: integer lines, text lines, line skipping, the end-of-file
// character 26; a file with no CR at all has LF alone as its line end. Every
// read or write error ends the program with an input/output error report and
// its number. Only regular files are read, each up to a size far above any
// real file of its kind. Files are replaced in one step, through a temporary
// file of their own beside them. All of it goes through a FileSystem.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/program_exit.h"
#include "world/file_system.h"

// The error number of a data file larger than any real file of its kind.
inline constexpr int kFileTooLargeError = 107;

// A file read whole into memory, with a read position.
class TextFile {
 public:
  TextFile(std::string name, std::string content);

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

// A data file that could not be written. The program ends as on any other
// input/output error, unless the writer catches it: a save that fails lets
// play go on.
struct FileWriteFailed : ProgramExit {};

// 0 when the file at path can be read as a level set (a regular file, or a
// link to one, that opens for reading), else the input/output error number.
int ReadableLevelSet(const std::string& path, FileSystem& files = MachineFileSystem());

class DataFolder {
 public:
  explicit DataFolder(std::string path, FileSystem& files = MachineFileSystem())
      : path_(std::move(path)), files_(&files) {}

  const std::string& Path() const { return path_; }
  FileSystem& Files() const { return *files_; }
  // Every later file access goes through files (a test's faulty one).
  void UseFileSystem(FileSystem& files) { files_ = &files; }

  // The path of the file matching name without regard to case, if any. In a
  // folder that cannot be listed, the name as given, in lower or upper case.
  std::optional<std::string> Find(std::string_view name) const;
  // True when the file is a regular file (or a link to one) that can be
  // opened for reading; a folder, FIFO, device or socket is no file. Never blocks.
  bool Exists(std::string_view name) const;
  // Reads the whole file; a missing, unreadable, non-regular or too large
  // file ends the program.
  TextFile Read(std::string_view name);
  // The file's bytes as they are, with the same errors; path is set to the
  // file's path as found.
  std::string ReadBytes(std::string_view name, std::string& path);
  // Replaces the file with content in one step (written beside it under a
  // name of its own, then renamed over it); a failure throws FileWriteFailed
  // and leaves the old file. A file that is a symbolic link is replaced where
  // the link points, and the new file keeps the old one's permission bits.
  // What the game cannot read, or cannot see in a folder it cannot list, is
  // never replaced.
  void WriteWhole(std::string_view name, std::string_view content);
  // The file a name of the folder ends at after its links, if the chain ends.
  std::optional<std::string> FinalTarget(const std::string& path) const;

  // Takes the file at path wherever the folder's file of that name (any case)
  // is asked for: a level set of the player's own played in place of the
  // folder's levels. Nothing is copied; the file is read where it is.
  void PlaceFile(std::string_view name, std::string path);

  // Runs after every file replaced, so the device can make it last; false
  // when it could not, which fails the write as a full disk would.
  std::function<bool()> afterWrite;

 private:
  std::string path_;
  FileSystem* files_;
  std::vector<std::pair<std::string, std::string>> placed_;  // name, path
};

// The most bytes the data file of that name may hold (any case).
size_t MaxDataFileBytes(std::string_view name);

// The game's error number for the C library's reason, otherwise when it has
// none of its own, and the words the report gives it.
int IoErrorNumber(int err, int otherwise);
std::string_view IoErrorText(int errorNumber);
// The game's error number for a failed read, or for a failed write, from the
// C library's reason.
int ReadErrorNumber(int err);
int WriteErrorNumber(int err);

// The report of an input/output error naming the file.
std::string IoReport(int errorNumber, std::string_view fileName);
// Ends the program with an input/output error report naming the file.
[[noreturn]] void FailIo(int errorNumber, std::string_view fileName);
