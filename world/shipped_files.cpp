// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/shipped_files.h"

#include <cctype>
#include <cstdint>
#include <memory>

#include "world/catalogue.h"
#include "world/data_file.h"
#include "world/file_names.h"
#include "world/terminal_safe.h"
#include "world/translate.h"

namespace {

// The one line for a file kept as the player's own.
constexpr std::string_view kKeptText = TrNoop("Ponechavam vlastni soubor hrace: ");

struct ShippedVersion {
  std::string_view file;
  uint64_t bytes;
  uint64_t hash;
};
constexpr ShippedVersion kShippedVersions[] = {
#include "world/shipped_versions.inc"
};

// The levels and the description in every language the game speaks.
std::vector<std::string> RefreshedFiles() {
  std::vector<std::string> names{std::string(kLevelFileName), std::string(kDescriptionFileName)};
  for (const std::string& code : LanguageCodes()) {
    const Catalogue* catalogue = CatalogueOf(code);
    if (catalogue == nullptr) continue;
    if (const std::string* name = catalogue->Find("file name", kDescriptionFileName)) {
      names.push_back(*name);
    }
  }
  return names;
}

uint64_t Fnv1a64(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (char c : bytes) {
    hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001b3u;
  }
  return hash;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The folder's copy as the game may read it: nothing for a link, a thing
// other than a file, or a file that cannot be read whole.
bool ReadCopy(DataFolder& folder, const std::string& path, std::string_view name,
              std::string& content) {
  FileSystem& files = folder.Files();
  FileEntry entry;
  if (files.Look(path, false, entry) != 0 || entry.kind != EntryKind::File) return false;
  std::unique_ptr<OpenFile> file;
  return files.Open(path, file) == 0 && file->ReadAll(MaxDataFileBytes(name), content) == 0;
}

}  // namespace

bool IsShippedVersion(std::string_view fileName, std::string_view content) {
  const uint64_t hash = Fnv1a64(content);
  for (const ShippedVersion& version : kShippedVersions) {
    if (SameIgnoringCase(version.file, fileName) && version.bytes == content.size() &&
        version.hash == hash) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> RefreshShippedFiles(DataFolder& folder, const std::string& shippedFolder) {
  DataFolder shipped(shippedFolder, folder.Files());
  std::vector<std::string> kept;
  for (const std::string& name : RefreshedFiles()) {
    // A missing folder is an error; a missing file in it is not.
    std::string shippedPath;
    if (!shipped.Find(name)) {
      FileEntry entry;
      if (folder.Files().Look(shippedFolder, true, entry) != 0 || entry.kind != EntryKind::Folder) {
        FailIo(3, shippedFolder + "/" + std::string(name));
      }
      continue;
    }
    const std::string content = shipped.ReadBytes(name, shippedPath);
    const std::optional<std::string> copy = folder.Find(name);
    if (!copy) {
      folder.WriteWhole(NameOf(shippedPath), content);
      continue;
    }
    std::string old;
    if (!ReadCopy(folder, *copy, name, old) || (old != content && !IsShippedVersion(name, old))) {
      kept.push_back(Tr(kKeptText) + TerminalSafe(*copy));
      continue;
    }
    if (old != content) folder.WriteWhole(NameOf(*copy), content);
  }
  return kept;
}
