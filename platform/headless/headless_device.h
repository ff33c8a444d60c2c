// SPDX-License-Identifier: GPL-2.0-or-later
// The headless machine: a virtual clock that moves only when the program
// waits, keys from a script released at virtual times, and a trace of what
// the program did. Tests, tools and bug reports run the real program on it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/device.h"

// Why a headless run stopped before the program ended by itself.
struct HeadlessStop {
  // Stuck: the program kept polling for a key while no time could pass.
  enum class Cause { Script, Timeout, Stuck } cause = Cause::Script;
};

// Keys released together: `delayMs` after the last key before them has been
// read, an extended key once its scan code is (the first group at the start).
// A group without keys is a wait alone.
struct KeyGroup {
  int64_t delayMs = 0;
  std::vector<RawKey> keys;
  // Pointer events in place of keys: a group holds one or the other.
  std::vector<PointerEvent> pointer = {};
};

struct HeadlessOptions {
  std::vector<KeyGroup> script;
  LocalTime startClock;  // the wall clock at virtual time 0
  bool fixedSeed = false;
  uint32_t seed = 0;
  int64_t maxMs = 3600000;  // the run stops when the clock passes this
  bool keepTrace = false;
};

class HeadlessDevice : public Device {
 public:
  // Polls for a key in a row, with no time passing, that mean the program spins.
  static constexpr int64_t kSpinLimit = 200000;

  explicit HeadlessDevice(HeadlessOptions options = {});

  bool Open() override { return true; }
  void Show(const Screen&) override {}
  bool KeyReady() override;
  uint8_t TakeKey() override;
  bool PointerReady() override;
  PointerEvent TakePointer() override;
  void Sound(int hz) override { soundingHz_ = hz; }
  void Wait(int ms) override;
  int64_t NowMs() override { return nowMs_; }
  LocalTime Clock() override;
  uint32_t RandomSeed() override;
  void Record(std::string_view event) override;
  // Kept in the trace as "share LINK".
  void Share(std::string_view link) override;
  // Only "exit" matters to a run that keeps no trace, and it is always recorded.
  bool Recording() const override { return options_.keepTrace; }

  int SoundingHz() const { return soundingHz_; }
  const std::vector<std::string>& TraceLines() const { return trace_; }
  void ClearTrace() { trace_.clear(); }
  // True once an "exit" event has been recorded.
  bool ExitRecorded() const { return exitRecorded_; }
  // Adds keys released delayMs after the keys queued before them have been
  // read, or after now when none is left (for tests that build their own machine).
  void QueueKeys(const std::vector<RawKey>& keys, int64_t delayMs = 0);
  // True when keys are still queued or a wait is pending.
  bool ScriptLeft() const;
  // Keys not yet read (an extended key whose 0 was read is read).
  size_t KeysLeft() const { return keys_.size() - next_; }

 private:
  // One key with the wait in front of it, counted from the read of the key before.
  struct Pending {
    RawKey key;
    int64_t delayMs = 0;
    std::optional<PointerEvent> pointer = {};
  };

  void Advance(int64_t ms);
  void Append(const std::vector<RawKey>& keys, int64_t delayMs);
  void Append(const KeyGroup& group);
  bool PointerNext() const { return next_ < keys_.size() && keys_[next_].pointer.has_value(); }
  // Reads the pointer events a program that never asks for them leaves.
  void SkipUnreadPointer(bool waitForThem);
  int64_t NextReleaseMs() const { return lastReadMs_ + keys_[next_].delayMs; }

  HeadlessOptions options_;
  int64_t startMs_ = 0;  // the start clock in milliseconds since 1970
  int64_t nowMs_ = 0;
  std::vector<Pending> keys_;
  size_t next_ = 0;
  int64_t lastReadMs_ = 0;  // when the last key was read (the start before any)
  int pendingScan_ = -1;    // the scan code of an extended key whose 0 was read
  int64_t trailingMs_ = 0;  // a wait after the last key
  int64_t spins_ = 0;
  int soundingHz_ = 0;
  bool exitRecorded_ = false;
  bool wantsPointer_ = false;  // the program has asked for pointer events
  std::vector<std::string> trace_;
};
