// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_gamepads.h"

#include <array>

namespace {
// The browser's "standard" layout, button by button.
constexpr std::array<std::optional<PadButton>, 17> kStandard{{
    PadButton::A,
    PadButton::B,
    PadButton::X,
    PadButton::Y,
    PadButton::LeftShoulder,
    PadButton::RightShoulder,
    std::nullopt,
    std::nullopt,  // the triggers
    PadButton::Back,
    PadButton::Start,
    std::nullopt,
    std::nullopt,  // the sticks pressed
    PadButton::Up,
    PadButton::Down,
    PadButton::Left,
    PadButton::Right,
    PadButton::Guide,
}};
// The order is that of travel in Update, which pairs the two arrays by index: -y, y, -x, x.
// Changing one without the other turns the stick.
constexpr std::array<PadButton, 4> kStickDirections{PadButton::Up, PadButton::Down, PadButton::Left,
                                                    PadButton::Right};
}  // namespace

std::optional<PadButton> StandardPadButton(int index) {
  if (index < 0 || index >= static_cast<int>(kStandard.size())) return std::nullopt;
  return kStandard[static_cast<size_t>(index)];
}

// Acts on edges only: held_ has an entry for each input now down, and a call that finds no change
// does nothing, so the page may hand over the same state every frame.
bool WebGamepads::Set(int source, std::optional<RawKey> key, bool repeats, bool down, int64_t nowNs,
                      KeyBuffer& keys, bool queue) {
  const bool held = held_.count(source) != 0;
  if (down == held) return false;
  if (!down) {
    keys.Release(source);
    held_.erase(source);
    return false;
  }
  // An input without a key is remembered too, so a button pressed in the main menu and held while
  // the menu closes gives nothing until it is pressed afresh. A press not queued does not repeat
  // either.
  held_[source] = Held{key.value_or(RawKey{}), repeats && key && queue, nowNs + kPadRepeatDelayNs};
  if (!key) return false;
  // A press kept from the queue still returns true: that is how the caller learns of it.
  if (queue) keys.Press(*key, source);
  return true;
}

bool WebGamepads::Update(int pad, uint32_t pressed, double x, double y, int64_t nowNs,
                         KeyBuffer& keys, bool queue) {
  bool any = false;
  for (int i = 0; i < static_cast<int>(kStandard.size()); ++i) {
    const auto button = StandardPadButton(i);
    const std::optional<RawKey> key = button ? PadButtonKey(*button, inMainMenu_) : std::nullopt;
    const bool repeats = button && PadButtonRepeats(*button);
    // Set stands to the right of |=, so it runs for every button even after any is true; with ||
    // the later ones would miss their change.
    any |= Set(Source(pad, i), key, repeats, (pressed >> i) & 1, nowNs, keys, queue);
  }
  // The stick: pressed past one travel, let go below a lesser one.
  const std::array<double, 4> travel{-y, y, -x, x};
  for (size_t d = 0; d < kStickDirections.size(); ++d) {
    // Pad 1's Up is 2000 + 32 + 17 = 2049.
    const int source = Source(pad, kStickFirst + static_cast<int>(d));
    const bool held = held_.count(source) != 0;
    const bool down = held ? travel[d] > kStickReleaseTravel : travel[d] > kStickPressTravel;
    any |=
        Set(source, PadButtonKey(kStickDirections[d], inMainMenu_), true, down, nowNs, keys, queue);
  }
  return any;
}

bool WebGamepads::Repeat(int64_t nowNs, KeyBuffer& keys) {
  bool any = false;
  for (auto& [source, held] : held_) {
    if (!held.repeats || nowNs < held.nextRepeatNs) continue;
    keys.Repeat(held.key, source);
    held.nextRepeatNs = NextPadRepeatNs(held.nextRepeatNs, nowNs);
    any = true;
  }
  return any;
}
