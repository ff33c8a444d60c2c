// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_device.h"

#include <dirent.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/common/frame.h"
#include "platform/common/pause_banner.h"
#include "platform/common/pointer_map.h"
#include "platform/common/square_wave.h"
#include "platform/common/wall_clock.h"
#include "platform/web/browser_keys.h"
#include "platform/web/web_page.h"

namespace {
// A browser's timers fire a few milliseconds late; a program that is late by
// less than this keeps its own time, so the lateness never adds up to a drift.
constexpr int64_t kSlackNs = 20 * kNsPerMs;
// Sound is rendered this far past now while the program waits for a key.
constexpr int64_t kIdleSoundNs = 20 * kNsPerMs;
// The longest sleep while the program waits for a key in silence.
constexpr int64_t kIdleNs = 250 * kNsPerMs;
// A program that polls for keys without waiting still lets the page run this often.
constexpr int64_t kPollYieldNs = 40 * kNsPerMs;
// One animation frame, the longest a waiting picture is held back.
constexpr int64_t kFrameNs = 16 * kNsPerMs;

constexpr std::array<uint32_t, 16> Rgba() {
  std::array<uint32_t, 16> table{};
  for (size_t i = 0; i < table.size(); ++i) {
    const uint32_t p = kPalette[i];
    // Bytes R, G, B, A in memory, as ImageData has them.
    table[i] = 0xFF000000u | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
  return table;
}
constexpr std::array<uint32_t, 16> kRgba = Rgba();

void ExpandRgba(const uint8_t* indices, size_t count, uint8_t* out) {
  auto* pixel = reinterpret_cast<uint32_t*>(out);
  for (size_t i = 0; i < count; ++i) pixel[i] = kRgba[indices[i] & 15];
}

// The sleeping program wakes early when a key comes (page.js keeps the timer).
EM_JS(void, vant_sleep, (int ms, int wakeOnKey), {
  Asyncify.handleSleep(function(wakeUp) { Module.vant.sleep(ms, wakeOnKey != 0, wakeUp); });
});

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* device) {
  return static_cast<WebDevice*>(device)->HandleKeyDown(e->code, e->key, e->ctrlKey, e->altKey,
                                                        e->metaKey, e->repeat);
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* e, void* device) {
  static_cast<WebDevice*>(device)->HandleKeyUp(e->code);
  return EM_FALSE;
}

// One number for each physical key, for the buffer to tell held keys apart.
int KeySource(std::string_view code) {
  return static_cast<int>(std::hash<std::string_view>{}(code));
}

// The page's gamepad poll, with the device it was given (PageListenPads).
extern "C" EMSCRIPTEN_KEEPALIVE int vant_pad_state(void* device, int pad, int pressed, double x,
                                                   double y) {
  return static_cast<WebDevice*>(device)->HandlePad(pad, static_cast<uint32_t>(pressed), x, y) ? 1
                                                                                               : 0;
}

#ifdef VANT02_PAGE_EDITOR
// The page's pointer events, with the device it was given (PageWantPointer).
// Only the editor asks for the pointer: the game's program goes without.
extern "C" EMSCRIPTEN_KEEPALIVE void vant_pointer(void* device, int kind, int x, int y) {
  static_cast<WebDevice*>(device)->HandlePointer(static_cast<PointerEvent::Kind>(kind), x, y);
}
#endif

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* device) {
  static_cast<WebDevice*>(device)->PlaceCanvas();
  return EM_FALSE;
}
}  // namespace

WebDevice::WebDevice()
    : textPixels_(std::make_unique<TextPixels>()),
      rgba_(std::make_unique<uint8_t[]>(Surface::Width * Surface::Height * 4)),
      clock_(kSlackNs) {
  clock_.Restart(Now());
  lastYieldNs_ = Now();
  // The browser's C library starts with a mask of 0777: files made without
  // any permission, which the page could not read back.
  umask(022);
}

WebDevice::~WebDevice() {
  PageWantPointer(nullptr);
  PageListenPads(nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
}

bool WebDevice::Open() {
  if (!listening_) {
    // Each registration adds a listener: once only, or every key would come twice.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKeyDown);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKeyUp);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, OnResize);
    PageListenPads(this);
    listening_ = true;
  }
  gate_.Force();
  PlaceCanvas();
  return true;
}

void WebDevice::Show(const Screen& screen) {
  screen_ = &screen;
  gate_.Request();
  PresentIfDue();
}

// ---- files ---------------------------------------------------------------------

namespace {
// Copies one file whole, as plain reads and writes: the C++ library's
// copy_file would bring its file streams and locales into the page's download.
void CopyWhole(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY);
  if (in < 0) return;
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) {
    char buffer[16384];
    ssize_t n = 0;
    while ((n = read(in, buffer, sizeof buffer)) > 0) {
      if (write(out, buffer, static_cast<size_t>(n)) != n) break;
    }
    close(out);
  }
  close(in);
}
}  // namespace

void WebDevice::PrepareFolder() {
  mkdir(kGameFolder, 0755);
  if (DIR* shipped = opendir(kShippedFolder)) {
    while (const dirent* entry = readdir(shipped)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      CopyWhole(std::string(kShippedFolder) + "/" + name, std::string(kGameFolder) + "/" + name);
    }
    closedir(shipped);
  }
  chdir(kGameFolder);
}

bool WebDevice::Persist() {
  // A save counts only once the browser's storage holds it.
  PageFlushStart();
  while (PageFlushState() == 0) Yield(2);
  return PageFlushState() > 0;
}

void WebDevice::TextWanted(bool wanted) { PageTextWanted(wanted); }

void WebDevice::EndAndWaitForPlayAgain(const std::string& listing, int exitCode,
                                       const std::string& report) {
  screen_ = nullptr;  // the program's screen has gone with it
  Sound(0);
  speaker_.RenderUpTo(std::max(clock_.Ns(), Now()));
  PageShowEnding(listing.c_str(), exitCode, report.c_str());
  while (!PagePlayAgainAsked()) Yield(50);
  keys_.Clear();
  pointer_.Clear();
  gate_.Force();
  clock_.Restart(Now());
  PageGameStarted();
}

// ---- time ------------------------------------------------------------------------

int64_t WebDevice::Now() const { return static_cast<int64_t>(PageNowMs() * kNsPerMs); }

void WebDevice::Yield(int ms) {
  vant_sleep(std::max(ms, 0), 0);
  lastYieldNs_ = Now();
  HoldWhilePaused();
}

// The program stands still: no time passes for it, the speaker is silent and
// "PAUZA" shows over the picture until the player presses a key.
void WebDevice::HoldWhilePaused() {
  if (!PagePaused()) return;
  const int64_t from = Now();
  ShowPauseBanner();
  while (PagePaused()) vant_sleep(100, 1);
  PageHideBanner();
  // The game stood still: its clock and its sound skip the pause.
  const int64_t paused = Now() - from;
  clock_.Skip(paused);
  speaker_.Shift(paused);
  lastYieldNs_ = Now();
  gate_.Force();
}

void WebDevice::SleepUntil(int64_t targetNs) {
  for (;;) {
    PresentIfDue();
    int64_t now = Now();
    speaker_.RenderUpTo(std::max(clock_.Ns(), now));
    // A timer never fires early; one asked for the last millisecond would be late.
    if (now >= targetNs - kNsPerMs) return;
    const int64_t wake =
        std::clamp(gate_.LookBy(screen_, now, now + kFrameNs, targetNs), now + kNsPerMs, targetNs);
    Yield(static_cast<int>((wake - now) / kNsPerMs));
  }
}

void WebDevice::Wait(int ms) {
  PageNoteWait(ms);
  SleepUntil(clock_.Wait(Now(), ms));
}

int64_t WebDevice::NowMs() { return Now() / kNsPerMs; }

LocalTime WebDevice::Clock() { return WallClockNow(); }

uint32_t WebDevice::RandomSeed() {
  const uint64_t now = static_cast<uint64_t>(Now());
  return static_cast<uint32_t>(now ^ (now >> 32) ^ static_cast<uint64_t>(std::time(nullptr)));
}

// ---- speaker ----------------------------------------------------------------------

void WebDevice::Sound(int hz) {
  if (screen_ != nullptr) gate_.Request();
  const int64_t at = clock_.Tone(Now());
  const int32_t divisor = SpeakerDivisor(hz);
  if (divisor != 0 && !sounding_) PageNoteTone(static_cast<double>(at) / kNsPerMs);
  sounding_ = divisor != 0;
  speaker_.Schedule(at, divisor);
  const int64_t now = Now();
  if (const auto until = clock_.CatchUpUntil(now)) {
    SleepUntil(*until);
  } else if (now - lastYieldNs_ > kPollYieldNs) {
    SleepUntil(now);
    Yield(0);
  }
}

// ---- keyboard ------------------------------------------------------------------------

bool WebDevice::HandleKeyDown(const char* code, const char* key, bool ctrl, bool alt, bool meta,
                              bool repeat) {
  const std::vector<RawKey> raw = TranslateBrowserKey(BrowserKeyPress{code, key, ctrl, alt, meta});
  const bool pauseKey = std::strcmp(code, "Pause") == 0;
  // The key that ended a pause stays the pause's while it is held.
  if (resumedBy_ == code) {
    if (repeat) return !raw.empty() || pauseKey;
    resumedBy_.clear();
  }
  if (PagePaused() || pauseKey) {
    // While paused, a key ends the pause and is not passed on.
    if (raw.empty() && !pauseKey) return false;
    if (repeat) return true;
    if (PagePaused()) resumedBy_ = code;
    PageTogglePause();
    return true;
  }
  if (raw.empty()) return false;
  for (const RawKey& k : raw) {
    if (repeat) {
      keys_.Repeat(k, KeySource(code));
    } else {
      keys_.Press(k, KeySource(code));
    }
  }
  return true;  // the page neither scrolls nor acts on the game's keys
}

void WebDevice::HandleKeyUp(const char* code) {
  if (resumedBy_ == code) resumedBy_.clear();
  keys_.Release(KeySource(code));
}

bool WebDevice::HandlePad(int pad, uint32_t pressed, double x, double y) {
  const int64_t now = Now();
  // While paused, a button ends the pause and is not passed on.
  const bool paused = PagePaused();
  const bool fresh = pads_.Update(pad, pressed, x, y, now, keys_, !paused);
  if (paused) {
    if (fresh) PageTogglePause();
    return fresh;
  }
  const bool repeated = pads_.Repeat(now, keys_);
  return fresh || repeated;
}

bool WebDevice::KeyReady() {
  HoldWhilePaused();
  PresentIfDue();
  if (keys_.Empty() && Now() - lastYieldNs_ > kPollYieldNs) {
    // A program polling without waiting still lets the page deliver keys.
    speaker_.RenderUpTo(std::max(clock_.Ns(), Now()));
    Yield(0);
  }
  return !keys_.Empty();
}

uint8_t WebDevice::TakeKey() {
  for (;;) {
    HoldWhilePaused();
    PresentIfDue();
    if (!keys_.Empty()) return keys_.Take();
    const int64_t now = Now();
    speaker_.RenderUpTo(std::max(clock_.Ns(), now + kIdleSoundNs));
    // A key wakes the sleep at once; sound, a held-back picture and the
    // cursor want a look sooner.
    const int64_t wake =
        gate_.LookBy(screen_, now, now + kFrameNs, now + (sounding_ ? kIdleSoundNs / 2 : kIdleNs));
    vant_sleep(static_cast<int>(std::max<int64_t>(wake - now, kNsPerMs) / kNsPerMs), 1);
    lastYieldNs_ = Now();
  }
}

// ---- pointer --------------------------------------------------------------------------

void WebDevice::HandlePointer(PointerEvent::Kind kind, int x, int y) {
  if (!wantsPointer_ || PagePaused()) return;
  const auto event = PointerOnPicture(kind, x, y, area_);
  if (!event) return;
  pointer_.Push(*event);
}

bool WebDevice::PointerReady() {
  if (!wantsPointer_) {
    wantsPointer_ = true;
    PageWantPointer(this);
  }
  HoldWhilePaused();
  PresentIfDue();
  return !pointer_.Empty();
}

PointerEvent WebDevice::TakePointer() { return pointer_.Take(); }

void WebDevice::RefuseLink(const std::string& report) { PageLinkRefused(report.c_str()); }

void WebDevice::Share(std::string_view link) { PageShare(std::string(link).c_str()); }

// ---- presenting ----------------------------------------------------------------------

void WebDevice::PresentIfDue() {
  if (screen_ == nullptr) return;
  if (!gate_.Due(*screen_, Now(), PageFrameDue())) return;
  Render(gate_.BlinkOn());
  gate_.Shown(*screen_);
}

void WebDevice::Render(bool blinkOn) {
  const Screen& s = *screen_;
  if (s.graphicsMode) {
    ExpandRgba(s.surface.pixels.data(), s.surface.pixels.size(), rgba_.get());
    PagePresent(rgba_.get(), Surface::Width, Surface::Height);
  } else {
    RenderTextScreen(s.text, *textPixels_, blinkOn);
    ExpandRgba(textPixels_->data(), textPixels_->size(), rgba_.get());
    PagePresent(rgba_.get(), kTextPixelWidth, kTextPixelHeight);
  }
  if (shownGraphics_ != s.graphicsMode) {
    shownGraphics_ = s.graphicsMode;
    PlaceCanvas();
  }
}

void WebDevice::PlaceCanvas() {
  area_ = ::PlacePicture(PageWidth(), PageHeight());
  const int rows = shownGraphics_ ? Surface::Height : kTextPixelHeight;
  const PictureScaling scaling = ScalePicture(area_, Surface::Width, rows);
  // Reduced, the browser averages; otherwise whole pixels to the stage, then
  // smoothed to the area, exact when the stage is the area.
  const int stageWidth = scaling.reduce ? area_.w : scaling.stageWidth;
  const int stageHeight = scaling.reduce ? area_.h : scaling.stageHeight;
  PagePlaceCanvas(area_.x, area_.y, area_.w, area_.h, stageWidth, stageHeight);
  if (PagePaused()) ShowPauseBanner();
  gate_.Force();
}

void WebDevice::ShowPauseBanner() {
  const PauseBanner banner = MakePauseBanner(PauseBannerScale(area_.h), pauseWord_);
  std::vector<uint32_t> rgba(banner.argb.size());
  for (size_t i = 0; i < rgba.size(); ++i) {
    const uint32_t p = banner.argb[i];
    rgba[i] = (p & 0xFF00FF00u) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF);
  }
  PageShowBanner(reinterpret_cast<const uint8_t*>(rgba.data()), banner.width, banner.height,
                 area_.x + (area_.w - banner.width) / 2, area_.y + (area_.h - banner.height) / 2);
}
