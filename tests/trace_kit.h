// SPDX-License-Identifier: GPL-2.0-or-later
// Reading what a headless machine did: its trace of events with or without
// their time stamps, counted, searched, or narrowed to remarks and sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_device.h"

// A headless machine that keeps its trace; with a seed, also a fixed random
// sequence.
HeadlessOptions TracingOptions();
HeadlessOptions TracingOptions(uint32_t seed);

// The trace lines without their time stamps ("tone 60", "message Tak do akce!").
std::vector<std::string> TraceEvents(const HeadlessDevice& device);

struct TimedEvent {
  int64_t ms;
  std::string event;
};
std::vector<TimedEvent> TimedEvents(const HeadlessDevice& device);

// How many events equal event, or begin with prefix.
int CountEvents(const HeadlessDevice& device, const std::string& event);
int CountEventsStartingWith(const HeadlessDevice& device, const std::string& prefix);

// Index of the first event equal to event at or after from, or -1.
int FindEvent(const HeadlessDevice& device, const std::string& event, int from = 0);

// The remarks shown on the message line, in order.
std::vector<std::string> Remarks(const HeadlessDevice& device);

// The sound events ("tone 60", "wait 50", "silence"), in order, and the
// frequencies of the tones alone.
std::vector<std::string> SoundEvents(const HeadlessDevice& device);
std::vector<int> TonesHz(const HeadlessDevice& device);

bool Contains(const std::vector<std::string>& list, const std::string& item);
