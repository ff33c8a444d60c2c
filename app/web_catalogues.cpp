// SPDX-License-Identifier: GPL-2.0-or-later
// The page's catalogues: not built into its program, but the files the page
// fetched for its language (/lang/xx.po; a Czech page fetches none), read
// once at the first text.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <deque>
#include <string>
#include <vector>

#include "world/builtin_catalogues.h"

namespace {

constexpr const char* kCatalogueFolder = "/lang";

std::string WholeFile(const std::string& path) {
  std::string text;
  const int in = open(path.c_str(), O_RDONLY);
  if (in < 0) return text;
  char buffer[16384];
  ssize_t n = 0;
  while ((n = read(in, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(in);
  return text;
}

}  // namespace

std::span<const BuiltInCatalogue> BuiltInCatalogues() {
  // The texts stay where they are read, for the views into them.
  static std::deque<std::string> texts;
  static const std::vector<BuiltInCatalogue> catalogues = [] {
    std::vector<BuiltInCatalogue> found;
    DIR* folder = opendir(kCatalogueFolder);
    if (folder == nullptr) return found;
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name.size() <= 3 || !name.ends_with(".po")) continue;
      texts.push_back(name.substr(0, name.size() - 3));
      const std::string& code = texts.back();
      texts.push_back(WholeFile(std::string(kCatalogueFolder) + "/" + name));
      found.push_back(BuiltInCatalogue{code, texts.back()});
    }
    closedir(folder);
    return found;
  }();
  return catalogues;
}
