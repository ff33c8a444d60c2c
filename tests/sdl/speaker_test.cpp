// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>
#include <time.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/common/square_wave.h"
#include "platform/sdl/sdl_device.h"
#include "test_kit.h"

namespace {
constexpr int kRate = 48000;

std::vector<float> Render(SquareWave& wave, double seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate));
  wave.Render(out.data(), static_cast<int>(out.size()));
  return out;
}

// Frequency from the rising zero crossings, interpolated between samples.
double MeasuredHz(const std::vector<float>& s, size_t from, size_t to) {
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      const double at = (i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0)
        first = at;
      else
        ++crossings;
      last = at;
    }
  }
  return crossings > 0 ? crossings * kRate / (last - first) : 0.0;
}

// The amplitude of the component at hz (Goertzel).
double Magnitude(const std::vector<float>& s, size_t from, size_t count, double hz) {
  const double w = 2 * M_PI * hz / kRate;
  double re = 0, im = 0;
  for (size_t n = 0; n < count; ++n) {
    // A Hann window keeps the strong fundamental from leaking into weak bins.
    const double window = 0.5 - 0.5 * std::cos(2 * M_PI * n / (count - 1));
    re += s[from + n] * window * std::cos(w * n);
    im -= s[from + n] * window * std::sin(w * n);
  }
  return std::hypot(re, im);
}

double Peak(const std::vector<float>& s, size_t from, size_t to) {
  double peak = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::fabs(double(s[i])));
  return peak;
}

double TimerHz(int hz) { return double(kTimerClockHz) / SpeakerDivisor(hz); }
}  // namespace

TEST(SquareWave, SoundsTheTimersFrequency) {
  for (int hz : {40, 440, 1000, 3000}) {
    SquareWave wave(kRate);
    wave.Set(SpeakerDivisor(hz));
    const auto s = Render(wave, 1.0);
    EXPECT_NEAR(MeasuredHz(s, kRate / 10, s.size()), TimerHz(hz), TimerHz(hz) * 0.002) << hz;
  }
}

TEST(SquareWave, HighTonesDoNotAliasIntoNoise) {
  // The 5th and 7th overtones of 7 kHz lie above 24 kHz and would fold back
  // to about 12.9 kHz and 1.1 kHz, at a fifth and a seventh of the tone.
  SquareWave wave(kRate);
  wave.Set(SpeakerDivisor(7000));
  const auto s = Render(wave, 0.5);
  const double f = TimerHz(7000);
  const double tone = Magnitude(s, 4800, 16384, f);
  EXPECT_LT(Magnitude(s, 4800, 16384, kRate - 5 * f) / tone, 0.01);
  EXPECT_LT(Magnitude(s, 4800, 16384, 7 * f - kRate) / tone, 0.01);
}

TEST(SquareWave, SwitchesOnAndOffWithoutClickAndRestsAtZero) {
  SquareWave wave(kRate);
  auto silent = Render(wave, 0.01);
  EXPECT_EQ(Peak(silent, 0, silent.size()), 0.0);
  wave.Set(SpeakerDivisor(200));
  const auto on = Render(wave, 0.05);
  const double full = Peak(on, kRate / 100, on.size());
  EXPECT_GT(full, 0.8 * SquareWave::Amplitude);
  EXPECT_LT(Peak(on, 0, kRate / 4000), 0.35 * full) << "the first quarter millisecond ramps up";
  wave.Set(0);
  const auto off = Render(wave, 0.3);
  EXPECT_LT(Peak(off, kRate / 50, kRate / 20), 0.05 * full);
  EXPECT_EQ(Peak(off, off.size() - 100, off.size()), 0.0) << "settles to exact silence";
}

TEST(SquareWave, NewDivisorWaitsForTheNextEdge) {
  // Reloading the timer mid-wave keeps the phase: the half wave under way
  // finishes at the old length, so a glide never jumps.
  SquareWave a(kRate), b(kRate);
  a.Set(SpeakerDivisor(100));
  b.Set(SpeakerDivisor(100));
  auto sa = Render(a, 0.1);
  auto sb = Render(b, 0.1);
  a.Set(SpeakerDivisor(101));  // the same as 100 for the next 1/200 s at least
  const auto ta = Render(a, 0.004);
  const auto tb = Render(b, 0.004);
  for (size_t i = 0; i < ta.size(); ++i) ASSERT_NEAR(ta[i], tb[i], 1e-5) << i;
}

// ---- the speaker through SDL audio -------------------------------------------

namespace {
double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

class SpeakerOnDriver : public ::testing::Test {
 protected:
  void UseDriver(const char* driver) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("SDL_DISKAUDIOFILE", folder_.File("speaker.raw").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  std::vector<float> Recorded() {
    std::ifstream in(folder_.File("speaker.raw"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> s(bytes.size() / sizeof(float));
    std::memcpy(s.data(), bytes.data(), s.size() * sizeof(float));
    return s;
  }
  TempFolder folder_;
};
}  // namespace

TEST_F(SpeakerOnDriver, ToneIsHeardOnTimeAtItsFrequency) {
  UseDriver("disk");
  double startWall = 0, callWall = 0;
  int rate = 0;
  {
    SdlDevice device;
    device.OpenSound();
    if (!device.SpeakerOutput().Audible()) GTEST_SKIP() << "SDL has no disk audio driver";
    rate = device.SpeakerOutput().SampleRate();
    startWall = WallSeconds();
    device.Wait(300);
    callWall = WallSeconds();
    device.Sound(440);
    device.Wait(400);
    device.Sound(0);
    device.Wait(100);
  }
  ASSERT_EQ(rate, kRate);
  const auto s = Recorded();
  size_t first = 0;
  while (first < s.size() && s[first] == 0.0f) ++first;
  ASSERT_LT(first, s.size()) << "the tone was recorded";
  const double delayMs = (double(first) / rate - (callWall - startWall)) * 1000;
  // The disk driver's pace is only roughly the wall clock's, so a tone may
  // even seem early; it must never be late.
  EXPECT_GT(delayMs, -30.0);
  EXPECT_LT(delayMs, 30.0);
  const size_t settled = first + rate / 20;
  EXPECT_NEAR(MeasuredHz(s, settled, settled + rate / 4), TimerHz(440), TimerHz(440) * 0.02);
}

TEST_F(SpeakerOnDriver, EveryToneTakesItsFixedTimeWithoutSpinning) {
  UseDriver("dummy");  // silent: the wall clock keeps time
  SdlDevice device;
  EXPECT_FALSE(device.OpenSound());
  EXPECT_FALSE(device.SpeakerOutput().Audible());
  const double wall = WallSeconds();
  for (int k = 1; k <= 10000; ++k) device.Sound(10000 - k);
  device.Sound(0);
  device.Wait(0);
  const double glideMs = (WallSeconds() - wall) * 1000;
  // 10001 changes at 7.5 microseconds each: a falling glide of 75 ms.
  EXPECT_GT(glideMs, 70.0);
  EXPECT_LT(glideMs, 150.0) << "a busy machine may add, never take away";

  const double cpu = CpuSeconds();
  const double before = WallSeconds();
  device.Wait(300);
  const double waitedMs = (WallSeconds() - before) * 1000;
  EXPECT_GE(waitedMs, 299.0);
  EXPECT_LT(waitedMs, 320.0);
  EXPECT_LT((CpuSeconds() - cpu) * 1000, 15.0) << "a wait sleeps";
}
