// SPDX-License-Identifier: GPL-2.0-or-later
// The window's side of the SDL device: its own keys (full screen, scaling,
// screenshots), what it keeps of its place, and how the picture and its
// notices reach the window.
#include <algorithm>
#include <string>
#include <utility>

#include "platform/common/frame.h"
#include "platform/common/pause_banner.h"
#include "platform/common/screenshot.h"
#include "platform/common/wall_clock.h"
#include "platform/sdl/sdl_device.h"

namespace {
// How long a notice stands over the picture.
constexpr int64_t kNoticeNs = 2500 * kNsPerMs;
}  // namespace

void SdlDevice::MainMenuUp(bool up) { gamepads_.SetInMainMenu(up); }

bool SdlDevice::IsFullScreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) !=
         0;
}

void SdlDevice::NoteWindowedPlace() {
  if (window_ == nullptr || IsFullScreen()) return;
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  // The frame's corner, where a window manager puts what it is asked to place.
  int x = 0, y = 0, top = 0, left = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  windowSettings_.x = x - left;
  windowSettings_.y = y - top;
  SDL_GetWindowSize(window_, &windowSettings_.width, &windowSettings_.height);
  windowSettings_.placed = true;
}

// Full screen at the desktop's size. Without a window manager nobody carries
// out SDL's request on X, so the window is also moved and sized to cover the
// display itself, and given back its place as a window after.
void SdlDevice::ToggleFullscreen() {
  if (window_ == nullptr) return;
  const bool full = IsFullScreen();
  if (!full) {
    NoteWindowedPlace();
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0) {
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
  }
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (full && windowSettings_.placed) {
    SDL_SetWindowSize(window_, windowSettings_.width, windowSettings_.height);
    SDL_SetWindowPosition(window_, windowSettings_.x, windowSettings_.y);
  }
  gate_.Force();
}

void SdlDevice::ToggleScaling() {
  const bool whole = windowSettings_.scaling == ScalingChoice::Whole;
  windowSettings_.scaling = whole ? ScalingChoice::Fit : ScalingChoice::Whole;
  ShowNotice(whole ? texts_.scalingFit : texts_.scalingWhole);
}

void SdlDevice::TakeScreenshot() {
  if (screen_ == nullptr) return;
  const std::string folder = ShotFolder(".");
  const std::string path = SaveShot(*screen_, folder, WallClockNow());
  ShowNotice(path.empty() ? texts_.shotFailed + folder : texts_.shotSaved + path);
}

void SdlDevice::ShowNotice(std::string text) {
  notice_ = std::move(text);
  noticeUntilNs_ = Now() + kNoticeNs;
  gate_.Force();
}

// ---- presenting ---------------------------------------------------------------

void SdlDevice::PresentIfDue() {
  if (window_ == nullptr || screen_ == nullptr) return;
  const int64_t now = Now();
  if (!notice_.empty() && now >= noticeUntilNs_) {
    notice_.clear();
    gate_.Force();
  }
  if (!gate_.Due(*screen_, now, now - lastPresentNs_ >= refreshNs_)) return;
  Render(gate_.BlinkOn());
  gate_.Shown(*screen_);
  lastPresentNs_ = now;
}

void SdlDevice::Render(bool blinkOn) {
  const Screen& s = *screen_;
  const uint8_t* indices = s.surface.pixels.data();
  int width = Surface::Width, height = Surface::Height;
  SDL_Texture* source = surfaceTexture_;
  if (!s.graphicsMode) {
    RenderTextScreen(s.text, *textPixels_, blinkOn);
    indices = textPixels_->data();
    width = kTextPixelWidth;
    height = kTextPixelHeight;
    source = textTexture_;
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  PictureArea area = PlacePicture(outW, outH);
  if (windowSettings_.scaling == ScalingChoice::Whole) {
    const PictureArea whole = PlaceWholePicture(outW, outH, width, height);
    if (whole.w > 0) area = whole;  // below the picture's own size, as "fit"
  }
  const SDL_Rect dest{area.x, area.y, area.w, area.h};
  shownArea_ = area;
  SDL_Texture* picture = WholeMultiple(area, width, height)
                             ? Exact(indices, width, height, source)
                             : Resampled(indices, width, height, area);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (picture != nullptr) SDL_RenderCopy(renderer_, picture, nullptr, &dest);
  if (paused_) DrawPauseBanner(area);
  if (!notice_.empty()) DrawNotice(area, Now());
  SDL_RenderPresent(renderer_);
}

void SdlDevice::DrawPauseBanner(const PictureArea& area) {
  const int scale = PauseBannerScale(area.h);
  if (bannerTexture_ == nullptr || bannerScale_ != scale) {
    if (bannerTexture_ != nullptr) SDL_DestroyTexture(bannerTexture_);
    const PauseBanner banner = MakePauseBanner(scale, pauseWord_);
    bannerTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, banner.width, banner.height);
    if (bannerTexture_ == nullptr) return;
    SDL_UpdateTexture(bannerTexture_, nullptr, banner.argb.data(), banner.width * 4);
    bannerScale_ = scale;
    bannerWidth_ = banner.width;
    bannerHeight_ = banner.height;
  }
  const SDL_Rect at{area.x + (area.w - bannerWidth_) / 2, area.y + (area.h - bannerHeight_) / 2,
                    bannerWidth_, bannerHeight_};
  SDL_RenderCopy(renderer_, bannerTexture_, nullptr, &at);
}

void SdlDevice::DrawNotice(const PictureArea& area, int64_t now) {
  if (now >= noticeUntilNs_) return;
  // A text too long for the picture keeps its end (a file's name).
  std::string text = notice_;
  while (text.size() > 4 && NoticeScale(text, area.w, area.h) < 1) text = "..." + text.substr(4);
  const int scale = std::max(1, NoticeScale(text, area.w, area.h));
  if (noticeTexture_ == nullptr || noticeDrawn_ != text || noticeScale_ != scale) {
    if (noticeTexture_ != nullptr) SDL_DestroyTexture(noticeTexture_);
    const PauseBanner banner = MakeNoticeBanner(text, scale);
    noticeTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, banner.width, banner.height);
    if (noticeTexture_ == nullptr) return;
    SDL_UpdateTexture(noticeTexture_, nullptr, banner.argb.data(), banner.width * 4);
    noticeDrawn_ = text;
    noticeScale_ = scale;
    noticeWidth_ = banner.width;
    noticeHeight_ = banner.height;
  }
  // Near the foot of the picture, over the status bar rather than the board.
  const SDL_Rect at{area.x + (area.w - noticeWidth_) / 2,
                    area.y + area.h - noticeHeight_ - area.h / 40, noticeWidth_, noticeHeight_};
  SDL_RenderCopy(renderer_, noticeTexture_, nullptr, &at);
}

SDL_Texture* SdlDevice::Exact(const uint8_t* indices, int width, int height, SDL_Texture* source) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(source, nullptr, &pixels, &pitch) == 0) {
    ExpandIndexed(indices, width, height, pixels, pitch);
    SDL_UnlockTexture(source);
  }
  return source;
}

// Every window pixel the average of the source it covers: above the source's
// size that is the enlargement by the largest whole multiple that fits,
// smoothed only where a window pixel straddles two source pixels; below it, a
// reduction that keeps thin lines and text readable.
SDL_Texture* SdlDevice::Resampled(const uint8_t* indices, int width, int height,
                                  const PictureArea& area) {
  expanded_.resize(static_cast<size_t>(width) * height);
  ExpandIndexed(indices, width, height, expanded_.data(), width * 4);
  if (resampled_ == nullptr || resampledWidth_ != area.w || resampledHeight_ != area.h) {
    if (resampled_ != nullptr) SDL_DestroyTexture(resampled_);
    resampledWidth_ = area.w;
    resampledHeight_ = area.h;
    resampled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   area.w, area.h);
    if (resampled_ == nullptr) return nullptr;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(resampled_, nullptr, &pixels, &pitch) == 0) {
    AreaAverage(expanded_.data(), width, height, width, static_cast<uint32_t*>(pixels), area.w,
                area.h, pitch / 4);
    SDL_UnlockTexture(resampled_);
  }
  return resampled_;
}
