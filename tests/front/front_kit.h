// SPDX-License-Identifier: GPL-2.0-or-later
// Helpers of the front-end tests: keys as the keyboard gives them, running a
// screen until the key script is used up, and reading the text screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "test_kit.h"

inline RawKey Ch(char c) { return RawKey{static_cast<uint8_t>(c), 0}; }
inline RawKey Ext(char scan) { return RawKey{0, static_cast<uint8_t>(scan)}; }
inline const RawKey kEnter{13, 0};
inline const RawKey kEsc{27, 0};
inline const RawKey kUp = Ext('H');
inline const RawKey kDown = Ext('P');
inline const RawKey kLeft = Ext('K');
inline const RawKey kRight = Ext('M');
inline const RawKey kHome = Ext('G');
inline const RawKey kEnd = Ext('O');
inline const RawKey kPageUp = Ext('I');
inline const RawKey kPageDown = Ext('Q');

// How a run of a screen ended.
struct Outcome {
  enum class Kind { Returned, KeysUsedUp, Exited } kind = Kind::Returned;
  int exitCode = -1;
};

inline Outcome RunScreen(const std::function<void()>& screen) {
  Outcome out;
  try {
    screen();
  } catch (const HeadlessStop&) {
    out.kind = Outcome::Kind::KeysUsedUp;
  } catch (const ProgramExit& exit) {
    out.kind = Outcome::Kind::Exited;
    out.exitCode = exit.code;
  }
  return out;
}

// The characters of a text row (1-based), 80 of them.
inline std::string TextRow(const Game& game, int row) {
  std::string s;
  for (int c = 1; c <= TextScreen::Columns; ++c) {
    s += static_cast<char>(game.screen.text.At(c, row).character);
  }
  return s;
}

inline uint8_t Attr(const Game& game, int column, int row) {
  return game.screen.text.At(column, row).attribute;
}

inline uint8_t CharAt(const Game& game, int column, int row) {
  return game.screen.text.At(column, row).character;
}

// Lines of a CR LF text, without their line ends.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

using TextCells = decltype(TextScreen::cells);

// The first cell (0-based index) where two screens differ, or -1.
inline int FirstDifference(const TextCells& a, const TextCells& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].character != b[i].character || a[i].attribute != b[i].attribute) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
