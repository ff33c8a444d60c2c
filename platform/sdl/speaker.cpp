// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/speaker.h"

#include <algorithm>
#include <cstring>

namespace {
// Turns timed tone changes into square-wave samples and derives a clock from how many samples have
// been rendered. Schedule converts a clock time to a frame number and queues it in the ring; SDL's
// audio thread enters through Callback, and Fill applies each change at its frame, then publishes
// its progress for NowNs. The game's side alone moves head_, and the audio thread alone moves
// tail_. Open and Close switch between wall and audio time, each carrying on from the other's
// reading.
constexpr int64_t kNsPerSecond = 1000000000;
// A clock that falls this far behind itself (the audio device stalled) is
// set forward, so that time never stands still.
constexpr int64_t kStallNs = 50000000;
}  // namespace

Speaker::Speaker() {
  wallOrigin_ = SDL_GetPerformanceCounter();
  perfToNs_ = 1e9 / static_cast<double>(SDL_GetPerformanceFrequency());
}

Speaker::~Speaker() { Close(); }

int64_t Speaker::WallNs() const {
  return static_cast<int64_t>(static_cast<double>(SDL_GetPerformanceCounter() - wallOrigin_) *
                              perfToNs_);
}

bool Speaker::Open() {
  if (device_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::strcmp(driver, "dummy") == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 480;  // 10 ms at 48 kHz
  want.callback = &Speaker::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only rate and buffer size may differ from the request, so Fill can rely on mono floats. The
  // device opens paused, which keeps the callback off the fields set below.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
      nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (id == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  sampleRate_ = have.freq;
  wave_ = std::make_unique<SquareWave>(sampleRate_);
  head_ = tail_ = 0;
  renderedFrames_ = 0;
  // device_ is still 0 here, so this reads the wall clock and audio time continues from it.
  audioBaseNs_ = NowNs();
  publishedFrames_ = 0;
  publishedPerf_ = SDL_GetPerformanceCounter();
  device_ = id;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Speaker::Close() {
  if (device_ == 0) return;
  // Read while device_ is still set, or the audio clock's last position would be lost.
  lastNowNs_ = NowNs();
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // The wall clock carries on from where the audio clock stood.
  wallOrigin_ = SDL_GetPerformanceCounter() - static_cast<uint64_t>(lastNowNs_ / perfToNs_);
}

int64_t Speaker::NowNs() {
  int64_t estimate;
  if (device_ == 0) {
    estimate = WallNs();
  } else {
    int64_t frames;
    uint64_t perf;
    for (;;) {
      // An odd or changed count means Fill was publishing meanwhile, so the frames and their
      // timestamp may not belong together.
      const uint32_t before = publishSeq_.load(std::memory_order_acquire);
      frames = publishedFrames_.load(std::memory_order_relaxed);
      perf = publishedPerf_.load(std::memory_order_relaxed);
      std::atomic_thread_fence(std::memory_order_acquire);
      if ((before & 1) == 0 && before == publishSeq_.load(std::memory_order_relaxed)) break;
    }
    const uint64_t nowPerf = SDL_GetPerformanceCounter();
    const double sinceNs = nowPerf > perf ? static_cast<double>(nowPerf - perf) * perfToNs_ : 0.0;
    estimate = audioBaseNs_ + frames * kNsPerSecond / sampleRate_ + static_cast<int64_t>(sinceNs);
    // If callbacks stop for 200 ms and then one adds 10 ms, the estimate lands 190 ms back and the
    // base moves up by that much. Smaller setbacks just hold the clock at its last value.
    if (estimate < lastNowNs_ - kStallNs) {
      audioBaseNs_ += lastNowNs_ - estimate;
      estimate = lastNowNs_;
    }
  }
  lastNowNs_ = std::max(lastNowNs_, estimate);
  return lastNowNs_;
}

bool Speaker::Schedule(int64_t atNs, int32_t divisor) {
  if (device_ == 0) return true;
  const uint32_t head = head_.load(std::memory_order_relaxed);
  // Unsigned subtraction keeps the fill count right even after head wraps past zero.
  if (head - tail_.load(std::memory_order_acquire) >= RingSize) return false;
  // At 48000 Hz, 10 ms after the base is frame 480.
  const int64_t frame = (atNs - audioBaseNs_) * sampleRate_ / kNsPerSecond;
  ring_[head % RingSize] = Change{frame, divisor};
  head_.store(head + 1, std::memory_order_release);
  return true;
}

void Speaker::Callback(void* self, Uint8* stream, int len) {
  static_cast<Speaker*>(self)->Fill(reinterpret_cast<float*>(stream),
                                    len / static_cast<int>(sizeof(float)));
}

void Speaker::Fill(float* out, int frames) {
  const uint64_t entryPerf = SDL_GetPerformanceCounter();
  const int64_t start = renderedFrames_;
  int done = 0;
  uint32_t tail = tail_.load(std::memory_order_relaxed);
  const uint32_t head = head_.load(std::memory_order_acquire);
  while (done < frames) {
    if (tail == head || ring_[tail % RingSize].frame >= start + frames) {
      wave_->Render(out + done, frames - done);
      break;
    }
    const Change& change = ring_[tail % RingSize];
    // With start 480, a change for frame 600 lands at sample 120. A late one is clamped to done
    // and sounds at once.
    const int at = static_cast<int>(std::clamp<int64_t>(change.frame - start, done, frames));
    wave_->Render(out + done, at - done);
    done = at;
    wave_->Set(change.divisor);
    ++tail;
  }
  // Released only after the last read of the slots, since Schedule may then overwrite them.
  tail_.store(tail, std::memory_order_release);
  renderedFrames_ = start + frames;
  // This buffer is what plays next, so the clock stands at its end now.
  publishSeq_.fetch_add(1, std::memory_order_acq_rel);
  publishedFrames_.store(renderedFrames_, std::memory_order_relaxed);
  publishedPerf_.store(entryPerf, std::memory_order_relaxed);
  publishSeq_.fetch_add(1, std::memory_order_release);
}
