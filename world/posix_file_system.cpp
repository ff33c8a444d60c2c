// SPDX-License-Identifier: GPL-2.0-or-later
// The file system interface on POSIX calls.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "world/file_names.h"
#include "world/file_system.h"

namespace {

constexpr std::string_view kTemporaryMark = ".vant02-";
constexpr size_t kTemporaryUniqueChars = 6;
// Beside the game's files, kept for good: removing a lock file races with
// the next copy taking it.
constexpr const char* kLockFileName = "/.vant02.lock";

std::string_view BaseName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int FlockRetrying(int fd, int how) {
  while (flock(fd, how) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

class PosixOpenFile : public OpenFile {
 public:
  PosixOpenFile(int fd, off_t size) : fd_(fd), size_(size) {}
  ~PosixOpenFile() override { close(fd_); }
  PosixOpenFile(const PosixOpenFile&) = delete;
  PosixOpenFile& operator=(const PosixOpenFile&) = delete;

  int ReadAll(size_t maxBytes, std::string& content) override {
    content.clear();
    if (size_ > 0 && static_cast<uint64_t>(size_) > maxBytes) return EFBIG;
    content.reserve(static_cast<size_t>(std::max<off_t>(size_, 0)));
    char buffer[65536];
    for (;;) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got == 0) return 0;
      if (got < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // A file may grow while it is read, or report no size at all.
      if (content.size() + static_cast<size_t>(got) > maxBytes) return EFBIG;
      content.append(buffer, static_cast<size_t>(got));
    }
  }

 private:
  int fd_;
  off_t size_;
};

class PosixNewFile : public NewFile {
 public:
  PosixNewFile(int fd, std::string temporary, std::string path)
      : fd_(fd), temporary_(std::move(temporary)), path_(std::move(path)) {}
  ~PosixNewFile() override {
    if (fd_ >= 0) close(fd_);
    if (!committed_) unlink(temporary_.c_str());
  }
  PosixNewFile(const PosixNewFile&) = delete;
  PosixNewFile& operator=(const PosixNewFile&) = delete;

  int Write(std::string_view bytes) override { return WriteAll(fd_, bytes) ? 0 : errno; }

  int Commit() override {
    // On disk before the rename, so a power cut cannot leave an empty file.
    int err = fsync(fd_) == 0 ? 0 : errno;
    if (close(fd_) != 0 && err == 0) err = errno;
    fd_ = -1;
    if (err != 0) return err;
    if (rename(temporary_.c_str(), path_.c_str()) != 0) return errno;
    committed_ = true;
    // The folder's entry too, so the new name survives a power cut.
    SyncFolder(FolderOf(path_));
    return 0;
  }

 private:
  int fd_;
  std::string temporary_;
  std::string path_;
  bool committed_ = false;
};

class PosixLock : public HeldLock {
 public:
  explicit PosixLock(std::vector<int> fds) : fds_(std::move(fds)) {}
  ~PosixLock() override {
    for (int fd : fds_) close(fd);
  }
  PosixLock(const PosixLock&) = delete;
  PosixLock& operator=(const PosixLock&) = delete;

 private:
  std::vector<int> fds_;
};

class PosixFileSystem : public FileSystem {
 public:
  int Open(const std::string& path, std::unique_ptr<OpenFile>& file) override {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return ENXIO;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    // The name may have changed hands between the look and the open.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return ENXIO;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file = std::make_unique<PosixOpenFile>(fd, st.st_size);
    return 0;
  }

  int List(const std::string& folder, std::vector<std::string>& names) override {
    names.clear();
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return errno;
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    const int err = errno;
    closedir(dir);
    return err;
  }

  int Look(const std::string& path, bool followLink, FileEntry& entry) override {
    entry = FileEntry{};
    struct stat st {};
    if ((followLink ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) return errno;
    entry.kind = S_ISREG(st.st_mode)   ? EntryKind::File
                 : S_ISDIR(st.st_mode) ? EntryKind::Folder
                 : S_ISLNK(st.st_mode) ? EntryKind::Link
                                       : EntryKind::Other;
    entry.permissions = static_cast<uint32_t>(st.st_mode & 0777);
    entry.size = static_cast<uint64_t>(std::max<off_t>(st.st_size, 0));
    return 0;
  }

  int ReadLink(const std::string& path, std::string& target) override {
    std::string buffer(4096, '\0');
    const ssize_t got = readlink(path.c_str(), buffer.data(), buffer.size());
    if (got < 0) return errno;
    if (static_cast<size_t>(got) == buffer.size()) return ENAMETOOLONG;
    target.assign(buffer.data(), static_cast<size_t>(got));
    return 0;
  }

  int Replace(const std::string& path, std::optional<uint32_t> permissions,
              std::unique_ptr<NewFile>& file) override {
    if (!permissions) {
      const mode_t mask = umask(0);
      umask(mask);
      permissions = 0666 & ~static_cast<uint32_t>(mask);
    }
    const std::string folder = FolderOf(path);
    // A clean-up at the start of another copy may take the temporary file
    // between its creation and its lock: then it is made again.
    for (int tries = 0; tries < 10; ++tries) {
      std::string temporary = folder;
      temporary += '/';
      temporary += TemporaryPattern(BaseName(path));
      const int fd = mkstemp(temporary.data());
      if (fd < 0) return errno;
      fcntl(fd, F_SETFD, FD_CLOEXEC);
      struct stat mine {
      }, named{};
      if (const int err = FlockRetrying(fd, LOCK_EX); err != 0) {
        close(fd);
        unlink(temporary.c_str());
        return err;
      }
      if (fstat(fd, &mine) != 0 || lstat(temporary.c_str(), &named) != 0 ||
          !SameFile(mine, named)) {
        close(fd);
        continue;
      }
      // mkstemp makes the file private; it gets its lasting bits before
      // anything is in it.
      fchmod(fd, static_cast<mode_t>(*permissions));
      file = std::make_unique<PosixNewFile>(fd, std::move(temporary), path);
      return 0;
    }
    return EAGAIN;
  }

  int RemoveLeftover(const std::string& path) override {
    const std::string_view name = BaseName(path);
    if (name.size() <= 1 + kTemporaryMark.size() + kTemporaryUniqueChars ||
        !IsTemporaryNameOf(name, name.substr(1, name.size() - 1 - kTemporaryMark.size() -
                                                    kTemporaryUniqueChars))) {
      return EINVAL;
    }
    // A link of that name is no file of the game's, and is never followed.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat opened {
    }, named{};
    int err = 0;
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      err = ENXIO;
    } else if (FlockRetrying(fd, LOCK_EX | LOCK_NB) != 0) {
      err = EBUSY;  // a running write holds it
    } else if (lstat(path.c_str(), &named) != 0 || !SameFile(opened, named)) {
      err = ESTALE;
    } else if (unlink(path.c_str()) != 0) {
      err = errno;
    }
    close(fd);
    return err;
  }

  int Lock(const std::string& folder, std::unique_ptr<HeldLock>& lock) override {
    // A lock file works in a folder that cannot be listed; the folder itself
    // in one that cannot be written. Every copy takes each it can, so any two
    // meet on one of them.
    std::vector<int> fds;
    const std::string lockFile = folder + kLockFileName;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fileFd = open(lockFile.c_str(), O_RDWR | O_CREAT | flags, 0666);
    int err = fileFd < 0 ? errno : 0;
    // One that cannot be written may still be there to be read.
    if (fileFd < 0 && (err == EACCES || err == EROFS || err == EPERM)) {
      fileFd = open(lockFile.c_str(), O_RDONLY | flags);
    }
    struct stat st {};
    if (fileFd >= 0 && (fstat(fileFd, &st) != 0 || !S_ISREG(st.st_mode))) {
      close(fileFd);
      fileFd = -1;
      err = ENXIO;
    }
    if (fileFd >= 0) fds.push_back(fileFd);
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) fds.push_back(folderFd);
    std::vector<int> held;
    for (int fd : fds) {
      const int failed = FlockRetrying(fd, LOCK_EX | LOCK_NB);
      if (failed == 0) {
        held.push_back(fd);
        continue;
      }
      close(fd);
      if (err != EWOULDBLOCK) err = failed;
    }
    if (err == EWOULDBLOCK || held.empty()) {
      for (int fd : held) close(fd);
      return err;
    }
    lock = std::make_unique<PosixLock>(std::move(held));
    return 0;
  }
};

}  // namespace

FileSystem& MachineFileSystem() {
  // Holds no state: every call goes straight to the machine.
  static PosixFileSystem machine;
  return machine;
}

std::string TemporaryPattern(std::string_view fileName) {
  std::string pattern;
  pattern.reserve(1 + fileName.size() + kTemporaryMark.size() + kTemporaryUniqueChars);
  pattern.push_back('.');
  pattern.append(fileName);
  pattern.append(kTemporaryMark);
  pattern.append(kTemporaryUniqueChars, 'X');
  return pattern;
}

bool IsTemporaryNameOf(std::string_view name, std::string_view fileName) {
  const size_t head = 1 + fileName.size() + kTemporaryMark.size();
  if (fileName.empty() || name.size() != head + kTemporaryUniqueChars || name[0] != '.' ||
      !SameIgnoringCase(name.substr(1, fileName.size()), fileName) ||
      name.substr(1 + fileName.size(), kTemporaryMark.size()) != kTemporaryMark) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(head), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}
