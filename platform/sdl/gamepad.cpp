// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/gamepad.h"

#include <algorithm>
#include <climits>

namespace {
// Stick travel that presses a direction, and the lesser travel that lets it go.
constexpr int kStickPress = static_cast<int>(kStickPressTravel * 32767);
constexpr int kStickRelease = static_cast<int>(kStickReleaseTravel * 32767);
// The four sources from here on are up, down, left and right of the left stick, in that order.
constexpr int kStickFirst = SDL_CONTROLLER_BUTTON_MAX;  // after the buttons' sources
}  // namespace

std::optional<PadButton> PadButtonOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    default:
      return std::nullopt;
  }
}

Gamepads::~Gamepads() { CloseAll(); }

// The controllers in open_ are closed here or on removal. Clearing the map makes a second call
// harmless, such as the destructor's after an explicit one.
void Gamepads::CloseAll() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  open_.clear();
  held_.clear();
}

// Each controller has a block of 64 numbers, which must hold its buttons and the four stick
// directions. Controller 2, button 5 gives 1133.
int Gamepads::Source(SDL_JoystickID id, int button) {
  // Above every keyboard scan code, so a key and a button never share one.
  return 1000 + static_cast<int>(id) * 64 + button;
}

bool Gamepads::Handle(const SDL_Event& event, int64_t nowNs, KeyBuffer& keys, bool queue) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // When a controller is added, which is a device index; in the other events it is the
      // instance id. The map is therefore keyed by the id asked from the opened controller, or
      // removal would not find it.
      if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
      }
      return false;
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto found = open_.find(event.cdevice.which);
      if (found == open_.end()) return false;
      // Lets go of every source the controller could hold, or an arrow held at that moment would
      // stay in held_ and Repeat would go on queuing it.
      for (int b = 0; b < kStickFirst + 4; ++b) Release(Source(found->first, b), keys);
      SDL_GameControllerClose(found->second);
      open_.erase(found);
      return false;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto button = PadButtonOf(static_cast<SDL_GameControllerButton>(event.cbutton.button));
      if (!button) return false;
      const auto key = PadButtonKey(*button, inMainMenu_);
      if (!key) return false;
      Press(Source(event.cbutton.which, event.cbutton.button), *key, PadButtonRepeats(*button),
            nowNs, keys, queue);
      // True even when queue is false: the caller learns of the press though no key was passed on.
      return true;
    }
    case SDL_CONTROLLERBUTTONUP:
      // Only the source is needed, not the key, so a button pressed before the main menu came up
      // is still let go after it.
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
  // The right stick and the triggers are ignored.
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
  const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY;
  const int negative = Source(id, kStickFirst + (vertical ? 0 : 2));
  const int positive = negative + 1;
  const auto negativeKey = PadButtonKey(vertical ? PadButton::Up : PadButton::Left, inMainMenu_);
  const auto positiveKey = PadButtonKey(vertical ? PadButton::Down : PadButton::Right, inMainMenu_);
  bool pressed = false;
  auto update = [&](int source, std::optional<RawKey> key, int travel) {
    // held_ is the only record of a direction being down. While queue is false nothing is entered
    // there, so each further motion past kStickPress reports a press again.
    const bool down = held_.count(source) != 0;
    if (!down && travel > kStickPress) {
      if (!key) return;
      Press(source, *key, true, nowNs, keys, queue);
      pressed = true;
    } else if (down && travel < kStickRelease) {
      Release(source, keys);
    }
  };
  // Both directions are updated on every event, so a stick thrown straight from up to down lets go
  // of one and presses the other. The value is an int, so negating the lowest one, -32768, gives
  // 32768 without overflow.
  update(negative, negativeKey, -value);
  update(positive, positiveKey, value);
  return pressed;
}

void Gamepads::Press(int source, RawKey key, bool repeats, int64_t nowNs, KeyBuffer& keys,
                     bool queue) {
  // Nothing is entered in held_ either, so a press that is not queued starts no repeat.
  if (!queue) return;
  keys.Press(key, source);
  held_[source] = Held{key, repeats, nowNs + kPadRepeatDelayNs};
}

void Gamepads::Release(int source, KeyBuffer& keys) {
  keys.Release(source);
  held_.erase(source);
}

// Queues at most one repeat for a source in one call, however late the call comes, then moves that
// source's due time on.
void Gamepads::Repeat(int64_t nowNs, KeyBuffer& keys) {
  for (auto& [source, held] : held_) {
    if (!held.repeats || nowNs < held.nextRepeatNs) continue;
    keys.Repeat(held.key, source);
    held.nextRepeatNs = NextPadRepeatNs(held.nextRepeatNs, nowNs);
  }
}

int64_t Gamepads::NextRepeatNs() const {
  int64_t next = INT64_MAX;
  for (const auto& [source, held] : held_) {
    // Press sets nextRepeatNs for buttons that do not repeat too, so they must be passed over or
    // they would give a due time that Repeat never serves.
    if (held.repeats) next = std::min(next, held.nextRepeatNs);
  }
  return next;
}
