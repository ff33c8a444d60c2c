// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/data_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "base/program_exit.h"
#include "world/file_names.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;
constexpr uint8_t kEndOfFile = 26;

constexpr size_t kMiB = size_t{1} << 20;

// Far above any real file of its kind (the shipped levels take 160 KiB, a
// saved-game file 31 KiB, the settings a few bytes), and small enough to read
// whole; a file past its limit is refused without being read.
struct DataFileLimit {
  std::string_view name;
  size_t maxBytes;
};
constexpr DataFileLimit kDataFileLimits[] = {
    {kLevelFileName, 16 * kMiB},
    {kSaveFileName, 1 * kMiB},
    {kSettingsFileName, 1 * kMiB},
    {kDescriptionFileName, 4 * kMiB},
};
constexpr size_t kOtherFileMaxBytes = 16 * kMiB;

// Where a killed write may have left its temporary file: "<file>.new-XXXXXX",
// or "<file>.new" as older copies of the game named it.
constexpr std::string_view kTemporarySuffix = ".new";
constexpr size_t kTemporaryUniqueChars = 6;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The error numbers the game reports, from the C library's error codes.
int ErrorNumberFor(int err, int otherwise) {
  switch (err) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return 5;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return 101;
    default:
      return otherwise;
  }
}

std::string_view ErrorText(int errorNumber) {
  switch (errorNumber) {
    case 2:
      return "soubor nenalezen";
    case 3:
      return "cesta nenalezena";
    case 4:
      return "prilis mnoho otevrenych souboru";
    case 5:
      return "pristup odepren";
    case 100:
      return "chyba cteni z disku";
    case 101:
      return "chyba zapisu na disk";
    case 106:
      return "neplatny format cisla";
    case kFileTooLargeError:
      return "soubor je prilis velky";
    default:
      return "chyba souboru";
  }
}

bool IsBlankOrLineEnd(uint8_t c) { return c == ' ' || c == '\t' || c == kCr || c == kLf; }

// Opens the file for reading when it is a regular file (or a link to one),
// without ever waiting on a FIFO or a device: -1 otherwise, with notRegular
// set when something else has the name and errno when the open failed.
int OpenRegular(const std::string& path, struct stat& st, bool& notRegular) {
  notRegular = false;
  if (stat(path.c_str(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    notRegular = true;
    return -1;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  // The name may have changed hands between the look and the open.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    notRegular = true;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

enum class ReadResult { Whole, TooLarge, Failed };

// The whole file into content, unless it holds more than maxBytes.
ReadResult ReadAtMost(int fd, const struct stat& st, size_t maxBytes, std::string& content) {
  if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > maxBytes) return ReadResult::TooLarge;
  content.clear();
  content.reserve(static_cast<size_t>(std::max<off_t>(st.st_size, 0)));
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return ReadResult::Whole;
    if (got < 0) {
      if (errno == EINTR) continue;
      return ReadResult::Failed;
    }
    // A file may grow while it is read, or report no size at all.
    if (content.size() + static_cast<size_t>(got) > maxBytes) return ReadResult::TooLarge;
    content.append(buffer, static_cast<size_t>(got));
  }
}

// The file a chain of symbolic links ends at (the path itself when it is no link).
std::optional<fs::path> FinalTarget(const fs::path& path) {
  constexpr int kMostLinks = 40;
  fs::path p = path;
  std::error_code ec;
  for (int hops = 0; fs::is_symlink(p, ec); ++hops) {
    if (hops == kMostLinks) return std::nullopt;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) return std::nullopt;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p;
}

// The permission bits a new file gets from the process's file mode mask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t put = write(fd, content.data() + done, content.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

bool IsTemporaryName(std::string_view name) {
  for (const DataFileLimit& file : kDataFileLimits) {
    const size_t base = file.name.size() + kTemporarySuffix.size();
    if (name.size() < base ||
        !SameIgnoringCase(name.substr(0, base),
                          std::string(file.name) + std::string(kTemporarySuffix))) {
      continue;
    }
    const std::string_view rest = name.substr(base);
    if (rest.empty()) return true;
    if (rest.size() != 1 + kTemporaryUniqueChars || rest[0] != '-') continue;
    bool unique = true;
    for (char c : rest.substr(1)) unique = unique && std::isalnum(static_cast<unsigned char>(c));
    if (unique) return true;
  }
  return false;
}

}  // namespace

uint8_t TextFile::ReadChar() {
  return AtEnd() ? kEndOfFile : static_cast<uint8_t>(content_[pos_++]);
}

void TextFile::SkipLine() {
  // The first character is taken before the search for CR starts, so a line
  // that holds only its line end takes the next line with it.
  if (AtEnd()) return;
  ++pos_;
  while (!AtEnd()) {
    const uint8_t c = static_cast<uint8_t>(content_[pos_++]);
    if (c == kCr) {
      if (!AtEnd() && static_cast<uint8_t>(content_[pos_]) == kLf) ++pos_;
      return;
    }
  }
}

int32_t TextFile::ReadIntegerLine() {
  while (!AtEnd() && IsBlankOrLineEnd(static_cast<uint8_t>(content_[pos_]))) ++pos_;
  if (AtEnd()) return 0;
  // The number runs to the first blank or control character.
  std::string word;
  while (!AtEnd() && static_cast<uint8_t>(content_[pos_]) > ' ') word += content_[pos_++];
  size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  if (i == word.size()) FailIo(106, name_);
  int64_t value = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') FailIo(106, name_);
    value = value * 10 + (word[i] - '0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) FailIo(106, name_);
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) FailIo(106, name_);
  // The rest of the line is ignored.
  while (!AtEnd()) {
    const uint8_t c = static_cast<uint8_t>(content_[pos_++]);
    if (c == kCr) {
      if (!AtEnd() && static_cast<uint8_t>(content_[pos_]) == kLf) ++pos_;
      break;
    }
  }
  return static_cast<int32_t>(value);
}

std::string TextFile::ReadTextLine(size_t maxLength) {
  std::string text;
  while (!AtEnd()) {
    const uint8_t c = static_cast<uint8_t>(content_[pos_++]);
    if (c == kCr) {
      if (!AtEnd() && static_cast<uint8_t>(content_[pos_]) == kLf) ++pos_;
      break;
    }
    if (text.size() < maxLength) text += static_cast<char>(c);
  }
  return text;
}

std::optional<std::string> DataFolder::Find(std::string_view name) const {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(path_, ec)) {
    if (SameIgnoringCase(entry.path().filename().string(), name)) return entry.path().string();
  }
  return std::nullopt;
}

bool DataFolder::Exists(std::string_view name) const {
  auto p = Find(name);
  if (!p) return false;
  struct stat st;
  bool notRegular = false;
  const int fd = OpenRegular(*p, st, notRegular);
  if (fd < 0) return false;
  close(fd);
  return true;
}

TextFile DataFolder::Read(std::string_view name) {
  const std::string shown = (fs::path(path_) / std::string(name)).string();
  if (faults.failReadAt > 0 && ++faults.reads == faults.failReadAt) {
    FailIo(faults.errorNumber, shown);
  }
  std::error_code ec;
  if (!fs::is_directory(path_, ec)) FailIo(3, shown);
  auto p = Find(name);
  if (!p) FailIo(2, shown);
  struct stat st;
  bool notRegular = false;
  const int fd = OpenRegular(*p, st, notRegular);
  // Anything but a regular file is refused as a folder of that name is.
  if (notRegular) FailIo(5, *p);
  if (fd < 0) FailIo(ErrorNumberFor(errno, 5), *p);
  std::string content;
  const ReadResult result = ReadAtMost(fd, st, MaxDataFileBytes(name), content);
  close(fd);
  if (result == ReadResult::TooLarge) FailIo(kFileTooLargeError, *p);
  if (result == ReadResult::Failed) FailIo(100, *p);
  return TextFile(*p, std::move(content));
}

void DataFolder::WriteWhole(std::string_view name, std::string_view content) {
  auto existing = Find(name);
  const std::string target = existing ? *existing : (fs::path(path_) / std::string(name)).string();
  std::error_code ec;
  if (!fs::is_directory(path_, ec)) FailIo(3, target);
  // A link is followed: the file it points to is the one replaced, so saves
  // kept elsewhere stay where the player keeps them.
  const std::optional<fs::path> file = FinalTarget(target);
  if (!file) FailIo(5, target);
  struct stat st;
  mode_t mode = 0;
  if (stat(file->c_str(), &st) == 0) {
    // A folder, FIFO or device of that name is never replaced.
    if (!S_ISREG(st.st_mode)) FailIo(5, target);
    mode = st.st_mode & 0777;
  } else {
    mode = NewFileMode();
  }
  if (faults.failWriteAt > 0 && ++faults.writes == faults.failWriteAt) {
    FailIo(faults.failCreateErrno != 0 ? ErrorNumberFor(faults.failCreateErrno, 5)
                                       : faults.errorNumber,
           target);
  }
  // Written beside the file under a name no other write uses, created anew,
  // then renamed over it: a failed write never leaves a half-written file in
  // place of the old one, and two writes never meet in one temporary file.
  std::string temp = file->string() + std::string(kTemporarySuffix) + "-" +
                     std::string(kTemporaryUniqueChars, 'X');
  const int fd = mkstemp(temp.data());
  if (fd < 0) FailIo(ErrorNumberFor(errno, 5), target);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  // mkstemp makes the file private; it gets the old file's bits (or a new
  // file's) before anything is in it.
  fchmod(fd, mode);
  if (faults.stopWriteAt > 0 && ++faults.stopCount == faults.stopWriteAt) {
    WriteAll(fd, content.substr(0, std::min(faults.stopAfterBytes, content.size())));
    close(fd);
    if (faults.onStop) faults.onStop();
    _exit(kStoppedWriteExitCode);
  }
  int err = WriteAll(fd, content) ? 0 : errno;
  // On disk before the rename, so a power cut cannot leave an empty file.
  if (err == 0 && fsync(fd) != 0) err = errno;
  if (close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    unlink(temp.c_str());
    FailIo(ErrorNumberFor(err, 101), target);
  }
  if (rename(temp.c_str(), file->c_str()) != 0) {
    const int renameErr = errno;
    unlink(temp.c_str());
    FailIo(ErrorNumberFor(renameErr, 101), target);
  }
  // The folder's entry too, so the new name survives a power cut.
  SyncFolder(file->parent_path());
  if (afterWrite && !afterWrite()) FailIo(ErrorNumberFor(ENOSPC, 101), target);
}

size_t MaxDataFileBytes(std::string_view name) {
  for (const DataFileLimit& file : kDataFileLimits) {
    if (SameIgnoringCase(file.name, name)) return file.maxBytes;
  }
  return kOtherFileMaxBytes;
}

void FailIo(int errorNumber, std::string_view fileName) {
  throw ProgramExit{errorNumber, "Chyba vstupu/vystupu " + std::to_string(errorNumber) + " (" +
                                     std::string(ErrorText(errorNumber)) +
                                     "): " + std::string(fileName)};
}

GameFolderLock::GameFolderLock(const std::string& folder) {
  fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    inUse_ = errno == EWOULDBLOCK;
    break;
  }
}

GameFolderLock::~GameFolderLock() {
  if (fd_ >= 0) close(fd_);
}

std::string FolderInUseReport(const std::string& folder) {
  std::error_code ec;
  std::string shown = fs::absolute(folder, ec).lexically_normal().string();
  if (ec) shown = folder;
  if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  return "Hra uz v teto slozce bezi: " + shown;
}

void RemoveLeftoverTemporaryFiles(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!IsTemporaryName(entry.path().filename().string())) continue;
    // A folder or FIFO of such a name is no file of ours; a link is removed,
    // never followed.
    const fs::file_status status = entry.symlink_status(ec);
    if (fs::is_regular_file(status) || fs::is_symlink(status)) fs::remove(entry.path(), ec);
  }
}
