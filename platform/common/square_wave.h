// SPDX-License-Identifier: GPL-2.0-or-later
// The PC speaker's sound, computed offline: a square wave from the timer's
// divisor, band-limited, ramped on and off so that switching never clicks.
// No SDL here, so it can be rendered and measured without an audio device.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The speaker timer's input clock; a tone of hz Hz loads the divisor clock / hz.
inline constexpr int32_t kTimerClockHz = 1193182;

// The divisor a tone loads; 0 stands for the speaker switched off.
int32_t SpeakerDivisor(int hz);

class SquareWave {
 public:
  static constexpr int Oversampling = 4;
  static constexpr int FilterTaps = 96;  // low-pass in front of the decimation
  static constexpr float Amplitude = 0.25f;

  explicit SquareWave(int sampleRate);

  // The speaker from now on: a divisor, or 0 for off. A new divisor takes
  // effect at the next edge of the wave, as the timer reloads, so the phase
  // never jumps.
  void Set(int32_t divisor);
  bool On() const { return divisor_ != 0; }

  // Renders frames samples of mono output.
  void Render(float* out, int frames);

 private:
  float NextFineSample();

  int sampleRate_;
  double fineRate_;
  int32_t divisor_ = 0;         // what the speaker is asked to sound
  int32_t runningDivisor_ = 0;  // what the wave is running at
  double toEdgeFine_ = 0;       // fine samples to the next edge
  float level_ = 1.0f;
  float gain_ = 0.0f;  // the on/off ramp, 0 to 1
  float gainStep_ = 0.0f;
  std::array<float, FilterTaps> taps_{};
  std::array<float, 2 * FilterTaps> history_{};  // doubled so a window is contiguous
  int historyPos_ = 0;
  int quietFine_ = FilterTaps;  // fine samples of exact silence in the history
  float highPassIn_ = 0.0f, highPassOut_ = 0.0f, highPassR_ = 0.0f;
};
