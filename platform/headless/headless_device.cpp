#include "platform/headless/headless_device.h"

#include <ctime>

HeadlessDevice::HeadlessDevice(HeadlessOptions options) : options_(std::move(options)) {
  releaseAtMs_ = options_.script.empty() ? 0 : options_.script.front().delayMs;
}

void HeadlessDevice::QueueKeys(const std::vector<RawKey>& keys, int64_t delayMs) {
  const bool wasUsedUp = !ScriptLeft();
  options_.script.push_back(KeyGroup{delayMs, keys});
  if (wasUsedUp) {
    // Drop the groups already read so the new one becomes current.
    options_.script.erase(options_.script.begin(),
                          options_.script.begin() + static_cast<long>(options_.script.size() - 1));
    group_ = 0;
    nextKey_ = 0;
    releaseAtMs_ = nowMs_ + delayMs;
  }
}

bool HeadlessDevice::ScriptLeft() const {
  for (size_t g = group_; g < options_.script.size(); ++g) {
    const size_t first = (g == group_) ? nextKey_ : 0;
    if (options_.script[g].keys.size() > first) return true;
    if (g > group_ && options_.script[g].delayMs > 0) return true;
  }
  // A wait still running in the current (empty) group.
  return group_ < options_.script.size() && nowMs_ < releaseAtMs_;
}

// Moves to the next group whose keys are all read, setting its release time.
void HeadlessDevice::ReleaseDue() {
  while (group_ < options_.script.size() && nowMs_ >= releaseAtMs_ &&
         nextKey_ >= options_.script[group_].keys.size()) {
    ++group_;
    nextKey_ = 0;
    if (group_ < options_.script.size()) releaseAtMs_ += options_.script[group_].delayMs;
  }
}

bool HeadlessDevice::KeyReady() {
  ReleaseDue();
  if (!ScriptLeft()) throw HeadlessStop{HeadlessStop::Cause::Script};
  return group_ < options_.script.size() && nowMs_ >= releaseAtMs_ &&
         nextKey_ < options_.script[group_].keys.size();
}

RawKey HeadlessDevice::TakeKey() {
  for (;;) {
    ReleaseDue();
    if (!ScriptLeft()) throw HeadlessStop{HeadlessStop::Cause::Script};
    if (nowMs_ < releaseAtMs_) {
      Advance(releaseAtMs_ - nowMs_);
      continue;
    }
    auto& keys = options_.script[group_].keys;
    if (nextKey_ < keys.size()) {
      RawKey k = keys[nextKey_++];
      if (nextKey_ >= keys.size()) {
        // The next group's wait starts when this group's last key is read.
        releaseAtMs_ = nowMs_;
      }
      return k;
    }
  }
}

void HeadlessDevice::Advance(int64_t ms) {
  nowMs_ += ms;
  if (nowMs_ > options_.maxMs) throw HeadlessStop{HeadlessStop::Cause::Timeout};
}

void HeadlessDevice::Wait(int ms) {
  if (ms > 0) Advance(ms);
}

LocalTime HeadlessDevice::Clock() {
  std::tm tm{};
  tm.tm_year = options_.startClock.year - 1900;
  tm.tm_mon = options_.startClock.month - 1;
  tm.tm_mday = options_.startClock.day;
  tm.tm_hour = options_.startClock.hour;
  tm.tm_min = options_.startClock.minute;
  tm.tm_sec = options_.startClock.second;
  const int64_t startMs = static_cast<int64_t>(timegm(&tm)) * 1000 +
                          options_.startClock.hundredths * 10;
  const int64_t nowMs = startMs + nowMs_;
  std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
  std::tm out{};
  gmtime_r(&seconds, &out);
  LocalTime t;
  t.year = out.tm_year + 1900;
  t.month = out.tm_mon + 1;
  t.day = out.tm_mday;
  t.weekday = out.tm_wday;
  t.hour = out.tm_hour;
  t.minute = out.tm_min;
  t.second = out.tm_sec;
  t.hundredths = static_cast<int>((nowMs % 1000) / 10);
  return t;
}

uint32_t HeadlessDevice::RandomSeed() {
  if (options_.fixedSeed) return options_.seed;
  const LocalTime t = Clock();
  return static_cast<uint32_t>(((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredths);
}

void HeadlessDevice::Record(std::string_view event) {
  if (!options_.keepTrace) return;
  std::string line = std::to_string(nowMs_);
  line += ' ';
  line += event;
  trace_.push_back(std::move(line));
}
