// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/gamepad.h"

#include <algorithm>
#include <climits>

namespace {
constexpr RawKey kUp{0, 72}, kDown{0, 80}, kLeft{0, 75}, kRight{0, 77};
// Stick travel that presses a direction, and the lesser travel that lets it go.
constexpr int kStickPress = 16000, kStickRelease = 8000;
constexpr int kStickFirst = SDL_CONTROLLER_BUTTON_MAX;  // after the buttons' sources

bool IsDirection(SDL_GameControllerButton button) {
  return button == SDL_CONTROLLER_BUTTON_DPAD_UP || button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ||
         button == SDL_CONTROLLER_BUTTON_DPAD_LEFT || button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}
}  // namespace

std::optional<RawKey> GamepadKey(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return kRight;
    case SDL_CONTROLLER_BUTTON_A:
      return RawKey{' ', 0};  // a bomb; toggles a setting
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      return RawKey{13, 0};  // Enter
    case SDL_CONTROLLER_BUTTON_X:
      return RawKey{0, 59};  // F1: the key help
    case SDL_CONTROLLER_BUTTON_Y:
      return RawKey{0, 60};  // F2: save the game
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return RawKey{0, 71};  // Home: slower
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return RawKey{0, 79};  // End: faster
    case SDL_CONTROLLER_BUTTON_BACK:
      return RawKey{27, 0};  // Esc, away from the buttons pressed by reflex
    default:
      return std::nullopt;
  }
}

Gamepads::~Gamepads() { CloseAll(); }

void Gamepads::CloseAll() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  open_.clear();
  held_.clear();
}

int Gamepads::Source(SDL_JoystickID id, int button) {
  // Above every keyboard scan code, so a key and a button never share one.
  return 1000 + static_cast<int>(id) * 64 + button;
}

bool Gamepads::Handle(const SDL_Event& event, int64_t nowNs, KeyBuffer& keys, bool queue) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      }
      return false;
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto found = open_.find(event.cdevice.which);
      if (found == open_.end()) return false;
      for (int b = 0; b < kStickFirst + 4; ++b) Release(Source(found->first, b), keys);
      SDL_GameControllerClose(found->second);
      open_.erase(found);
      return false;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      const auto key = GamepadKey(button);
      if (!key) return false;
      Press(Source(event.cbutton.which, button), *key, IsDirection(button), nowNs, keys, queue);
      return true;
    }
    case SDL_CONTROLLERBUTTONUP:
      Release(Source(event.cbutton.which, event.cbutton.button), keys);
      return false;
    case SDL_CONTROLLERAXISMOTION:
      return Stick(event.caxis.which, event.caxis.axis, event.caxis.value, nowNs, keys, queue);
    default:
      return false;
  }
}

// The left stick as four directions, each pressed past kStickPress and let
// go below kStickRelease, so a stick held near the edge never flickers.
bool Gamepads::Stick(SDL_JoystickID id, int axis, int value, int64_t nowNs, KeyBuffer& keys,
                     bool queue) {
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
  const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY;
  const int negative = Source(id, kStickFirst + (vertical ? 0 : 2));
  const int positive = negative + 1;
  const RawKey negativeKey = vertical ? kUp : kLeft;
  const RawKey positiveKey = vertical ? kDown : kRight;
  bool pressed = false;
  auto update = [&](int source, RawKey key, int travel) {
    const bool down = held_.count(source) != 0;
    if (!down && travel > kStickPress) {
      Press(source, key, true, nowNs, keys, queue);
      pressed = true;
    } else if (down && travel < kStickRelease) {
      Release(source, keys);
    }
  };
  update(negative, negativeKey, -value);
  update(positive, positiveKey, value);
  return pressed;
}

void Gamepads::Press(int source, RawKey key, bool repeats, int64_t nowNs, KeyBuffer& keys,
                     bool queue) {
  if (!queue) return;
  keys.Press(key, source);
  held_[source] = Held{key, repeats, nowNs + kRepeatDelayNs};
}

void Gamepads::Release(int source, KeyBuffer& keys) {
  keys.Release(source);
  held_.erase(source);
}

void Gamepads::Repeat(int64_t nowNs, KeyBuffer& keys) {
  for (auto& [source, held] : held_) {
    if (!held.repeats || nowNs < held.nextRepeatNs) continue;
    keys.Repeat(held.key, source);
    // A late look repeats once, not in a burst.
    held.nextRepeatNs += kRepeatIntervalNs;
    if (held.nextRepeatNs <= nowNs) held.nextRepeatNs = nowNs + kRepeatIntervalNs;
  }
}

int64_t Gamepads::NextRepeatNs() const {
  int64_t next = INT64_MAX;
  for (const auto& [source, held] : held_) {
    if (held.repeats) next = std::min(next, held.nextRepeatNs);
  }
  return next;
}
