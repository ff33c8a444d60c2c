#include "platform/web/web_speaker.h"

#include <algorithm>

#include "platform/web/web_page.h"

namespace {
constexpr int64_t kNsPerSecond = 1'000'000'000;
// Sound queued less than this ahead of the audio clock is as good as late.
constexpr double kMarginSeconds = 0.002;
}  // namespace

void WebSpeaker::Schedule(int64_t atNs, int32_t divisor) {
  if (!changes_.empty()) atNs = std::max(atNs, changes_.back().atNs);
  changes_.push_back(Change{atNs, divisor});
  lastDivisor_ = divisor;
}

void WebSpeaker::Shift(int64_t pausedNs) {
  anchorNs_ += pausedNs;
  for (Change& c : changes_) c.atNs += pausedNs;
}

void WebSpeaker::Restart() {
  rate_ = PageAudioRate();
  const auto nowNs = static_cast<int64_t>(PageNowMs() * 1e6);
  // What should have sounded before now is lost; later changes keep their times.
  while (!changes_.empty() && changes_.front().atNs <= nowNs) {
    heardDivisor_ = changes_.front().divisor;
    changes_.pop_front();
  }
  // A fresh wave ramps in from silence, so starting again does not click.
  wave_ = std::make_unique<SquareWave>(rate_);
  wave_->Set(heardDivisor_);
  anchorNs_ = nowNs;
  anchorAudio_ = PageAudioTime() + static_cast<double>(latencyNs_) / kNsPerSecond;
  frames_ = 0;
  started_ = true;
}

void WebSpeaker::RenderUpTo(int64_t toNs) {
  if (!PageAudioRunning()) {
    // Unheard: the speaker's state is all that counts until the sound starts.
    changes_.clear();
    heardDivisor_ = lastDivisor_;
    started_ = false;
    return;
  }
  if (!started_) Restart();
  const double nowMs = PageNowMs();
  const double queuedUntil = anchorAudio_ + static_cast<double>(frames_) / rate_;
  if (queuedUntil < PageAudioTime() + kMarginSeconds) {
    // Fallen behind the audio clock: a gap, if the speaker was sounding.
    if (wave_->On()) {
      PageNoteSoundRestart(nowMs - lastRenderMs_, leadMs_);
      // This page stalls longer than the sound was ahead: keep more ahead.
      latencyNs_ = std::min(latencyNs_ + kLatencyStepNs, kMaxLatencyNs);
    }
    Restart();
  }
  lastRenderMs_ = nowMs;
  const int64_t firstFrame = frames_;
  const int64_t endFrame = (toNs - anchorNs_) * rate_ / kNsPerSecond;
  if (endFrame > firstFrame) Render(firstFrame, endFrame);
  leadMs_ = (anchorAudio_ + static_cast<double>(frames_) / rate_ - PageAudioTime()) * 1000;
}

void WebSpeaker::Render(int64_t firstFrame, int64_t endFrame) {
  chunk_.resize(static_cast<size_t>(endFrame - firstFrame));
  int64_t frame = firstFrame;
  bool audible = false;
  while (frame < endFrame) {
    // Up to the next change that falls inside the chunk.
    int64_t stop = endFrame;
    if (!changes_.empty()) {
      const int64_t changeFrame = (changes_.front().atNs - anchorNs_) * rate_ / kNsPerSecond;
      if (changeFrame <= frame) {
        heardDivisor_ = changes_.front().divisor;
        wave_->Set(heardDivisor_);
        changes_.pop_front();
        continue;
      }
      stop = std::min(stop, changeFrame);
    }
    float* out = chunk_.data() + (frame - firstFrame);
    wave_->Render(out, static_cast<int>(stop - frame));
    for (int64_t i = 0; i < stop - frame && !audible; ++i) audible = out[i] != 0.0f;
    frame = stop;
  }
  frames_ = endFrame;
  if (audible) {
    PagePlaySound(chunk_.data(), static_cast<int>(chunk_.size()),
                  anchorAudio_ + static_cast<double>(firstFrame) / rate_);
  }
}
