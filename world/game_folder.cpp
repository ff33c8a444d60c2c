// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/game_folder.h"

#include <filesystem>

#include "world/data_file.h"
#include "world/file_names.h"
#include "world/path_parts.h"
#include "world/shipped_files.h"
#include "world/terminal_safe.h"
#include "world/translate.h"

namespace fs = std::filesystem;

namespace {

// Claims the game folder for one running copy, then tidies and refreshes it. StartInFolder drives
// the order: the lock comes first, and its error becomes a refusal with an exit code and a line of
// text, before any clean-up or refresh. Once the lock is held, leftovers go and then the shipped
// files are refreshed, a failure there coming back as the refusal too.
constexpr std::string_view kFolderInUseText = TrNoop("Hra uz v teto slozce bezi: ");
constexpr std::string_view kFolderLockText = TrNoop("Slozku hry nelze zamknout");

// The files the game writes: the two of play, and the two the refresh puts in.
constexpr std::string_view kWrittenFiles[] = {kSaveFileName, kSettingsFileName, kLevelFileName,
                                              kDescriptionFileName};

// The temporary files of one file's name, in one folder.
void RemoveLeftoversIn(FileSystem& files, const std::string& folder, std::string_view fileName) {
  std::vector<std::string> names;
  // Clean-up is best effort: a folder that cannot be listed is passed over.
  if (files.List(folder, names) != 0) return;
  for (const std::string& name : names) {
    if (IsTemporaryNameOf(name, fileName)) files.RemoveLeftover(folder + "/" + name);
  }
}

std::string ShownFolder(const std::string& folder) {
  std::error_code ec;
  std::string shown = fs::absolute(folder, ec).lexically_normal().string();
  if (ec) shown = folder;
  // A folder given as "/games/." has the normal form "/games/", so the last slash goes; the root
  // "/" keeps its own.
  if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
  return TerminalSafe(shown);
}

}  // namespace

GameFolderLock::GameFolderLock(const std::string& folder, FileSystem& files) {
  error_ = files.Lock(folder, lock_);
}

ProgramExit FolderRefusal(const GameFolderLock& lock, const std::string& folder) {
  if (lock.Error() == 0) return ProgramExit{};
  if (lock.InUse()) {
    return ProgramExit{kFolderInUseExitCode, Tr(kFolderInUseText) + ShownFolder(folder)};
  }
  return ProgramExit{kFolderLockExitCode, Tr(kFolderLockText) + " (" +
                                              Tr(IoErrorText(IoErrorNumber(lock.Error(), 0))) +
                                              "): " + ShownFolder(folder)};
}

void RemoveLeftoverTemporaryFiles(const DataFolder& folder) {
  FileSystem& files = folder.Files();
  for (std::string_view name : kWrittenFiles) {
    RemoveLeftoversIn(files, folder.Path(), name);
    // Beside the file a link of the folder ends at, where its writes go.
    const std::optional<std::string> named = folder.Find(name);
    if (!named) continue;
    const std::optional<std::string> target = folder.FinalTarget(*named);
    // For a link to /disk/a.sav, temporaries named after a.sav are sought in /disk; a file that is
    // no link was covered above.
    if (target && *target != *named) {
      RemoveLeftoversIn(files, FolderOfPath(*target), NameOfPath(*target));
    }
  }
}

void RemoveLeftoverTemporaryFilesOf(FileSystem& files, const std::string& path) {
  RemoveLeftoversIn(files, FolderOfPath(path), NameOfPath(path));
}

FolderStart StartInFolder(DataFolder& folder, const std::string& shippedFolder) {
  FolderStart start;
  // The caller must keep start.lock for as long as it uses the folder: destroying it lets the
  // folder go.
  start.lock = std::make_unique<GameFolderLock>(folder.Path(), folder.Files());
  start.refusal = FolderRefusal(*start.lock, folder.Path());
  if (start.refusal.code != 0) return start;
  RemoveLeftoverTemporaryFiles(folder);
  if (!shippedFolder.empty()) {
    try {
      start.lines = RefreshShippedFiles(folder, shippedFolder);
    } catch (const ProgramExit& exit) {
      // The lines stay empty here, and the lock is still held when the refusal is returned.
      start.refusal = exit;
    }
  }
  return start;
}
