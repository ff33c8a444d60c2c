// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_speaker.h"

#include <algorithm>
#include <cmath>

#include "platform/web/web_page.h"

namespace {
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
  heardSinceNs_ += pausedNs;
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
  heardSinceNs_ = nowNs;
  anchorNs_ = nowNs;
  // On a whole frame of the audio clock: chunks started between two frames are
  // interpolated by the browser, and their joins would click faintly.
  anchorAudioFrame_ = static_cast<int64_t>(
      std::ceil((PageAudioTime() + static_cast<double>(kLatencyNs) / 1e9) * rate_));
  frames_ = 0;
  holding_ = false;
  started_ = true;
}

void WebSpeaker::RenderUpTo(int64_t toNs) {
  if (!PageAudioRunning()) {
    // Unheard: the speaker's state is all that counts until the sound starts.
    if (holding_) PageCutSound(PageAudioTime());
    holding_ = false;
    changes_.clear();
    heardDivisor_ = lastDivisor_;
    started_ = false;
    return;
  }
  if (!started_) Restart();
  const double nowMs = PageNowMs();
  const double audioNow = PageAudioTime();
  const int64_t queuedEnd = holding_ ? aheadEnd_ : frames_;
  if (FrameSeconds(queuedEnd) < audioNow + kMarginSeconds) {
    // Fallen behind the audio clock: a gap, if the speaker was sounding.
    if (wave_->On()) PageNoteSoundRestart(nowMs - lastRenderMs_, leadMs_);
    if (holding_) PageCutSound(audioNow);
    Restart();
  }
  lastRenderMs_ = nowMs;
  // The first frame that can still be queued: earlier ones were sounded by
  // the held tone while the page was busy.
  const int64_t firstQueueable = std::max(
      frames_, static_cast<int64_t>((audioNow + kMarginSeconds) * rate_) - anchorAudioFrame_ + 1);
  const int64_t firstFrame = frames_;
  const int64_t endFrame = std::max(Frames(toNs - anchorNs_), frames_);
  const bool changed = RenderStream(endFrame);
  if (holding_ && !changed && endFrame <= aheadEnd_) {
    // The held tone queued ahead is this very sound.
  } else {
    if (holding_) PageCutSound(FrameSeconds(firstQueueable));
    holding_ = false;
    const int64_t from = std::min(firstQueueable, endFrame);
    const float* samples = chunk_.data() + (from - firstFrame);
    const int count = static_cast<int>(endFrame - from);
    if (std::any_of(samples, samples + count, [](float s) { return s != 0.0f; })) {
      PagePlaySound(samples, count, FrameSeconds(from), false);
    }
  }
  HoldAhead(toNs);
  leadMs_ = (FrameSeconds(holding_ ? aheadEnd_ : frames_) - PageAudioTime()) * 1000;
}

bool WebSpeaker::RenderStream(int64_t endFrame) {
  chunk_.resize(static_cast<size_t>(endFrame - frames_));
  bool changed = false;
  int64_t frame = frames_;
  while (frame < endFrame) {
    // Up to the next change that falls inside the chunk.
    int64_t stop = endFrame;
    if (!changes_.empty()) {
      const int64_t changeFrame = Frames(changes_.front().atNs - anchorNs_);
      if (changeFrame <= frame) {
        heardDivisor_ = changes_.front().divisor;
        heardSinceNs_ = changes_.front().atNs;
        wave_->Set(heardDivisor_);
        changes_.pop_front();
        changed = true;
        continue;
      }
      stop = std::min(stop, changeFrame);
    }
    wave_->Render(chunk_.data() + (frame - frames_), static_cast<int>(stop - frame));
    frame = stop;
  }
  frames_ = endFrame;
  return changed;
}

void WebSpeaker::HoldAhead(int64_t toNs) {
  if (!wave_->On() || toNs - heardSinceNs_ < kHeldAfterNs) return;
  if (!holding_) {
    ahead_ = std::make_unique<SquareWave>(*wave_);
    aheadEnd_ = frames_;
    holding_ = true;
  }
  if (aheadEnd_ - frames_ >= Frames(kHoldRefillNs)) return;
  const int64_t end = frames_ + Frames(kHoldAheadNs);
  std::vector<float>& more = chunk_;
  more.resize(static_cast<size_t>(end - aheadEnd_));
  ahead_->Render(more.data(), static_cast<int>(more.size()));
  PagePlaySound(more.data(), static_cast<int>(more.size()), FrameSeconds(aheadEnd_), true);
  aheadEnd_ = end;
}
