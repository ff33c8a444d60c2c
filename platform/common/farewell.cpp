// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/farewell.h"

// Builds each row as ASCII and holds empty rows back until a later row has text, so blank rows at
// the bottom never reach the output.
std::string TerminalText(const TextScreen& text) {
  std::string out;
  std::string pendingRows;  // empty rows, kept only if something follows
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    std::string line;
    for (int column = 1; column <= TextScreen::Columns; ++column) {
      const uint8_t c = text.At(column, row).character;
      line += (c >= 32 && c < 127) ? static_cast<char>(c) : (c == 0 ? ' ' : '?');
    }
    // An all-blank row gives npos, and npos + 1 wraps to 0, so everything is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.empty()) {
      pendingRows += '\n';
      continue;
    }
    out += pendingRows + line + '\n';
    pendingRows.clear();
  }
  return out;
}
