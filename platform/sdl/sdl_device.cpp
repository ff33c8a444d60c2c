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
#include <utility>

#include "platform/common/frame.h"
#include "platform/common/square_wave.h"
#include "platform/common/wall_clock.h"
#include "platform/sdl/key_map.h"

namespace {
// The few microseconds of drawing between two waits never add up to a drift.
constexpr int64_t kSlackNs = 2 * kNsPerMs;
// Events are looked at at least this often while the program waits.
constexpr int64_t kPumpNs = 10 * kNsPerMs;

// The displays' bounds, for a window that should open where it stood.
std::vector<ScreenRect> Displays() {
  std::vector<ScreenRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) == 0) displays.push_back(ScreenRect{r.x, r.y, r.w, r.h});
  }
  return displays;
}
}  // namespace

SdlDevice::SdlDevice(std::string windowFile)
    : windowFile_(std::move(windowFile)), clock_(kSlackNs) {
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
  // Where the player left it, on a display that is still there.
  if (!windowFile_.empty()) windowSettings_ = ReadWindowFile(windowFile_, texts_);
  const OpeningPlace place =
      PlaceOpeningWindow(windowSettings_, Displays(), {usable.x, usable.y, usable.w, usable.h},
                         Surface::Width * scale, Surface::Height * scale);
  window_ = SDL_CreateWindow("VANT 02", place.centred ? SDL_WINDOWPOS_CENTERED : place.rect.x,
                             place.centred ? SDL_WINDOWPOS_CENTERED : place.rect.y, place.rect.w,
                             place.rect.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) return fail(SDL_GetError());
  NoteWindowedPlace();
  if (windowSettings_.fullScreen) ToggleFullscreen();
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
  gate_.Force();
  PresentIfDue();
  return true;
}

void SdlDevice::CloseWindow() {
  if (window_ != nullptr && !windowFile_.empty()) {
    windowSettings_.fullScreen = IsFullScreen();
    WriteWindowFile(windowFile_, windowSettings_, texts_);
  }
  if (resampled_ != nullptr) SDL_DestroyTexture(resampled_);
  if (bannerTexture_ != nullptr) SDL_DestroyTexture(bannerTexture_);
  if (noticeTexture_ != nullptr) SDL_DestroyTexture(noticeTexture_);
  resampled_ = bannerTexture_ = noticeTexture_ = nullptr;
  noticeDrawn_.clear();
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
  gate_.Request();
  Pump();
  PresentIfDue();
}

// ---- time ----------------------------------------------------------------

int64_t SdlDevice::NextWakeNs(int64_t now, int64_t idleNs) const {
  int64_t wake = std::min(now + idleNs, gamepads_.NextRepeatNs());
  if (window_ == nullptr) return wake;
  if (!notice_.empty()) wake = std::min(wake, noticeUntilNs_);
  return gate_.LookBy(screen_, now, lastPresentNs_ + refreshNs_, wake);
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

void SdlDevice::Wait(int ms) { SleepUntil(clock_.Wait(Now(), ms)); }

int64_t SdlDevice::NowMs() { return Now() / kNsPerMs; }

LocalTime SdlDevice::Clock() { return WallClockNow(); }

uint32_t SdlDevice::RandomSeed() {
  const uint64_t perf = SDL_GetPerformanceCounter();
  return static_cast<uint32_t>(perf ^ (perf >> 32) ^ static_cast<uint64_t>(std::time(nullptr)));
}

// ---- speaker ---------------------------------------------------------------

void SdlDevice::Sound(int hz) {
  if (screen_ != nullptr) gate_.Request();
  const int64_t at = clock_.Tone(Now());
  const int32_t divisor = SpeakerDivisor(hz);
  soundDivisor_ = divisor;
  while (!speaker_.Schedule(at, divisor)) SleepUntil(Now() + kNsPerMs);
  const int64_t now = Now();
  if (const auto until = clock_.CatchUpUntil(now)) {
    SleepUntil(*until);
  } else if (now - lastPumpNs_ >= refreshNs_) {
    Pump();
    PresentIfDue();
  }
}

// ---- keyboard and events ------------------------------------------------------

void SdlDevice::QueuePointer(PointerEvent::Kind kind, int windowX, int windowY) {
  if (!wantsPointer_ || window_ == nullptr) return;
  // Window coordinates to the renderer's pixels, where the picture's area is.
  int windowW = 0, windowH = 0, outW = 0, outH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  if (windowW <= 0 || windowH <= 0) return;
  const auto event =
      PointerOnPicture(kind, windowX * outW / windowW, windowY * outH / windowH, shownArea_);
  if (!event) return;
  pointer_.Push(*event);
}

void SdlDevice::Share(std::string_view link) {
  const std::string text(link);
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
  SDL_SetClipboardText(text.c_str());
}

bool SdlDevice::PointerReady() {
  wantsPointer_ = true;
  Pump();
  PresentIfDue();
  return !pointer_.Empty();
}

PointerEvent SdlDevice::TakePointer() { return pointer_.Take(); }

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
  speaker_.Schedule(std::max(start, clock_.Ns()), 0);
  gate_.Force();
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
  clock_.Skip(Now() - start);
  speaker_.Schedule(std::max(Now(), clock_.Ns()), soundDivisor_);
  gate_.Force();
}

void SdlDevice::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quitSeen_ = true;
      break;
    case SDL_WINDOWEVENT:
      // Exposed, resized, restored, moved to another display: draw it anew.
      gate_.Force();
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) paused_ = true;
      // Another window took the keyboard: the game waits for the player.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && windowSettings_.pauseOnFocusLoss) {
        paused_ = true;
      }
      if (event.window.event == SDL_WINDOWEVENT_MOVED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        NoteWindowedPlace();
      }
      break;
    case SDL_MOUSEMOTION:
      if (pointerHidden_) SDL_ShowCursor(SDL_ENABLE);
      pointerHidden_ = false;
      if (event.motion.state & SDL_BUTTON_LMASK) {
        QueuePointer(PointerEvent::Kind::Move, event.motion.x, event.motion.y);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A click ends a pause as a key does; the game itself takes no mouse.
      if (pointerHidden_) SDL_ShowCursor(SDL_ENABLE);
      pointerHidden_ = false;
      if (paused_) {
        paused_ = false;
        break;
      }
      if (event.button.button == SDL_BUTTON_LEFT) {
        QueuePointer(PointerEvent::Kind::Down, event.button.x, event.button.y);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        QueuePointer(PointerEvent::Kind::Up, event.button.x, event.button.y);
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Scancode scancode = event.key.keysym.scancode;
      const Uint16 modifiers = event.key.keysym.mod;
      // Text input that follows a key-down comes from that key.
      lastKeyDown_ = scancode;
      lastKeyDownRepeated_ = event.key.repeat != 0;
      // The pointer stands aside while the keys play.
      if (!pointerHidden_) SDL_ShowCursor(SDL_DISABLE);
      pointerHidden_ = true;
      if (scancode == claimedKey_) break;
      // The key that ended a pause stays the pause's while it is held.
      if (scancode == resumedBy_) {
        if (event.key.repeat) break;
        resumedBy_ = SDL_SCANCODE_UNKNOWN;
      }
      if (IsFullscreenToggle(scancode, modifiers)) {
        if (!event.key.repeat) ToggleFullscreen();
        break;
      }
      // The window's own keys: their text never reaches the game either.
      if (IsScalingToggle(scancode, modifiers) || IsScreenshotKey(scancode)) {
        claimedKey_ = scancode;
        if (IsScreenshotKey(scancode)) {
          TakeScreenshot();
        } else {
          ToggleScaling();
        }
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
      if (event.key.keysym.scancode == claimedKey_) claimedKey_ = SDL_SCANCODE_UNKNOWN;
      keys_.Release(event.key.keysym.scancode);
      break;
    case SDL_TEXTINPUT:
      // Text that a pause's own key typed is not for the game.
      if (paused_ || lastKeyDown_ == resumedBy_ || lastKeyDown_ == claimedKey_) break;
      for (const RawKey& key : TranslateText(event.text.text)) {
        Queue(key, lastKeyDown_, lastKeyDownRepeated_);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      // The pad's Guide button is the window's screenshot key.
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_GUIDE) {
        TakeScreenshot();
        break;
      }
      if (gamepads_.Handle(event, Now(), keys_, !paused_)) paused_ = false;
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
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
