// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/description_file.h"

#include "world/data_file.h"
#include "world/file_names.h"

std::vector<std::string> ReadDescriptionLines(DataFolder& files, size_t maxLines) {
  TextFile file = files.Read(kDescriptionFileName);
  std::vector<std::string> lines;
  while (!file.AtEnd() && lines.size() < maxLines) {
    lines.push_back(file.ReadTextLine(kLongestDescriptionLine));
  }
  return lines;
}
