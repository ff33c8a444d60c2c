// SPDX-License-Identifier: GPL-2.0-or-later
// The windowed machine on SDL2: one window that shows the text screen or the
// graphics surface as one monitor did, the keyboard with the PC's 15-key
// buffer, and the PC speaker. Drawing never presents by itself: the picture
// is shown whenever the program waits, reads keys or sounds a tone, at most
// once per display refresh.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/device.h"
#include "base/key_buffer.h"
#include "platform/common/frame.h"
#include "platform/common/pause_banner.h"
#include "platform/common/shown_picture.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/speaker.h"
#include "view/screen.h"
#include "view/text_render.h"

// Thrown from a device call when the player closes the window; the program
// then quits as from its menu.
struct WindowClosed {};

class SdlDevice : public Device {
 public:
  // The fixed time every speaker change takes, as on the original machine.
  static constexpr int64_t ToneCostNs = 7500;

  SdlDevice();
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  bool Open() override;
  void Show(const Screen& screen) override;
  bool KeyReady() override;
  uint8_t TakeKey() override;
  void Sound(int hz) override;
  void Wait(int ms) override;
  int64_t NowMs() override;
  LocalTime Clock() override;
  uint32_t RandomSeed() override;
  bool Recording() const override { return false; }
  // The word the pause banner shows, in the player's language.
  void SetPauseWord(std::string word) { pauseWord_ = std::move(word); }

  // Opens the sound device, silencing the sound library's own complaints;
  // Open does it once there is a window. True when sound will be heard.
  bool OpenSound();
  // Takes the window off the screen (the program is ending).
  void CloseWindow();
  bool WindowOpen() const { return window_ != nullptr; }
  // How often the picture was shown, for measurements.
  int64_t PresentCount() const { return presents_; }
  const Speaker& SpeakerOutput() const { return speaker_; }

 private:
  int64_t Now() { return speaker_.NowNs(); }
  // Moves the program's time on by durationNs, from where it stands or from
  // now if it has fallen behind; returns where the move started.
  int64_t AdvanceProgramTime(int64_t durationNs);
  void Pump();
  void ThrowIfClosed();
  void SitOutPause();
  void DrawPauseBanner(const PictureArea& area);
  void HandleEvent(const SDL_Event& event);
  void PresentIfDue();
  void Render(bool blinkOn);
  // The picture's texture at the area's size, or one the renderer stretches by whole pixels.
  SDL_Texture* Enlarge(const uint8_t* indices, int width, int height, SDL_Texture* source,
                       const PictureArea& area, const PictureScaling& scaling);
  SDL_Texture* Reduce(const uint8_t* indices, int width, int height, const PictureArea& area);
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
  bool lastKeyDownRepeated_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* surfaceTexture_ = nullptr;
  SDL_Texture* textTexture_ = nullptr;
  SDL_Texture* stage_ = nullptr;  // the picture at whole scales, before smoothing
  int stageWidth_ = 0, stageHeight_ = 0;
  SDL_Texture* reduced_ = nullptr;  // the picture averaged down below its own size
  int reducedWidth_ = 0, reducedHeight_ = 0;
  std::vector<uint32_t> expanded_;
  bool videoReady_ = false;
  bool openFailed_ = false;

  const Screen* screen_ = nullptr;
  bool showRequested_ = false;
  bool forcePresent_ = false;
  // What the window shows now.
  ShownPicture shown_;  // what the display shows now
  std::unique_ptr<TextPixels> textPixels_;

  int64_t refreshNs_ = 16666667;
  int64_t lastPresentNs_ = INT64_MIN / 2;
  int64_t lastPumpNs_ = INT64_MIN / 2;
  int64_t programNs_ = 0;
  int64_t presents_ = 0;
  bool quitSeen_ = false;
  bool closing_ = false;
};
