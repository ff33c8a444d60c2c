// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/path_parts.h"

std::string FolderOfPath(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // A root alone, however many slashes, is its own folder.
  if (path.find_first_not_of('/') == std::string_view::npos) return std::string(path);
  const size_t end = path.find_last_not_of('/', slash);
  return end == std::string_view::npos ? "/" : std::string(path.substr(0, end + 1));
}

std::string_view NameOfPath(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
