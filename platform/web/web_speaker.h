// SPDX-License-Identifier: GPL-2.0-or-later
// The PC speaker in a browser: the shared square wave rendered on the main
// thread in chunks and queued on the page's audio clock at program time, so a
// glide of a thousand tones sounds as it does in the window.
//
// A window's audio callback goes on sounding the speaker as it is while the
// program is busy; a page's main thread cannot. So while the speaker holds a
// tone, what it would sound next if nothing changed is queued ahead as well,
// and cut where a change comes: a page busy elsewhere for a moment (a picture,
// a timer fired late) does not break the tone up, and changes still sound
// only the short latency after program time.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/common/square_wave.h"

class WebSpeaker {
 public:
  // How far behind program time the sound plays: room for the program to
  // render a chunk before the audio clock reaches it.
  static constexpr int64_t kLatencyNs = 15'000'000;
  // How far past that a held tone is queued ahead, and the least kept ahead.
  static constexpr int64_t kHoldAheadNs = 100'000'000;
  static constexpr int64_t kHoldRefillNs = 80'000'000;
  // A tone counts as held once it has sounded this long unchanged (a glide
  // changes it far more often, and is not queued ahead).
  static constexpr int64_t kHeldAfterNs = 5'000'000;

  // A change of the speaker at program time atNs (divisor 0 is off).
  void Schedule(int64_t atNs, int32_t divisor);
  // Renders everything up to program time toNs and queues it; nothing while
  // the page's audio is not running (it starts suspended until a key or click).
  void RenderUpTo(int64_t toNs);
  // Program time stood still for pausedNs (the page was hidden or paused):
  // the sound queued after it moves on by as much.
  void Shift(int64_t pausedNs);

 private:
  struct Change {
    int64_t atNs;
    int32_t divisor;
  };
  // Starts the stream again at the page's now.
  void Restart();
  // Renders frames [frames_, endFrame) of the stream into chunk_, applying
  // the changes that fall there; true if any did.
  bool RenderStream(int64_t endFrame);
  // Keeps the held tone queued ahead of frames_, as far as kHoldAheadNs.
  void HoldAhead(int64_t toNs);
  double FrameSeconds(int64_t frame) const {
    return static_cast<double>(anchorAudioFrame_ + frame) / rate_;
  }
  int64_t Frames(int64_t ns) const { return ns * rate_ / 1'000'000'000; }

  int rate_ = 0;
  std::unique_ptr<SquareWave> wave_;  // the stream, at frames_
  std::deque<Change> changes_;
  int32_t lastDivisor_ = 0;   // the last change made
  int32_t heardDivisor_ = 0;  // the last change rendered
  int64_t heardSinceNs_ = 0;  // its program time
  bool started_ = false;
  int64_t anchorNs_ = 0;          // program time of frame 0
  int64_t anchorAudioFrame_ = 0;  // the audio clock's frame of frame 0
  int64_t frames_ = 0;            // frames rendered since frame 0
  std::vector<float> chunk_;
  // The held tone queued ahead: frames [frames_, aheadEnd_) as the stream
  // will render them if no change comes; ahead_ is the wave at aheadEnd_.
  bool holding_ = false;
  std::unique_ptr<SquareWave> ahead_;
  int64_t aheadEnd_ = 0;
  double lastRenderMs_ = 0;  // page time of the last render
  double leadMs_ = 0;        // sound queued past the audio clock then
};
