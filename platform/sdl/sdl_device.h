// SPDX-License-Identifier: GPL-2.0-or-later
// The windowed machine on SDL2: one window that shows the text screen or the
// graphics surface as one monitor did, the keyboard with the PC's 15-key
// buffer, and the PC speaker. Drawing never presents by itself: the picture
// is shown whenever the program waits, reads keys or sounds a tone, at most
// once per display refresh. The window keeps its place, size, full screen and
// scaling in a file of its own, takes screenshots, and pauses when it is
// minimised or loses the keyboard.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/device.h"
#include "base/key_buffer.h"
#include "platform/common/frame.h"
#include "platform/common/pacing.h"
#include "platform/common/pause_banner.h"
#include "platform/common/pointer_map.h"
#include "platform/common/window_file.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/speaker.h"
#include "view/screen.h"
#include "view/text_render.h"

// Thrown from a device call when the player closes the window; the program
// then quits as from its menu.
struct WindowClosed {};

class SdlDevice : public Device {
 public:
  // windowFile: where the window keeps what the player set ("": nowhere).
  explicit SdlDevice(std::string windowFile = "");
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  bool Open() override;
  void Show(const Screen& screen) override;
  bool KeyReady() override;
  uint8_t TakeKey() override;
  // The mouse (and touch, which SDL turns into the mouse) over the picture;
  // kept only once the program has asked, so the game never sees any.
  bool PointerReady() override;
  PointerEvent TakePointer() override;
  void Sound(int hz) override;
  void Wait(int ms) override;
  int64_t NowMs() override;
  LocalTime Clock() override;
  uint32_t RandomSeed() override;
  bool Recording() const override { return false; }
  // The word the pause banner shows, in the player's language.
  void SetPauseWord(std::string word) { pauseWord_ = std::move(word); }
  // The window's own words in the program's language; Czech until then.
  void SetWindowTexts(WindowTexts texts) { texts_ = std::move(texts); }
  void MainMenuUp(bool up) override;
  // The link on standard output and on the clipboard, ready to paste.
  void Share(std::string_view link) override;

  // Opens the sound device, silencing the sound library's own complaints;
  // Open does it once there is a window. True when sound will be heard.
  bool OpenSound();
  // Takes the window off the screen (the program is ending), keeping its
  // place, size, full screen and scaling in the window file.
  void CloseWindow();
  bool WindowOpen() const { return window_ != nullptr; }
  // How often the picture was shown, for measurements.
  int64_t PresentCount() const { return gate_.Presents(); }
  const Speaker& SpeakerOutput() const { return speaker_; }

 private:
  int64_t Now() { return speaker_.NowNs(); }
  void Pump();
  void ThrowIfClosed();
  void SitOutPause();
  // The window's own (sdl_window.cpp): its keys, its place, the picture.
  void DrawPauseBanner(const PictureArea& area);
  void DrawNotice(const PictureArea& area, int64_t now);
  // Says text over the picture for a moment.
  void ShowNotice(std::string text);
  void TakeScreenshot();
  void ToggleScaling();
  // Remembers where the window stands while it is a window.
  void NoteWindowedPlace();
  bool IsFullScreen() const;
  void HandleEvent(const SDL_Event& event);
  void PresentIfDue();
  void Render(bool blinkOn);
  // The picture at a whole multiple: the source, which the renderer enlarges
  // by whole pixels.
  SDL_Texture* Exact(const uint8_t* indices, int width, int height, SDL_Texture* source);
  // Any other size: each window pixel the average of the source it covers.
  SDL_Texture* Resampled(const uint8_t* indices, int width, int height, const PictureArea& area);
  void SleepUntil(int64_t targetNs);
  // When the picture next needs a look, or after idleNs at the latest.
  int64_t NextWakeNs(int64_t now, int64_t idleNs) const;
  void ToggleFullscreen();
  // Into the keyboard buffer as a press, or as an auto-repeat of key `source`.
  void Queue(RawKey key, int source, bool repeated);

  Speaker speaker_;
  KeyBuffer keys_;
  Gamepads gamepads_;
  bool gamepadsReady_ = false;
  int lastKeyDown_ = SDL_SCANCODE_UNKNOWN;
  // Paused by the player (Pause, F12) or by minimising the window.
  bool paused_ = false;
  std::string pauseWord_{kPauseWord};
  int resumedBy_ = SDL_SCANCODE_UNKNOWN;  // the key that ended a pause, while held
  int32_t soundDivisor_ = 0;              // what the speaker sounds, for after a pause
  SDL_Texture* bannerTexture_ = nullptr;
  int bannerScale_ = 0, bannerWidth_ = 0, bannerHeight_ = 0;
  // A notice over the picture, until noticeUntilNs_.
  std::string notice_;
  int64_t noticeUntilNs_ = 0;
  SDL_Texture* noticeTexture_ = nullptr;
  std::string noticeDrawn_;
  int noticeScale_ = 0, noticeWidth_ = 0, noticeHeight_ = 0;
  // The window's file and what it holds; the place is the window's last
  // place as a window (not in full screen).
  std::string windowFile_;
  WindowSettings windowSettings_;
  WindowTexts texts_;
  int claimedKey_ = SDL_SCANCODE_UNKNOWN;  // a key the window took, while held
  bool pointerHidden_ = false;
  bool wantsPointer_ = false;
  PointerQueue pointer_;
  PictureArea shownArea_;  // where the picture stood when last presented
  void QueuePointer(PointerEvent::Kind kind, int windowX, int windowY);
  bool lastKeyDownRepeated_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* surfaceTexture_ = nullptr;
  SDL_Texture* textTexture_ = nullptr;
  SDL_Texture* resampled_ = nullptr;  // the picture at a size not a whole multiple
  int resampledWidth_ = 0, resampledHeight_ = 0;
  std::vector<uint32_t> expanded_;
  bool videoReady_ = false;
  bool openFailed_ = false;

  const Screen* screen_ = nullptr;
  PresentGate gate_;
  std::unique_ptr<TextPixels> textPixels_;

  int64_t refreshNs_ = 16666667;
  int64_t lastPresentNs_ = INT64_MIN / 2;
  int64_t lastPumpNs_ = INT64_MIN / 2;
  ProgramClock clock_;
  bool quitSeen_ = false;
  bool closing_ = false;
};
