// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/square_wave.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRampSeconds = 0.0015;  // on/off ramp: short, but no click
constexpr double kHighPassHz = 20.0;     // keeps the wave centred, no thump on switching
constexpr double kCutoffHz = 16000.0;
}  // namespace

int32_t SpeakerDivisor(int hz) {
  if (hz <= 0) return 0;
  return std::max<int32_t>(1, kTimerClockHz / hz);
}

SquareWave::SquareWave(int sampleRate)
    : sampleRate_(sampleRate), fineRate_(static_cast<double>(sampleRate) * Oversampling) {
  gainStep_ = static_cast<float>(1.0 / (kRampSeconds * fineRate_));
  highPassR_ = static_cast<float>(1.0 - 2.0 * kPi * kHighPassHz / sampleRate_);
  // Windowed-sinc low-pass, so that the overtones above the output's Nyquist
  // frequency are gone before every fourth fine sample is kept.
  const double cutoff = std::min(kCutoffHz, 0.36 * sampleRate_) / fineRate_;
  const double middle = (FilterTaps - 1) / 2.0;
  double sum = 0;
  for (int n = 0; n < FilterTaps; ++n) {
    const double t = n - middle;
    const double sinc = t == 0 ? 2 * cutoff : std::sin(2 * kPi * cutoff * t) / (kPi * t);
    const double w = 0.42 - 0.5 * std::cos(2 * kPi * n / (FilterTaps - 1)) +
                     0.08 * std::cos(4 * kPi * n / (FilterTaps - 1));
    taps_[n] = static_cast<float>(sinc * w);
    sum += sinc * w;
  }
  for (float& t : taps_) t = static_cast<float>(t / sum);
}

void SquareWave::Set(int32_t divisor) {
  divisor_ = divisor;
  if (divisor != 0 && runningDivisor_ == 0) {
    // The wave starts afresh; otherwise it takes the new divisor at its next edge.
    runningDivisor_ = divisor;
    level_ = 1.0f;
    toEdgeFine_ = divisor / 2.0 / kTimerClockHz * fineRate_;
  }
}

float SquareWave::NextFineSample() {
  float value = 0.0f;
  if (runningDivisor_ != 0) {
    // The wave's mean over this fine sample, split at its edges.
    double remaining = 1.0;
    double sum = 0.0;
    while (toEdgeFine_ < remaining) {
      sum += level_ * toEdgeFine_;
      remaining -= toEdgeFine_;
      level_ = -level_;
      if (divisor_ != 0) runningDivisor_ = divisor_;
      toEdgeFine_ = runningDivisor_ / 2.0 / kTimerClockHz * fineRate_;
    }
    sum += level_ * remaining;
    toEdgeFine_ -= remaining;
    value = static_cast<float>(sum) * gain_ * Amplitude;

    if (divisor_ != 0) {
      gain_ = std::min(1.0f, gain_ + gainStep_);
    } else {
      gain_ = std::max(0.0f, gain_ - gainStep_);
      if (gain_ == 0.0f) runningDivisor_ = 0;
    }
  }
  return value;
}

void SquareWave::Render(float* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (runningDivisor_ == 0 && quietFine_ >= FilterTaps && std::fabs(highPassOut_) < 1e-6f) {
      // Silent and settled: nothing to compute.
      highPassIn_ = highPassOut_ = 0.0f;
      out[i] = 0.0f;
      continue;
    }
    for (int k = 0; k < Oversampling; ++k) {
      const float x = NextFineSample();
      quietFine_ = (x == 0.0f) ? quietFine_ + 1 : 0;
      history_[historyPos_] = x;
      history_[historyPos_ + FilterTaps] = x;
      historyPos_ = (historyPos_ + 1) % FilterTaps;
    }
    const float* window = &history_[historyPos_];
    float filtered = 0.0f;
    for (int n = 0; n < FilterTaps; ++n) filtered += taps_[n] * window[n];
    const float y = filtered - highPassIn_ + highPassR_ * highPassOut_;
    highPassIn_ = filtered;
    highPassOut_ = y;
    out[i] = y;
  }
}
