// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sdl_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/common/frame.h"
#include "platform/common/pause_banner.h"
#include "platform/common/shown_picture.h"
#include "platform/common/square_wave.h"
#include "platform/common/wall_clock.h"
#include "platform/sdl/key_map.h"

namespace {
constexpr int64_t kNsPerMs = 1000000;
// A program that is late by less than this keeps its own time, so that the
// few microseconds of drawing between two waits never add up to a drift.
constexpr int64_t kSlackNs = 2 * kNsPerMs;
// How far speaker changes may run ahead of the sound before a change waits.
constexpr int64_t kToneLeadNs = 15 * kNsPerMs;
// Events are looked at at least this often while the program waits.
constexpr int64_t kPumpNs = 10 * kNsPerMs;
}  // namespace

SdlDevice::SdlDevice() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The sound library writes its own complaints (ALSA's, when there is no
// sound card) to standard error; the game runs silent then and says nothing.
bool SdlDevice::OpenSound() {
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  const bool opened = speaker_.Open();
  std::fflush(stderr);
  if (saved >= 0 && null >= 0) dup2(saved, STDERR_FILENO);
  if (null >= 0) close(null);
  if (saved >= 0) close(saved);
  return opened;
}

SdlDevice::~SdlDevice() {
  CloseWindow();
  speaker_.Close();
  SDL_Quit();
}

bool SdlDevice::Open() {
  if (window_ != nullptr) return true;
  if (openFailed_) return false;
  auto fail = [this](const std::string& why) {
    std::fprintf(stderr, "vant02: no window could be opened: %s\n", why.c_str());
    openFailed_ = true;
    CloseWindow();
    return false;
  };
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  const bool explicitDriver = chosen != nullptr && *chosen != 0;
  if (!explicitDriver && SDL_getenv("DISPLAY") == nullptr &&
      SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    return fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  if (!videoReady_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
    videoReady_ = true;
    // Controllers are a bonus: without them the keyboard still plays.
    gamepadsReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  // SDL falls back to drawing into memory; that is no window a person sees.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!explicitDriver && driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    return fail("no display could be reached");
  }
  SDL_Rect usable{0, 0, 1280, 1024};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  const int scale = OpeningScale(usable.w, usable.h);
  window_ = SDL_CreateWindow("VANT 02", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             Surface::Width * scale, Surface::Height * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) return fail(SDL_GetError());
  SDL_SetWindowMinimumSize(window_, Surface::Width / 2, Surface::Height / 2);
  // SDL's own software renderer: one 640 x 480 picture a tick costs it less
  // processor than a GL driver without a graphics card, and it keeps the
  // game small (no GL libraries loaded). SDL_RENDER_DRIVER still chooses.
  const char* driverChoice = SDL_getenv("SDL_RENDER_DRIVER");
  if (driverChoice != nullptr && *driverChoice != 0) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) return fail(SDL_GetError());
  surfaceTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, Surface::Width, Surface::Height);
  textTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   kTextPixelWidth, kTextPixelHeight);
  if (surfaceTexture_ == nullptr || textTexture_ == nullptr) return fail(SDL_GetError());
  SDL_SetTextureScaleMode(surfaceTexture_, SDL_ScaleModeNearest);
  SDL_SetTextureScaleMode(textTexture_, SDL_ScaleModeNearest);

  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    refreshNs_ = 1000000000LL / mode.refresh_rate;
  }
  textPixels_ = std::make_unique<TextPixels>();
  SDL_StartTextInput();
  // Sound only once there is a window to play in.
  OpenSound();
  forcePresent_ = true;
  PresentIfDue();
  return true;
}

void SdlDevice::CloseWindow() {
  if (stage_ != nullptr) SDL_DestroyTexture(stage_);
  if (reduced_ != nullptr) SDL_DestroyTexture(reduced_);
  if (bannerTexture_ != nullptr) SDL_DestroyTexture(bannerTexture_);
  stage_ = reduced_ = bannerTexture_ = nullptr;
  if (textTexture_ != nullptr) SDL_DestroyTexture(textTexture_);
  if (surfaceTexture_ != nullptr) SDL_DestroyTexture(surfaceTexture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  textTexture_ = surfaceTexture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  gamepads_.CloseAll();
  if (gamepadsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  gamepadsReady_ = false;
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoReady_ = false;
}

void SdlDevice::Show(const Screen& screen) {
  screen_ = &screen;
  showRequested_ = true;
  Pump();
  PresentIfDue();
}

// ---- time ----------------------------------------------------------------

int64_t SdlDevice::AdvanceProgramTime(int64_t durationNs) {
  const int64_t now = Now();
  const int64_t from = programNs_ >= now - kSlackNs ? programNs_ : now;
  programNs_ = from + durationNs;
  return from;
}

int64_t SdlDevice::NextWakeNs(int64_t now, int64_t idleNs) const {
  int64_t wake = std::min(now + idleNs, gamepads_.NextRepeatNs());
  if (window_ != nullptr && showRequested_) wake = std::min(wake, lastPresentNs_ + refreshNs_);
  if (window_ != nullptr && screen_ != nullptr && !screen_->graphicsMode &&
      screen_->text.cursorVisible) {
    wake = std::min(wake, NextCursorBlinkNs(now));
  }
  return wake;
}

void SdlDevice::SleepUntil(int64_t targetNs) {
  for (;;) {
    Pump();
    PresentIfDue();
    const int64_t now = Now();
    if (now >= targetNs) return;
    const int64_t wake = std::clamp(NextWakeNs(now, kPumpNs), now + 100000, targetNs);
    std::this_thread::sleep_for(std::chrono::nanoseconds(wake - now));
  }
}

void SdlDevice::Wait(int ms) {
  const int64_t from = AdvanceProgramTime(std::max(ms, 0) * kNsPerMs);
  (void)from;
  SleepUntil(programNs_);
}

int64_t SdlDevice::NowMs() { return Now() / kNsPerMs; }

LocalTime SdlDevice::Clock() { return WallClockNow(); }

uint32_t SdlDevice::RandomSeed() {
  const uint64_t perf = SDL_GetPerformanceCounter();
  return static_cast<uint32_t>(perf ^ (perf >> 32) ^ static_cast<uint64_t>(std::time(nullptr)));
}

// ---- speaker ---------------------------------------------------------------

void SdlDevice::Sound(int hz) {
  showRequested_ = screen_ != nullptr;
  const int64_t at = AdvanceProgramTime(ToneCostNs);
  const int32_t divisor = SpeakerDivisor(hz);
  soundDivisor_ = divisor;
  while (!speaker_.Schedule(at, divisor)) SleepUntil(Now() + kNsPerMs);
  const int64_t now = Now();
  if (programNs_ - now > kToneLeadNs) {
    // Like a busy CPU, the program waits until the sound catches up.
    SleepUntil(programNs_ - kToneLeadNs / 2);
  } else if (now - lastPumpNs_ >= refreshNs_) {
    Pump();
    PresentIfDue();
  }
}

// ---- keyboard and events ------------------------------------------------------

bool SdlDevice::KeyReady() {
  Pump();
  PresentIfDue();
  return !keys_.Empty();
}

uint8_t SdlDevice::TakeKey() {
  for (;;) {
    Pump();
    PresentIfDue();
    if (!keys_.Empty()) return keys_.Take();
    const int64_t now = Now();
    // Events wake the wait at once; the timeout is for blinking and held-back pictures.
    const int64_t waitNs = std::max<int64_t>(NextWakeNs(now, 500 * kNsPerMs) - now, kNsPerMs);
    if (window_ == nullptr) {
      std::this_thread::sleep_for(std::chrono::nanoseconds(waitNs));
      continue;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>((waitNs + kNsPerMs - 1) / kNsPerMs))) {
      HandleEvent(event);
    }
  }
}

void SdlDevice::Pump() {
  lastPumpNs_ = Now();
  if (!videoReady_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  ThrowIfClosed();
  if (paused_) SitOutPause();
  gamepads_.Repeat(Now(), keys_);
}

void SdlDevice::ThrowIfClosed() {
  if (quitSeen_ && window_ != nullptr && !closing_) {
    closing_ = true;
    paused_ = false;
    throw WindowClosed{};
  }
}

// The program stands still: no time passes for it, the speaker is silent and
// "PAUZA" shows over the picture until the player presses a key.
void SdlDevice::SitOutPause() {
  const int64_t start = Now();
  speaker_.Schedule(std::max(start, programNs_), 0);
  forcePresent_ = true;
  while (paused_) {
    PresentIfDue();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 100)) {
      HandleEvent(event);
      while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    ThrowIfClosed();
  }
  // The program's clock goes on from where it stopped: no ticks to catch up.
  programNs_ += Now() - start;
  speaker_.Schedule(std::max(Now(), programNs_), soundDivisor_);
  forcePresent_ = true;
}

void SdlDevice::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quitSeen_ = true;
      break;
    case SDL_WINDOWEVENT:
      // Exposed, resized, restored, moved to another display: draw it anew.
      forcePresent_ = true;
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) paused_ = true;
      break;
    case SDL_KEYDOWN: {
      const SDL_Scancode scancode = event.key.keysym.scancode;
      const Uint16 modifiers = event.key.keysym.mod;
      // Text input that follows a key-down comes from that key.
      lastKeyDown_ = scancode;
      lastKeyDownRepeated_ = event.key.repeat != 0;
      // The key that ended a pause stays the pause's while it is held.
      if (scancode == resumedBy_) {
        if (event.key.repeat) break;
        resumedBy_ = SDL_SCANCODE_UNKNOWN;
      }
      if (IsFullscreenToggle(scancode, modifiers)) {
        if (!event.key.repeat) ToggleFullscreen();
        break;
      }
      if (paused_ || IsPauseKey(scancode)) {
        if (event.key.repeat) break;
        if (paused_) resumedBy_ = scancode;
        paused_ = !paused_;
        break;
      }
      if (auto key = TranslateKeyDown(scancode, modifiers)) {
        Queue(*key, scancode, lastKeyDownRepeated_);
      }
      break;
    }
    case SDL_KEYUP:
      if (event.key.keysym.scancode == resumedBy_) resumedBy_ = SDL_SCANCODE_UNKNOWN;
      keys_.Release(event.key.keysym.scancode);
      break;
    case SDL_TEXTINPUT:
      // Text that a pause's own key typed is not for the game.
      if (paused_ || lastKeyDown_ == resumedBy_) break;
      for (const RawKey& key : TranslateText(event.text.text)) {
        Queue(key, lastKeyDown_, lastKeyDownRepeated_);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      // While paused, a button ends the pause and is not passed on.
      if (gamepads_.Handle(event, Now(), keys_, !paused_)) paused_ = false;
      break;
    default:
      break;
  }
}

void SdlDevice::Queue(RawKey key, int source, bool repeated) {
  if (repeated) {
    keys_.Repeat(key, source);
  } else {
    keys_.Press(key, source);
  }
}

void SdlDevice::ToggleFullscreen() {
  if (window_ == nullptr) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  forcePresent_ = true;
}

// ---- presenting ---------------------------------------------------------------

void SdlDevice::PresentIfDue() {
  if (window_ == nullptr || screen_ == nullptr) return;
  const int64_t now = Now();
  const bool blinkOn = CursorBlinkOn(now);
  if (!forcePresent_ && !showRequested_ && !shown_.BlinkTurned(*screen_, blinkOn)) return;
  if (now - lastPresentNs_ < refreshNs_) return;  // at most once per refresh
  if (!forcePresent_ && !shown_.Differs(*screen_, blinkOn)) {
    showRequested_ = false;
    return;
  }
  Render(blinkOn);
  lastPresentNs_ = now;
  showRequested_ = false;
  forcePresent_ = false;
  ++presents_;
}

void SdlDevice::Render(bool blinkOn) {
  const Screen& s = *screen_;
  shown_.Remember(s, blinkOn);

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
  const PictureArea area = PlacePicture(outW, outH);
  const SDL_Rect dest{area.x, area.y, area.w, area.h};
  const PictureScaling scaling = ScalePicture(area, width, height);
  SDL_Texture* picture = scaling.reduce ? Reduce(indices, width, height, area)
                                        : Enlarge(indices, width, height, source, area, scaling);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (picture != nullptr) SDL_RenderCopy(renderer_, picture, nullptr, &dest);
  if (paused_) DrawPauseBanner(area);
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

// Whole pixels first (nearest, into a stage that covers the area), then the
// remaining fraction smoothed, so the pixels stay sharp at any size.
SDL_Texture* SdlDevice::Enlarge(const uint8_t* indices, int width, int height, SDL_Texture* source,
                                const PictureArea& area, const PictureScaling& scaling) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(source, nullptr, &pixels, &pitch) == 0) {
    ExpandIndexed(indices, width, height, pixels, pitch);
    SDL_UnlockTexture(source);
  }
  if (scaling.stageWidth == area.w && scaling.stageHeight == area.h) return source;
  if (!SDL_RenderTargetSupported(renderer_)) return source;
  if (stage_ == nullptr || stageWidth_ != scaling.stageWidth ||
      stageHeight_ != scaling.stageHeight) {
    if (stage_ != nullptr) SDL_DestroyTexture(stage_);
    stageWidth_ = scaling.stageWidth;
    stageHeight_ = scaling.stageHeight;
    stage_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               stageWidth_, stageHeight_);
    if (stage_ != nullptr) SDL_SetTextureScaleMode(stage_, SDL_ScaleModeLinear);
  }
  if (stage_ != nullptr && SDL_SetRenderTarget(renderer_, stage_) == 0) {
    SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    return stage_;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  return source;
}

// Below the source's size: every window pixel the average of what it covers.
SDL_Texture* SdlDevice::Reduce(const uint8_t* indices, int width, int height,
                               const PictureArea& area) {
  expanded_.resize(static_cast<size_t>(width) * height);
  ExpandIndexed(indices, width, height, expanded_.data(), width * 4);
  if (reduced_ == nullptr || reducedWidth_ != area.w || reducedHeight_ != area.h) {
    if (reduced_ != nullptr) SDL_DestroyTexture(reduced_);
    reducedWidth_ = area.w;
    reducedHeight_ = area.h;
    reduced_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 area.w, area.h);
    if (reduced_ == nullptr) return nullptr;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(reduced_, nullptr, &pixels, &pitch) == 0) {
    AreaAverage(expanded_.data(), width, height, width, static_cast<uint32_t*>(pixels), area.w,
                area.h, pitch / 4);
    SDL_UnlockTexture(reduced_);
  }
  return reduced_;
}
