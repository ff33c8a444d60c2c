// Small boards for the danger tests: a sketch of rows in level-file
// characters laid onto the board at a corner, and the trace's remarks.
#pragma once

#include <string>
#include <vector>

#include "test_kit.h"

// Lays rows of level-file characters with their top-left at (x0, y0); "."
// is the wheel in the level file, so blanks stand for Empty.
inline void Sketch(Game& game, int x0, int y0, const std::vector<std::string>& rows) {
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      game.board.Set(x0 + static_cast<int>(c), y0 + static_cast<int>(r),
                     TileForLevelChar(rows[r][c]));
    }
  }
}

// The remarks shown so far, in order (needs a device that keeps its trace).
inline std::vector<std::string> Remarks(const HeadlessDevice& device) {
  std::vector<std::string> out;
  for (const std::string& line : device.TraceLines()) {
    const auto at = line.find(" message ");
    if (at != std::string::npos) out.push_back(line.substr(at + 9));
  }
  return out;
}

inline bool Contains(const std::vector<std::string>& list, const std::string& item) {
  for (const auto& s : list) {
    if (s == item) return true;
  }
  return false;
}

// Count of trace lines equal to event after their time stamp ("tone 40").
inline int CountEvents(const HeadlessDevice& device, const std::string& event) {
  int n = 0;
  for (const std::string& line : device.TraceLines()) {
    const auto at = line.find(' ');
    if (at != std::string::npos && line.substr(at + 1) == event) ++n;
  }
  return n;
}

inline HeadlessOptions TracedOptions() {
  HeadlessOptions o;
  o.keepTrace = true;
  o.fixedSeed = true;
  o.seed = 1234;
  return o;
}
