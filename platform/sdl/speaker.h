// SPDX-License-Identifier: GPL-2.0-or-later
// The PC speaker on SDL audio, and the one clock of the windowed machine.
// Speaker changes are stamped on the audio device's sample clock and handed
// to the audio callback through a lock-free ring, so glides of thousands of
// tones play at their true pace. Without an audio device the game is silent
// and the clock is the wall clock.
#pragma once

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/common/square_wave.h"

class Speaker {
 public:
  Speaker();
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // Opens the default audio device (not with SDL's dummy driver, which keeps
  // no time); true when sound will be heard. Safe to call again.
  bool Open();
  void Close();
  bool Audible() const { return device_ != 0; }
  int SampleRate() const { return sampleRate_; }

  // Nanoseconds on the clock: the audio device's, or the wall clock.
  int64_t NowNs();
  // Has the speaker sound divisor (0: off) from the moment atNs of the clock
  // on. False when the ring of waiting changes is full.
  bool Schedule(int64_t atNs, int32_t divisor);

 private:
  struct Change {
    int64_t frame = 0;
    int32_t divisor = 0;
  };
  static constexpr uint32_t RingSize = 1u << 14;

  static void Callback(void* self, Uint8* stream, int len);
  void Fill(float* out, int frames);
  int64_t WallNs() const;

  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 48000;
  std::unique_ptr<SquareWave> wave_;
  // Clock time at which the audio device started, and the wall clock's origin.
  int64_t audioBaseNs_ = 0;
  uint64_t wallOrigin_ = 0;
  double perfToNs_ = 1.0;
  int64_t lastNowNs_ = 0;

  // The ring: written by the game, read by the callback.
  std::array<Change, RingSize> ring_{};
  std::atomic<uint32_t> head_{0};
  std::atomic<uint32_t> tail_{0};

  // Published by the callback: frames rendered and when (a sequence lock).
  int64_t renderedFrames_ = 0;  // the callback's own count
  std::atomic<uint32_t> publishSeq_{0};
  std::atomic<int64_t> publishedFrames_{0};
  std::atomic<uint64_t> publishedPerf_{0};
};
