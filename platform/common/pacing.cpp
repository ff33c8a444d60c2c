// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/pacing.h"

#include <algorithm>

#include "view/screen.h"

// Keeps the program's time and decides when a picture is due. Advance starts from the program's
// own time if that lags by no more than slackNs, otherwise from now, and Wait goes through it. In
// PresentGate, a true Due must be followed by Shown once the picture is out, since only Shown
// clears forced_ and remembers what was displayed.
int64_t ProgramClock::Advance(int64_t nowNs, int64_t durationNs) {
  const int64_t from = programNs_ >= nowNs - slackNs_ ? programNs_ : nowNs;
  programNs_ = from + durationNs;
  return from;
}

int64_t ProgramClock::Wait(int64_t nowNs, int ms) {
  Advance(nowNs, std::max(ms, 0) * kNsPerMs);
  return programNs_;
}

std::optional<int64_t> ProgramClock::CatchUpUntil(int64_t nowNs) const {
  // At 20 ms ahead the program sleeps until 7.5 ms of lead is left, so the next few speaker
  // changes need no sleep.
  if (programNs_ - nowNs <= ToneLeadNs) return std::nullopt;
  return programNs_ - ToneLeadNs / 2;
}

bool PresentGate::Due(const Screen& screen, int64_t nowNs, bool frameFree) {
  const bool blinkOn = CursorBlinkOn(nowNs);
  if (!forced_ && !requested_ && !shown_.BlinkTurned(screen, blinkOn)) return false;
  // The flags stay set, so a request refused here is still pending at the next look.
  if (!frameFree) return false;  // at most once per frame
  if (!forced_ && !shown_.Differs(screen, blinkOn)) {
    requested_ = false;
    return false;
  }
  blinkOn_ = blinkOn;
  return true;
}

void PresentGate::Shown(const Screen& screen) {
  shown_.Remember(screen, blinkOn_);
  requested_ = forced_ = false;
  ++presents_;
}

int64_t PresentGate::LookBy(const Screen* screen, int64_t nowNs, int64_t nextFrameNs,
                            int64_t latestNs) const {
  if (screen == nullptr) return latestNs;
  int64_t wake = latestNs;
  if (Pending()) wake = std::min(wake, nextFrameNs);
  if (!screen->graphicsMode && screen->text.cursorVisible) {
    wake = std::min(wake, NextCursorBlinkNs(nowNs));
  }
  return wake;
}
