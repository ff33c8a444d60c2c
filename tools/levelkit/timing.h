// SPDX-License-Identifier: GPL-2.0-or-later
// Whether a person, who never presses a key on its exact tick, still wins a
// level the way its solution does. The solution is replayed with each key,
// and every key after it, one idle tick later (no key read that tick, so a
// rolling wheel keeps its course), and with each wait (idle ticks and keys
// that command nothing) one tick shorter. Each such shift must still win.
#pragma once

#include <optional>
#include <string>
#include <vector>

// A shift of the solution that loses the level.
struct TimingFault {
  enum class Shift { Later, Shorter } shift = Shift::Later;
  int key = 0;          // the key that comes later, or the one after the shorter wait (from 1)
  std::string keyName;  // as the key script writes it
  int line = 0;         // its line in the solution, 0 when unknown
  int tick = 0;         // the tick the solution reads it on (from 0)
  int x = 0, y = 0;     // where the player stands then
  std::string outcome;  // what happens instead of the win
};

// The narrowest span of ticks in which one key of the solution may come and
// the level is still won: `early` ticks sooner (out of the wait before it) to
// `late` ticks later. Spans are probed only so far either way.
struct TimingWindow {
  int early = 0, late = 0;
  bool wider = false;  // both sides reached the probe's limit
  int key = 0;
  std::string keyName;
  int line = 0;
  int tick = 0;
  int x = 0, y = 0;
  int Ticks() const { return early + late + 1; }
};

struct TimingReport {
  std::string error;  // the solution itself cannot be read or does not win; nothing else then
  int tickMs = 0;     // the level's pace
  int keys = 0;       // the solution's keys
  int waits = 0;      // its waits
  int shifts = 0;     // the shifts tried
  std::vector<TimingFault> faults;
  std::optional<TimingWindow> narrowest;  // only when every window is probed
};

enum class TimingDepth {
  FirstFault,  // stop at the first shift that loses; no windows
  Full,        // every shift, and each key's window
};

// Ticks probed either way for a key's window.
inline constexpr int kTimingProbe = 10;

// Checks the solution's timing on the level of the level file KVOL2.DAT in
// folder; a full check probes each key's window up to probe ticks either way.
TimingReport CheckTiming(const std::string& folder, int level, const std::string& solution,
                         TimingDepth depth, int probe = kTimingProbe);

// "key 12 (Right, line 7) one tick later: a life is lost at tick 40 at (3, 4)" and the like.
std::string DescribeFault(const TimingFault& fault);
// "3 ticks (420 ms): key 12 (Right, line 7) at tick 30 at (3, 4), 1 early, 1 late".
std::string DescribeWindow(const TimingWindow& window, int tickMs);
