// SPDX-License-Identifier: GPL-2.0-or-later
// The PC's keyboard buffer: it holds 15 key presses and drops further ones.
// A held key's auto-repeats are kept apart from presses: one waits at a time
// and those still waiting go when the key is let go, so a held key never runs
// on after release while taps and typing keep the PC's buffer exactly.
#pragma once

#include <cstdint>
#include <deque>

#include "base/device.h"

class KeyBuffer {
 public:
  static constexpr size_t Capacity = 15;

  // A press; `source` names the physical key or button it came from.
  void Press(RawKey key, int source = 0) { Add(key, source, false); }
  // An auto-repeat of the held key `source`: kept only while no earlier
  // auto-repeat still waits.
  void Repeat(RawKey key, int source) {
    for (const Entry& e : keys_) {
      if (e.repeat) return;
    }
    Add(key, source, true);
  }
  // The key `source` was let go: its waiting auto-repeats are dropped.
  void Release(int source) {
    std::erase_if(keys_, [source](const Entry& e) { return e.repeat && e.source == source; });
  }

  // True when no character waits (a scan code whose 0 was taken does wait).
  bool Empty() const { return keys_.empty() && pendingScan_ < 0; }
  // Key presses waiting, not counting a scan code whose 0 was taken.
  size_t Size() const { return keys_.size(); }
  // The next character: an extended key gives 0, then its scan code.
  uint8_t Take() {
    if (pendingScan_ >= 0) {
      const auto scan = static_cast<uint8_t>(pendingScan_);
      pendingScan_ = -1;
      return scan;
    }
    const RawKey k = keys_.front().key;
    keys_.pop_front();
    if (k.character == 0) pendingScan_ = k.scanCode;
    return k.character;
  }
  void Clear() {
    keys_.clear();
    pendingScan_ = -1;
  }

 private:
  struct Entry {
    RawKey key;
    int source = 0;
    bool repeat = false;
  };
  void Add(RawKey key, int source, bool repeat) {
    if (keys_.size() < Capacity) keys_.push_back(Entry{key, source, repeat});
  }

  std::deque<Entry> keys_;
  int pendingScan_ = -1;
};
