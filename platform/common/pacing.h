// SPDX-License-Identifier: GPL-2.0-or-later
// How the window and the page pace the program: its own clock, which moves
// only when it waits or sounds the speaker, and the gate that lets a picture
// through only when something visible changed and the display can take one.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/common/shown_picture.h"

struct Screen;

inline constexpr int64_t kNsPerMs = 1'000'000;

class ProgramClock {
 public:
  // The fixed time every speaker change takes, as on the original machine.
  static constexpr int64_t ToneCostNs = 7500;
  // How far speaker changes may run ahead of now before a change waits.
  static constexpr int64_t ToneLeadNs = 15 * kNsPerMs;

  // A program late by less than slackNs keeps its own time, so that the
  // moments of drawing between two waits (or a timer's lateness) never add
  // up to a drift; one later than that goes on from now.
  explicit ProgramClock(int64_t slackNs) : slackNs_(slackNs) {}

  int64_t Ns() const { return programNs_; }
  // Moves on by durationNs; returns where the move started.
  int64_t Advance(int64_t nowNs, int64_t durationNs);
  // A wait of ms: the program time it ends at.
  int64_t Wait(int64_t nowNs, int ms);
  // A speaker change: the program time it sounds at.
  int64_t Tone(int64_t nowNs) { return Advance(nowNs, ToneCostNs); }
  // After a speaker change: when the program has run too far ahead of the
  // sound, the time it sleeps until, as a busy CPU would have been slower.
  std::optional<int64_t> CatchUpUntil(int64_t nowNs) const;
  // The program stood still for ns (a pause): no ticks to catch up.
  void Skip(int64_t ns) { programNs_ += ns; }
  // A new run starts now.
  void Restart(int64_t nowNs) { programNs_ = nowNs; }

 private:
  int64_t slackNs_;
  int64_t programNs_ = 0;
};

class PresentGate {
 public:
  // The program has drawn and wants it seen.
  void Request() { requested_ = true; }
  // The display needs the picture again though the program drew nothing
  // (exposed, resized, a pause banner).
  void Force() { forced_ = true; }
  // Something waits for the display's next frame.
  bool Pending() const { return requested_ || forced_; }
  // True when the screen is to be shown now, with the cursor in BlinkOn()'s
  // phase; frameFree says whether the display takes a picture now. A request
  // for a picture that looks as the last one is dropped.
  bool Due(const Screen& screen, int64_t nowNs, bool frameFree);
  bool BlinkOn() const { return blinkOn_; }
  // The picture Due asked for has been shown.
  void Shown(const Screen& screen);
  // When the device should look again at the latest: by nextFrameNs when a
  // picture waits, by the cursor's next blink on the text screen.
  int64_t LookBy(const Screen* screen, int64_t nowNs, int64_t nextFrameNs, int64_t latestNs) const;
  // How many pictures went to the display, for measurements.
  int64_t Presents() const { return presents_; }

 private:
  ShownPicture shown_;
  bool requested_ = false;
  bool forced_ = false;
  bool blinkOn_ = true;
  int64_t presents_ = 0;
};
