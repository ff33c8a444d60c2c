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
  // How far behind program time the sound plays: room for the page to be
  // busy elsewhere (a picture, a timer fired late) before the audio clock
  // reaches the end of what was queued. Each gap heard adds a step.
  static constexpr int64_t kStartLatencyNs = 40'000'000;
  static constexpr int64_t kLatencyStepNs = 20'000'000;
  static constexpr int64_t kMaxLatencyNs = 160'000'000;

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
  // Starts the stream again at the page's now, latencyNs_ ahead of the audio clock.
  void Restart();
  // Renders frames [firstFrame, endFrame) of the stream and queues them.
  void Render(int64_t firstFrame, int64_t endFrame);

  int rate_ = 0;
  std::unique_ptr<SquareWave> wave_;
  std::deque<Change> changes_;
  int32_t lastDivisor_ = 0;   // the last change made
  int32_t heardDivisor_ = 0;  // the last change rendered
  int64_t latencyNs_ = kStartLatencyNs;
  bool started_ = false;
  int64_t anchorNs_ = 0;    // program time of frame 0
  double anchorAudio_ = 0;  // the audio clock's time of frame 0, in seconds
  int64_t frames_ = 0;      // frames rendered since frame 0
  std::vector<float> chunk_;
  double lastRenderMs_ = 0;  // page time of the last render
  double leadMs_ = 0;        // sound queued past the audio clock then
};
