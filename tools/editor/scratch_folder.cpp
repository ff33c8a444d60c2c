// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/editor/scratch_folder.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

// Makes a uniquely named folder under TMPDIR, or under /tmp when that is unset or empty, and
// removes it when the object goes. path_ stays empty if mkdtemp fails, which Write and the
// destructor test before they touch the disk.
EditorScratch::EditorScratch(std::string_view prefix) {
  const char* tmp = getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp ? tmp : "/tmp") + "/" + std::string(prefix) + "-XXXXXX";
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

EditorScratch::~EditorScratch() {
  if (path_.empty()) return;
  // The folder holds only files the game and the editor wrote there.
  if (DIR* dir = opendir(path_.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
      // unlink does not remove folders, so a subfolder would stay and make the rmdir below fail.
      unlink((path_ + "/" + entry->d_name).c_str());
    }
    closedir(dir);
  }
  rmdir(path_.c_str());
}

bool EditorScratch::Write(std::string_view name, std::string_view content) const {
  if (path_.empty()) return false;
  std::FILE* file = std::fopen((path_ + "/" + std::string(name)).c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  // Closing comes first, so a short write still closes the file and a failed flush counts too.
  return std::fclose(file) == 0 && written;
}
