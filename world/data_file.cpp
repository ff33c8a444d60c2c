#include "world/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/program_exit.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;
constexpr uint8_t kEndOfFile = 26;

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
    default:
      return "chyba souboru";
  }
}

bool IsBlankOrLineEnd(uint8_t c) { return c == ' ' || c == '\t' || c == kCr || c == kLf; }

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
    const std::string candidate = entry.path().filename().string();
    if (candidate.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(candidate[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    }
    if (same) return entry.path().string();
  }
  return std::nullopt;
}

bool DataFolder::Exists(std::string_view name) const {
  auto p = Find(name);
  if (!p) return false;
  std::error_code ec;
  if (fs::is_directory(*p, ec)) return false;
  std::FILE* f = std::fopen(p->c_str(), "rb");
  if (f == nullptr) return false;
  std::fclose(f);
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
  if (fs::is_directory(*p, ec)) FailIo(5, *p);
  std::FILE* f = std::fopen(p->c_str(), "rb");
  if (f == nullptr) FailIo(ErrorNumberFor(errno, 5), *p);
  std::string content;
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, got);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) FailIo(100, *p);
  return TextFile(*p, std::move(content));
}

void DataFolder::WriteWhole(std::string_view name, std::string_view content) {
  auto existing = Find(name);
  const std::string target = existing ? *existing : (fs::path(path_) / std::string(name)).string();
  if (faults.failWriteAt > 0 && ++faults.writes == faults.failWriteAt) {
    FailIo(faults.errorNumber, target);
  }
  std::error_code ec;
  if (!fs::is_directory(path_, ec)) FailIo(3, target);
  // Written beside the file and renamed over it, so a failed write never
  // leaves a half-written file in place of the old one.
  const std::string temp = target + ".new";
  // A leftover from a killed run (even a link) is removed, never written through.
  if (fs::is_symlink(temp, ec) || fs::is_regular_file(temp, ec)) fs::remove(temp, ec);
  std::FILE* f = std::fopen(temp.c_str(), "wbx");
  if (f == nullptr) FailIo(ErrorNumberFor(errno, 5), target);
  if (faults.stopWriteAt > 0 && ++faults.stopCount == faults.stopWriteAt) {
    std::fwrite(content.data(), 1, std::min(faults.stopAfterBytes, content.size()), f);
    std::fclose(f);
    if (faults.onStop) faults.onStop();
    _exit(kStoppedWriteExitCode);
  }
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  int err = written ? 0 : errno;
  if (std::fflush(f) != 0 && err == 0) err = errno;
  // On disk before the rename, so a power cut cannot leave an empty file.
  if (err == 0 && fsync(fileno(f)) != 0) err = errno;
  if (std::fclose(f) != 0 && err == 0) err = errno;
  if (!written || err != 0) {
    fs::remove(temp, ec);
    FailIo(ErrorNumberFor(err, 101), target);
  }
  fs::rename(temp, target, ec);
  if (ec) {
    const int renameErr = ec.value();
    fs::remove(temp, ec);
    FailIo(ErrorNumberFor(renameErr, 101), target);
  }
  // The folder's entry too, so the new name survives a power cut.
  const int folder = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  if (afterWrite) afterWrite();
}

void FailIo(int errorNumber, std::string_view fileName) {
  throw ProgramExit{errorNumber, "Chyba vstupu/vystupu " + std::to_string(errorNumber) + " (" +
                                     std::string(ErrorText(errorNumber)) +
                                     "): " + std::string(fileName)};
}
