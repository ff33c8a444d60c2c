// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/data_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <limits>

#include "world/file_names.h"
#include "world/path_parts.h"
#include "world/terminal_safe.h"
#include "world/translate.h"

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

std::string InCase(std::string_view name, int (*change)(int)) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return out;
}

bool IsBlankOrLineEnd(uint8_t c) { return c == ' ' || c == '\t' || c == kCr || c == kLf; }

// A file written with LF alone reads as if each line ended in CR LF, so
// every reader, the ones that count characters included, sees its lines.
std::string WithDosLineEnds(std::string content) {
  if (content.find(static_cast<char>(kCr)) != std::string::npos ||
      content.find(static_cast<char>(kLf)) == std::string::npos) {
    return content;
  }
  std::string out;
  out.reserve(content.size() + static_cast<size_t>(std::count(content.begin(), content.end(),
                                                              static_cast<char>(kLf))));
  for (char c : content) {
    if (static_cast<uint8_t>(c) == kLf) out += static_cast<char>(kCr);
    out += c;
  }
  return out;
}

[[noreturn]] void FailWrite(int errorNumber, std::string_view fileName) {
  throw FileWriteFailed{{errorNumber, IoReport(errorNumber, fileName)}};
}

}  // namespace

TextFile::TextFile(std::string name, std::string content)
    : name_(std::move(name)), content_(WithDosLineEnds(std::move(content))) {}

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

void DataFolder::PlaceFile(std::string_view name, std::string path) {
  placed_.emplace_back(std::string(name), std::move(path));
}

std::optional<std::string> DataFolder::Find(std::string_view name) const {
  for (const auto& [placedName, path] : placed_) {
    if (SameIgnoringCase(placedName, name)) return path;
  }
  std::vector<std::string> names;
  if (files_->List(path_, names) == 0) {
    for (const std::string& entry : names) {
      if (SameIgnoringCase(entry, name)) return path_ + "/" + entry;
    }
    return std::nullopt;
  }
  // What cannot be listed may still be reached by its name.
  for (const std::string& spelling :
       {std::string(name), InCase(name, std::tolower), InCase(name, std::toupper)}) {
    FileEntry entry;
    const std::string path = path_ + "/" + spelling;
    if (files_->Look(path, false, entry) == 0) return path;
  }
  return std::nullopt;
}

bool DataFolder::Exists(std::string_view name) const {
  auto p = Find(name);
  if (!p) return false;
  std::unique_ptr<OpenFile> file;
  return files_->Open(*p, file) == 0;
}

TextFile DataFolder::Read(std::string_view name) {
  std::string path;
  std::string content = ReadBytes(name, path);
  return TextFile(std::move(path), std::move(content));
}

std::string DataFolder::ReadBytes(std::string_view name, std::string& path) {
  const std::string shown = path_ + "/" + std::string(name);
  FileEntry folder;
  if (files_->Look(path_, true, folder) != 0 || folder.kind != EntryKind::Folder) {
    FailIo(3, shown);
  }
  auto p = Find(name);
  if (!p) FailIo(2, shown);
  std::unique_ptr<OpenFile> file;
  if (const int err = files_->Open(*p, file); err != 0) FailIo(ReadErrorNumber(err), *p);
  std::string content;
  if (const int err = file->ReadAll(MaxDataFileBytes(name), content); err != 0) {
    FailIo(err == EFBIG ? kFileTooLargeError : ReadErrorNumber(err), *p);
  }
  path = *p;
  return content;
}

std::optional<std::string> DataFolder::FinalTarget(const std::string& path) const {
  constexpr int kMostLinks = 40;
  std::string p = path;
  for (int hops = 0;; ++hops) {
    FileEntry entry;
    if (files_->Look(p, false, entry) != 0 || entry.kind != EntryKind::Link) return p;
    std::string next;
    if (hops == kMostLinks || files_->ReadLink(p, next) != 0 || next.empty()) return std::nullopt;
    p = next.front() == '/' ? next : FolderOfPath(p) + "/" + next;
  }
}

void DataFolder::WriteWhole(std::string_view name, std::string_view content) {
  const std::string named = path_ + "/" + std::string(name);
  FileEntry folder;
  if (files_->Look(path_, true, folder) != 0 || folder.kind != EntryKind::Folder) {
    FailWrite(3, named);
  }
  // What cannot be seen is not replaced: a file of another spelling may
  // stand in a folder that cannot be listed.
  std::vector<std::string> names;
  if (const int err = files_->List(path_, names); err != 0) {
    FailWrite(IoErrorNumber(err, 5), named);
  }
  auto existing = Find(name);
  const std::string target = existing ? *existing : named;
  // A link is followed: the file it points to is the one replaced, so saves
  // kept elsewhere stay where the player keeps them.
  const std::optional<std::string> file = FinalTarget(target);
  if (!file) FailWrite(5, target);
  FileEntry entry;
  std::optional<uint32_t> permissions;  // a new file's when there is no old one
  if (const int err = files_->Look(*file, false, entry); err == 0) {
    // A folder, FIFO or device of that name is never replaced; nor is a file
    // the game cannot read, which may hold what the player keeps.
    if (entry.kind != EntryKind::File) FailWrite(5, target);
    std::unique_ptr<OpenFile> old;
    if (const int openErr = files_->Open(*file, old); openErr != 0) {
      FailWrite(IoErrorNumber(openErr, 5), target);
    }
    permissions = entry.permissions;
  } else if (err != ENOENT) {
    FailWrite(IoErrorNumber(err, 5), target);
  }
  // Written beside the file under a name no other write uses, created anew,
  // then renamed over it: a failed write never leaves a half-written file in
  // place of the old one, and two writes never meet in one temporary file.
  std::unique_ptr<NewFile> replacement;
  if (const int err = files_->Replace(*file, permissions, replacement); err != 0) {
    FailWrite(WriteErrorNumber(err), target);
  }
  if (const int err = replacement->Write(content); err != 0) {
    FailWrite(WriteErrorNumber(err), target);
  }
  if (const int err = replacement->Commit(); err != 0) FailWrite(WriteErrorNumber(err), target);
  // A device that cannot make the change last fails the write as a full disk would.
  if (afterWrite && !afterWrite()) FailWrite(WriteErrorNumber(ENOSPC), target);
}

int IoErrorNumber(int err, int otherwise) {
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
    case ENXIO:
    case ELOOP:
    case ETXTBSY:
      return 5;
    case ENOSPC:
    case EDQUOT:
      return 101;
    default:
      return otherwise;
  }
}

std::string_view IoErrorText(int errorNumber) {
  switch (errorNumber) {
    case 2:
      return TrNoop("soubor nenalezen");
    case 3:
      return TrNoop("cesta nenalezena");
    case 4:
      return TrNoop("prilis mnoho otevrenych souboru");
    case 5:
      return TrNoop("pristup odepren");
    case 100:
      return TrNoop("chyba cteni z disku");
    case 101:
      return TrNoop("chyba zapisu na disk");
    case 106:
      return TrNoop("neplatny format cisla");
    case kFileTooLargeError:
      return TrNoop("soubor je prilis velky");
    default:
      return TrNoop("chyba souboru");
  }
}

size_t MaxDataFileBytes(std::string_view name) {
  for (const DataFileLimit& file : kDataFileLimits) {
    if (SameIgnoringCase(file.name, name)) return file.maxBytes;
  }
  return kOtherFileMaxBytes;
}

int ReadErrorNumber(int err) { return IoErrorNumber(err, 100); }

int WriteErrorNumber(int err) { return err == EFBIG ? 101 : IoErrorNumber(err, 101); }

std::string IoReport(int errorNumber, std::string_view fileName) {
  return Tr("Chyba vstupu/vystupu ") + std::to_string(errorNumber) + " (" +
         Tr(IoErrorText(errorNumber)) + "): " + TerminalSafe(fileName);
}

void FailIo(int errorNumber, std::string_view fileName) {
  throw ProgramExit{errorNumber, IoReport(errorNumber, fileName)};
}

int ReadableLevelSet(const std::string& path, FileSystem& files) {
  FileEntry entry;
  if (const int err = files.Look(path, true, entry); err != 0) return ReadErrorNumber(err);
  if (entry.kind != EntryKind::File) return 5;
  std::unique_ptr<OpenFile> file;
  if (const int err = files.Open(path, file); err != 0) return ReadErrorNumber(err);
  return 0;
}
