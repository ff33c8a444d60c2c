// SPDX-License-Identifier: GPL-2.0-or-later
// What a game controller's buttons mean to the game, for every device that
// reads one: each button stands for a key of the PC's keyboard, the
// directions repeat while held like a held arrow, and what costs something
// stays off the buttons pressed by reflex. A device names its buttons by this
// enum (the layout of an Xbox pad) and asks here for their keys.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/device.h"

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,  // Select, View, Share
  Guide,
  Start,
  LeftShoulder,
  RightShoulder,
  Up,
  Down,
  Left,
  Right,
};

struct PadButtonRow {
  PadButton button;
  std::string_view name;
  std::optional<RawKey> key;  // nothing: the game never sees the button
  bool repeats;               // held, it repeats like a held arrow
  bool inMainMenu;            // false: in the main menu the button does nothing
};

// Esc gives up a life, and in the main menu it ends the program, as Left does
// there (its scan code is the hotkey "K" of "Konec"): Back, which sits beside
// Start, and Left give nothing in the main menu. Leaving the game ("q", Page
// Down) has no button at all.
inline constexpr std::array<PadButtonRow, 13> kPadButtons{{
    {PadButton::A, "A", RawKey{' ', 0}, false, true},  // a bomb; switches a setting
    {PadButton::B, "B", RawKey{13, 0}, false, true},   // Enter
    {PadButton::X, "X", RawKey{0, 59}, false, true},   // F1: the key help
    {PadButton::Y, "Y", RawKey{0, 60}, false, true},   // F2: save the game
    {PadButton::Back, "Back", RawKey{27, 0}, false, false},
    {PadButton::Guide, "Guide", std::nullopt, false, true},  // the device's own
    {PadButton::Start, "Start", RawKey{13, 0}, false, true},
    {PadButton::LeftShoulder, "LeftShoulder", RawKey{0, 71}, false, true},    // Home: slower
    {PadButton::RightShoulder, "RightShoulder", RawKey{0, 79}, false, true},  // End: faster
    {PadButton::Up, "Up", RawKey{0, 72}, true, true},
    {PadButton::Down, "Down", RawKey{0, 80}, true, true},
    {PadButton::Left, "Left", RawKey{0, 75}, true, false},
    {PadButton::Right, "Right", RawKey{0, 77}, true, true},
}};

// A held direction repeats after this, then at this pace: the usual desktop
// key repeat.
inline constexpr int64_t kPadRepeatDelayNs = 500'000'000;
inline constexpr int64_t kPadRepeatIntervalNs = 40'000'000;

// A stick's travel, as a fraction of the whole, that presses a direction, and
// the lesser travel that lets it go, so a stick held near the edge never
// flickers.
inline constexpr double kStickPressTravel = 0.49;
inline constexpr double kStickReleaseTravel = 0.24;

// The button's row (the table stands in the enum's order).
const PadButtonRow& PadButtonInfo(PadButton button);
// The key the button gives, or nothing; inMainMenu: the main menu is up.
std::optional<RawKey> PadButtonKey(PadButton button, bool inMainMenu);
bool PadButtonRepeats(PadButton button);
// When a held direction next repeats, given when it was due last: a late look
// repeats once, not in a burst.
int64_t NextPadRepeatNs(int64_t dueNs, int64_t nowNs);
