// The PC's keyboard buffer: it holds 15 key presses and drops further ones,
// so a held key never builds a long backlog.
#pragma once

#include <deque>

#include "platform/device.h"

class KeyBuffer {
 public:
  static constexpr size_t Capacity = 15;

  void Push(RawKey key) {
    if (keys_.size() < Capacity) keys_.push_back(key);
  }
  bool Empty() const { return keys_.empty(); }
  size_t Size() const { return keys_.size(); }
  RawKey Pop() {
    RawKey k = keys_.front();
    keys_.pop_front();
    return k;
  }
  void Clear() { keys_.clear(); }

 private:
  std::deque<RawKey> keys_;
};
