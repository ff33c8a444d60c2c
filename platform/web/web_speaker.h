// The PC speaker in a browser: the shared square wave rendered on the main
// thread in chunks and queued on the page's audio clock at program time, so a
// glide of a thousand tones sounds as it does in the window.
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
  // Program time of frame n of the stream.
  int64_t FrameNs(int64_t frame) const { return anchorNs_ + frame * 1'000'000'000 / rate_; }
  void Restart(int64_t nowNs);

  int rate_ = 0;
  std::unique_ptr<SquareWave> wave_;
  std::deque<Change> changes_;
  int32_t divisor_ = 0;  // the last change made, for a restart
  bool started_ = false;
  int64_t anchorNs_ = 0;    // program time of frame 0
  double anchorAudio_ = 0;  // the audio clock's time of frame 0, in seconds
  int64_t frames_ = 0;      // frames rendered since frame 0
  std::vector<float> chunk_;
};
