// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/description_file.h"

#include "world/data_file.h"
#include "world/file_names.h"
#include "world/translate.h"

// Looks the translated file name up at each read and collects the file's lines into memory.
std::string DescriptionFileName() { return TrIn("file name", "vant02.txt"); }

std::vector<std::string> ReadDescriptionLines(DataFolder& files, size_t maxLines) {
  // With maxLines 0 no line is kept, yet a missing file still ends the program.
  TextFile file = files.Read(DescriptionFileName());
  std::vector<std::string> lines;
  while (!file.AtEnd() && lines.size() < maxLines) {
    lines.push_back(file.ReadTextLine(kLongestDescriptionLine));
  }
  return lines;
}
