// SPDX-License-Identifier: GPL-2.0-or-later
#include "trace_kit.h"

#include <algorithm>

namespace {

// Searching backwards from position 0 can match only there, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

HeadlessOptions TracingOptions() {
  HeadlessOptions options;
  options.keepTrace = true;
  return options;
}

HeadlessOptions TracingOptions(uint32_t seed) {
  // Builds on the version without a seed, so both keep the trace that the readers below depend on.
  HeadlessOptions options = TracingOptions();
  options.fixedSeed = true;
  options.seed = seed;
  return options;
}

std::vector<TimedEvent> TimedEvents(const HeadlessDevice& device) {
  std::vector<TimedEvent> out;
  for (const std::string& line : device.TraceLines()) {
    // A line is the time, one space, then the event: "250 key 111" becomes 250 and "key 111". Only
    // the first space splits.
    const size_t space = line.find(' ');
    out.push_back({std::stoll(line.substr(0, space)), line.substr(space + 1)});
  }
  return out;
}

std::vector<std::string> TraceEvents(const HeadlessDevice& device) {
  std::vector<std::string> out;
  for (const std::string& line : device.TraceLines())
    out.push_back(line.substr(line.find(' ') + 1));
  return out;
}

int CountEvents(const HeadlessDevice& device, const std::string& event) {
  const std::vector<std::string> events = TraceEvents(device);
  // Compares whole events: "tone 44" does not count "tone 440", though CountEventsStartingWith
  // would.
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

int CountEventsStartingWith(const HeadlessDevice& device, const std::string& prefix) {
  int n = 0;
  for (const std::string& e : TraceEvents(device)) n += StartsWith(e, prefix) ? 1 : 0;
  return n;
}

int FindEvent(const HeadlessDevice& device, const std::string& event, int from) {
  const std::vector<std::string> events = TraceEvents(device);
  // A negative from starts at 0. To find the next occurrence, pass the last result plus 1.
  for (int i = std::max(from, 0); i < static_cast<int>(events.size()); ++i) {
    if (events[static_cast<size_t>(i)] == event) return i;
  }
  return -1;
}

std::vector<std::string> Remarks(const HeadlessDevice& device) {
  std::vector<std::string> out;
  for (const std::string& e : TraceEvents(device)) {
    // 8 is the length of "message " with its blank.
    if (StartsWith(e, "message ")) out.push_back(e.substr(8));
  }
  return out;
}

std::vector<std::string> SoundEvents(const HeadlessDevice& device) {
  std::vector<std::string> out;
  for (const std::string& e : TraceEvents(device)) {
    if (StartsWith(e, "tone ") || StartsWith(e, "wait ") || e == "silence") out.push_back(e);
  }
  return out;
}

// Lists what was asked for, repeats included; a tone too low to sound is in the trace too.
std::vector<int> TonesHz(const HeadlessDevice& device) {
  std::vector<int> out;
  for (const std::string& e : TraceEvents(device)) {
    if (StartsWith(e, "tone ")) out.push_back(std::stoi(e.substr(5)));
  }
  return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
