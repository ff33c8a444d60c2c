// The headless machine: a virtual clock that moves only when the program
// waits, keys from a script released at virtual times, and a trace of what
// the program did. Tests, tools and bug reports run the real program on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/device.h"

// Why a headless run stopped before the program ended by itself.
struct HeadlessStop {
  enum class Cause { Script, Timeout } cause = Cause::Script;
};

// Keys released together: `delayMs` after the last key of the group before
// has been read (the first group at the start).
struct KeyGroup {
  int64_t delayMs = 0;
  std::vector<RawKey> keys;
};

struct HeadlessOptions {
  std::vector<KeyGroup> script;
  LocalTime startClock;       // the wall clock at virtual time 0
  bool fixedSeed = false;
  uint32_t seed = 0;
  int64_t maxMs = 3600000;    // the run stops when the clock passes this
  bool keepTrace = false;
};

class HeadlessDevice : public Device {
 public:
  explicit HeadlessDevice(HeadlessOptions options = {});

  bool Open() override { return true; }
  void Show(const Screen&) override {}
  bool KeyReady() override;
  RawKey TakeKey() override;
  void Sound(int hz) override { soundingHz_ = hz; }
  void Wait(int ms) override;
  int64_t NowMs() override { return nowMs_; }
  LocalTime Clock() override;
  uint32_t RandomSeed() override;
  void Record(std::string_view event) override;

  int SoundingHz() const { return soundingHz_; }
  const std::vector<std::string>& TraceLines() const { return trace_; }
  void ClearTrace() { trace_.clear(); }
  // Adds keys released at once (for tests that build their own machine).
  void QueueKeys(const std::vector<RawKey>& keys, int64_t delayMs = 0);
  // True when keys are still queued or a wait is pending.
  bool ScriptLeft() const;

 private:
  void Advance(int64_t ms);
  void ReleaseDue();

  HeadlessOptions options_;
  int64_t nowMs_ = 0;
  size_t group_ = 0;        // index of the group being read
  size_t nextKey_ = 0;      // next key within it
  int64_t releaseAtMs_ = 0; // when the current group is released
  int soundingHz_ = 0;
  std::vector<std::string> trace_;
};
