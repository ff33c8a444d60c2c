// SPDX-License-Identifier: GPL-2.0-or-later
// Game controllers through SDL's game controller API, as keys of the PC's
// keyboard by the shared button table (platform/common/gamepad_map.h): the
// D-pad and the left stick as the arrows, held ones repeating. Controllers
// plugged in while the game runs work.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/key_buffer.h"
#include "platform/common/gamepad_map.h"

// The button of the shared table that an SDL button is, or nothing.
std::optional<PadButton> PadButtonOf(SDL_GameControllerButton button);

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Takes a controller event (plugged, unplugged, button, stick); true when
  // a button or direction was newly pressed. With `queue` false a press is
  // not passed on (it ends a pause instead).
  bool Handle(const SDL_Event& event, int64_t nowNs, KeyBuffer& keys, bool queue);
  // Queues the auto-repeats of held directions that are due.
  void Repeat(int64_t nowNs, KeyBuffer& keys);
  // When the next auto-repeat is due, or INT64_MAX.
  int64_t NextRepeatNs() const;
  void CloseAll();
  // While the main menu is up, buttons that would end the program there at
  // one press give nothing.
  void SetInMainMenu(bool inMainMenu) { inMainMenu_ = inMainMenu; }

 private:
  struct Held {
    RawKey key;
    bool repeats = false;
    int64_t nextRepeatNs = 0;
  };
  // One source number per controller and button (stick directions after the buttons).
  static int Source(SDL_JoystickID id, int button);
  void Press(int source, RawKey key, bool repeats, int64_t nowNs, KeyBuffer& keys, bool queue);
  void Release(int source, KeyBuffer& keys);
  bool Stick(SDL_JoystickID id, int axis, int value, int64_t nowNs, KeyBuffer& keys, bool queue);

  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<int, Held> held_;
  bool inMainMenu_ = false;
};
