// SPDX-License-Identifier: GPL-2.0-or-later
// The machine in a browser page: the canvas shows the text screen or the
// graphics surface with the window's placement, keydown fills the PC's
// 15-key buffer, the speaker sounds through the page's audio, and the game
// folder lives in the browser's storage. The program's blocking calls yield
// to the page (Asyncify) only when they are ahead of the program's clock, so
// the game's pace is the window's. The picture is shown when the program
// waits, reads keys or sounds a tone, at most once per animation frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/device.h"
#include "base/key_buffer.h"
#include "platform/common/frame.h"
#include "platform/common/pacing.h"
#include "platform/common/pause_banner.h"
#include "platform/common/pointer_map.h"
#include "platform/common/shown_picture.h"
#include "platform/web/web_gamepads.h"
#include "platform/web/web_speaker.h"
#include "view/screen.h"
#include "view/text_render.h"

class WebDevice : public Device {
 public:
  // Where the page keeps the game folder, and where the shipped files come with it.
  static constexpr const char* kGameFolder = "/game";
  static constexpr const char* kShippedFolder = "/shipped";

  WebDevice();
  ~WebDevice() override;
  WebDevice(const WebDevice&) = delete;
  WebDevice& operator=(const WebDevice&) = delete;

  bool Open() override;
  // The word the pause banner shows, in the player's language.
  void SetPauseWord(std::string word) { pauseWord_ = std::move(word); }
  void Show(const Screen& screen) override;
  bool KeyReady() override;
  uint8_t TakeKey() override;
  // The browser's pointer events (mouse and touch) over the picture, kept
  // only once the program has asked, so the game never sees any.
  bool PointerReady() override;
  PointerEvent TakePointer() override;
  // A box on the page with the level's address and a copy button.
  void Share(std::string_view link) override;
  void Sound(int hz) override;
  void Wait(int ms) override;
  int64_t NowMs() override;
  LocalTime Clock() override;
  uint32_t RandomSeed() override;
  bool Recording() const override { return false; }
  bool Persist() override;
  void TextWanted(bool wanted) override;

  // Refreshes the shipped files in the game folder (every visit) and enters it.
  void PrepareFolder();
  // The program has ended: the page shows the listing or the report, waits
  // for "play again", and the device is ready for the next run.
  void EndAndWaitForPlayAgain(const std::string& listing, int exitCode, const std::string& report);

  // The page's address held a link that holds no level: the page says why.
  void RefuseLink(const std::string& report);

  // Called from the page's key events.
  bool HandleKeyDown(const char* code, const char* key, bool ctrl, bool alt, bool meta,
                     bool repeat);
  void HandleKeyUp(const char* code);
  // Called each animation frame for each controller the page sees (pressed:
  // the standard buttons, bit by bit; x, y: the left stick). True when a
  // key was pressed or repeated: the sleeping program wants it now.
  bool HandlePad(int pad, uint32_t pressed, double x, double y);
  void MainMenuUp(bool up) override { pads_.SetInMainMenu(up); }
  void PlaceCanvas();
  // Called from the page's pointer events: x, y in device pixels of the
  // picture's area (as PlacePicture measures it).
  void HandlePointer(PointerEvent::Kind kind, int x, int y);

 private:
  int64_t Now() const;
  // Gives the page its turn: presents, sounds, then sleeps until targetNs.
  void SleepUntil(int64_t targetNs);
  // Lets the page run once, for as long as ms (0: as briefly as it can).
  void Yield(int ms);
  // Holds the program while the page is paused; the clocks skip the pause.
  void HoldWhilePaused();
  void ShowPauseBanner();
  void PresentIfDue();
  void Render(bool blinkOn);

  WebSpeaker speaker_;
  KeyBuffer keys_;
  WebGamepads pads_;
  bool listening_ = false;
  std::string resumedBy_;  // the key that ended a pause, while it is held
  PictureArea area_;
  bool sounding_ = false;
  const Screen* screen_ = nullptr;
  PresentGate gate_;
  bool shownGraphics_ = true;
  std::unique_ptr<TextPixels> textPixels_;
  std::unique_ptr<uint8_t[]> rgba_;
  std::string pauseWord_{kPauseWord};
  ProgramClock clock_;
  int64_t lastYieldNs_ = 0;
  bool wantsPointer_ = false;
  PointerQueue pointer_;
};
