#include "platform/web/web_speaker.h"

#include <algorithm>

#include "platform/web/web_page.h"

void WebSpeaker::Schedule(int64_t atNs, int32_t divisor) {
  if (!changes_.empty()) atNs = std::max(atNs, changes_.back().atNs);
  changes_.push_back(Change{atNs, divisor});
  divisor_ = divisor;
}

void WebSpeaker::Shift(int64_t pausedNs) {
  anchorNs_ += pausedNs;
  for (Change& c : changes_) c.atNs += pausedNs;
}

void WebSpeaker::Restart(int64_t nowNs) {
  if (wave_ == nullptr || rate_ != PageAudioRate()) {
    rate_ = PageAudioRate();
    wave_ = std::make_unique<SquareWave>(rate_);
  }
  // What was queued is lost; the wave goes on from the speaker as it is now.
  wave_->Set(divisor_);
  changes_.clear();
  anchorNs_ = nowNs;
  anchorAudio_ = PageAudioTime() + kLatencyNs / 1e9;
  frames_ = 0;
  started_ = true;
}

void WebSpeaker::RenderUpTo(int64_t toNs) {
  if (!PageAudioRunning()) {
    // Unheard: the speaker's state is all that counts until the sound starts.
    changes_.clear();
    started_ = false;
    return;
  }
  if (!started_) Restart(toNs);
  // Fallen behind the audio clock (a long stall): start again from now.
  if (anchorAudio_ + static_cast<double>(frames_) / rate_ < PageAudioTime() + 0.002) {
    // A gap is heard only if the speaker was sounding.
    if (wave_->On()) PageNoteSoundRestart();
    Restart(toNs);
  }
  const int64_t firstFrame = frames_;
  const int64_t endFrame = (toNs - anchorNs_) * rate_ / 1'000'000'000;
  if (endFrame <= firstFrame) return;
  chunk_.resize(static_cast<size_t>(endFrame - firstFrame));
  int64_t frame = firstFrame;
  bool audible = false;
  while (frame < endFrame) {
    // Up to the next change that falls inside the chunk.
    int64_t stop = endFrame;
    if (!changes_.empty()) {
      const int64_t changeFrame = (changes_.front().atNs - anchorNs_) * rate_ / 1'000'000'000;
      if (changeFrame <= frame) {
        wave_->Set(changes_.front().divisor);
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
