// SPDX-License-Identifier: GPL-2.0-or-later
// The page's catalogues: not built into its program, but the files the page
// fetched for its language (/lang/xx.po; a Czech page fetches none), read
// once at the first text.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>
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
  // Every name first, then every text: the views point into strings that
  // never move again.
  static std::vector<std::string> codes, texts;
  static std::vector<BuiltInCatalogue> catalogues;
  static bool read = false;
  if (!read) {
    read = true;
    if (DIR* folder = opendir(kCatalogueFolder)) {
      while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.size() > 3 && name.ends_with(".po"))
          codes.emplace_back(name.substr(0, name.size() - 3));
      }
      closedir(folder);
    }
    for (const std::string& code : codes) {
      texts.push_back(WholeFile(std::string(kCatalogueFolder) + "/" + code + ".po"));
    }
    for (size_t i = 0; i < codes.size(); ++i) catalogues.push_back({codes[i], texts[i]});
  }
  return catalogues;
}
