// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/headless/headless_device.h"

#include <ctime>
#include <string>

#include "platform/common/wall_clock.h"

// Plays a key script against a clock that moves only in Advance. The constructor flattens the
// script's groups into one queue, keys_, where each entry carries a wait counted from lastReadMs_,
// the time of the read before it, and next_ marks the first unread entry. KeyReady and
// PointerReady poll without moving time; TakeKey and TakePointer jump the clock to the entry's
// release if it is still ahead. A run is ended by a thrown HeadlessStop: the script used up, the
// time limit passed, or too many polls in a row.
HeadlessDevice::HeadlessDevice(HeadlessOptions options) : options_(std::move(options)) {
  for (const KeyGroup& group : options_.script) Append(group);
  options_.script.clear();
  std::tm tm{};
  tm.tm_year = options_.startClock.year - 1900;
  tm.tm_mon = options_.startClock.month - 1;
  tm.tm_mday = options_.startClock.day;
  tm.tm_hour = options_.startClock.hour;
  tm.tm_min = options_.startClock.minute;
  tm.tm_sec = options_.startClock.second;
  startMs_ = static_cast<int64_t>(timegm(&tm)) * 1000 + options_.startClock.hundredths * 10;
}

// The wait goes on the first key alone; the others get 0 and are due as soon as the one before is
// read. Waits without keys pile up in trailingMs_: a wait of 500 and then a key with 200 give that
// key 700.
void HeadlessDevice::Append(const std::vector<RawKey>& keys, int64_t delayMs) {
  int64_t delay = trailingMs_ + delayMs;
  if (keys.empty()) {
    trailingMs_ = delay;
    return;
  }
  trailingMs_ = 0;
  for (RawKey k : keys) {
    keys_.push_back(Pending{k, delay});
    delay = 0;
  }
}

void HeadlessDevice::Append(const KeyGroup& group) {
  if (group.pointer.empty()) {
    Append(group.keys, group.delayMs);
    return;
  }
  int64_t delay = trailingMs_ + group.delayMs;
  trailingMs_ = 0;
  for (const PointerEvent& event : group.pointer) {
    keys_.push_back(Pending{RawKey{}, delay, event});
    delay = 0;
  }
}

// Unread pointer events would block the keys behind them. Those already due are dropped; one still
// to come is waited for only from TakeKey, since KeyReady must not move time.
void HeadlessDevice::SkipUnreadPointer(bool waitForThem) {
  if (wantsPointer_) return;
  while (PointerNext()) {
    if (nowMs_ < NextReleaseMs()) {
      if (!waitForThem) return;
      Advance(NextReleaseMs() - nowMs_);
    }
    lastReadMs_ = nowMs_;
    ++next_;
  }
}

void HeadlessDevice::QueueKeys(const std::vector<RawKey>& keys, int64_t delayMs) {
  if (!ScriptLeft()) {
    // Nothing is left to wait for: count the new wait from now.
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(next_));
    next_ = 0;
    // Without this, keys queued at 5000 with a delay of 100 after a last read at 2000 would be due
    // at 2100, already past.
    lastReadMs_ = nowMs_;
    trailingMs_ = 0;
  }
  Append(keys, delayMs);
}

bool HeadlessDevice::ScriptLeft() const {
  // A closing wait counts as script: with the last read at 1000 and 500 trailing, it lasts until
  // 1500.
  return pendingScan_ >= 0 || next_ < keys_.size() || nowMs_ < lastReadMs_ + trailingMs_;
}

bool HeadlessDevice::KeyReady() {
  if (pendingScan_ >= 0) return true;
  if (!ScriptLeft()) throw HeadlessStop{HeadlessStop::Cause::Script};
  // Polling costs no virtual time, so a loop that polls without waiting
  // would never see the next key released.
  if (++spins_ > kSpinLimit) throw HeadlessStop{HeadlessStop::Cause::Stuck};
  SkipUnreadPointer(false);
  return next_ < keys_.size() && !PointerNext() && nowMs_ >= NextReleaseMs();
}

bool HeadlessDevice::PointerReady() {
  // Stays set: from the first call on, pointer events are no longer skipped and hold back the keys
  // behind them until TakePointer reads them.
  wantsPointer_ = true;
  if (pendingScan_ >= 0) return false;
  if (!ScriptLeft()) throw HeadlessStop{HeadlessStop::Cause::Script};
  if (++spins_ > kSpinLimit) throw HeadlessStop{HeadlessStop::Cause::Stuck};
  return PointerNext() && nowMs_ >= NextReleaseMs();
}

PointerEvent HeadlessDevice::TakePointer() {
  spins_ = 0;
  if (!PointerNext()) return {};
  if (nowMs_ < NextReleaseMs()) Advance(NextReleaseMs() - nowMs_);
  lastReadMs_ = nowMs_;
  return *keys_[next_++].pointer;
}

uint8_t HeadlessDevice::TakeKey() {
  spins_ = 0;
  if (pendingScan_ >= 0) {
    // A key counts as read once its last character is: waits start from here.
    const auto scan = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
    lastReadMs_ = nowMs_;
    return scan;
  }
  SkipUnreadPointer(true);
  if (next_ >= keys_.size() || PointerNext()) {
    // Only a wait is left: sit it out, then the script is used up.
    if (nowMs_ < lastReadMs_ + trailingMs_) Advance(lastReadMs_ + trailingMs_ - nowMs_);
    throw HeadlessStop{HeadlessStop::Cause::Script};
  }
  if (nowMs_ < NextReleaseMs()) Advance(NextReleaseMs() - nowMs_);
  lastReadMs_ = nowMs_;
  const RawKey key = keys_[next_++].key;
  // An extended key takes two calls, 0 now and its scan code next; until then no later entry is
  // released.
  if (key.character == 0) pendingScan_ = key.scanCode;
  return key.character;
}

void HeadlessDevice::Advance(int64_t ms) {
  nowMs_ += ms;
  spins_ = 0;
  if (nowMs_ > options_.maxMs) throw HeadlessStop{HeadlessStop::Cause::Timeout};
}

void HeadlessDevice::Wait(int ms) {
  // A wait of 0 leaves spins_ alone, so a loop polling between such waits still ends as Stuck.
  if (ms > 0) Advance(ms);
}

LocalTime HeadlessDevice::Clock() {
  const int64_t nowMs = startMs_ + nowMs_;
  // The start was packed with timegm and is unpacked with gmtime_r, so no time zone offset slips
  // in between.
  const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
  std::tm out{};
  gmtime_r(&seconds, &out);
  return ToLocalTime(out, static_cast<int>((nowMs % 1000) / 10));
}

uint32_t HeadlessDevice::RandomSeed() {
  if (options_.fixedSeed) return options_.seed;
  // The time of day in hundredths, as the PC's clock gave it.
  const LocalTime t = Clock();
  // For example, 01:02:03.04 gives 372304.
  return static_cast<uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths);
}

void HeadlessDevice::Share(std::string_view link) { Record("share " + std::string(link)); }

void HeadlessDevice::Record(std::string_view event) {
  // Noted before the trace test, so ExitRecorded also works in a run without a trace.
  if (event.starts_with("exit ")) exitRecorded_ = true;
  if (!options_.keepTrace) return;
  std::string line = std::to_string(nowMs_);
  line += ' ';
  line += event;
  trace_.push_back(std::move(line));
}
