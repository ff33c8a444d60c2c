// SPDX-License-Identifier: GPL-2.0-or-later
// The game controller's buttons as keys, which every device reads.
#include "platform/common/gamepad_map.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {
TEST(GamepadMap, ButtonsStandForTheKeysAPlayerExpects) {
  const struct {
    PadButton button;
    std::optional<RawKey> key;
    bool repeats;
  } cases[] = {
      {PadButton::Up, RawKey{0, 72}, true},
      {PadButton::Down, RawKey{0, 80}, true},
      {PadButton::Left, RawKey{0, 75}, true},
      {PadButton::Right, RawKey{0, 77}, true},
      {PadButton::A, RawKey{' ', 0}, false},
      {PadButton::Start, RawKey{13, 0}, false},
      {PadButton::B, RawKey{13, 0}, false},
      {PadButton::X, RawKey{0, 59}, false},
      {PadButton::Y, RawKey{0, 60}, false},
      {PadButton::LeftShoulder, RawKey{0, 71}, false},
      {PadButton::RightShoulder, RawKey{0, 79}, false},
      {PadButton::Back, RawKey{27, 0}, false},
      {PadButton::Guide, std::nullopt, false},
  };
  for (const auto& c : cases) {
    const std::string_view name = PadButtonInfo(c.button).name;
    const auto key = PadButtonKey(c.button, false);
    ASSERT_EQ(key.has_value(), c.key.has_value()) << name;
    EXPECT_EQ(PadButtonRepeats(c.button), c.repeats) << name;
    if (!key) continue;
    EXPECT_EQ(key->character, c.key->character) << name;
    EXPECT_EQ(key->scanCode, c.key->scanCode) << name;
  }
}

TEST(GamepadMap, WhatCostsSomethingIsOffTheReflexButtons) {
  // Esc (a life; in the main menu, the program) only on Back, and Back does
  // nothing in the main menu; "q" and Page Down (the game) on no button.
  for (const PadButtonRow& row : kPadButtons) {
    for (bool inMainMenu : {false, true}) {
      const auto key = PadButtonKey(row.button, inMainMenu);
      if (!key) continue;
      if (row.button != PadButton::Back) {
        EXPECT_NE(key->character, 27) << row.name;
      }
      EXPECT_NE(key->character, 'q') << row.name;
      EXPECT_NE(key->character, 'Q') << row.name;
      EXPECT_FALSE(key->character == 0 && key->scanCode == 81) << row.name;
    }
  }
  // In the main menu no button gives what quits there: Esc, or Left, whose
  // scan code is the hotkey of "Konec".
  for (const PadButtonRow& row : kPadButtons) {
    const auto key = PadButtonKey(row.button, true);
    if (!key) continue;
    EXPECT_NE(key->character, 27) << row.name;
    EXPECT_NE(std::toupper(key->character), 'K') << row.name;
    EXPECT_FALSE(key->character == 0 && key->scanCode == 'K') << row.name;
  }
  EXPECT_FALSE(PadButtonKey(PadButton::Back, true));
  EXPECT_FALSE(PadButtonKey(PadButton::Left, true));
  EXPECT_EQ(PadButtonKey(PadButton::Left, false)->scanCode, 75) << "elsewhere Left walks";
  EXPECT_EQ(PadButtonKey(PadButton::Start, true)->character, 13) << "Start still chooses";
}

TEST(GamepadMap, AHeldDirectionRepeatsAtItsPaceAndALateLookRepeatsOnce) {
  constexpr int64_t due = kPadRepeatDelayNs;
  EXPECT_EQ(NextPadRepeatNs(due, due), due + kPadRepeatIntervalNs);
  EXPECT_EQ(NextPadRepeatNs(due, due + 5), due + kPadRepeatIntervalNs) << "on its grid";
  const int64_t late = due + 10 * kPadRepeatIntervalNs;
  EXPECT_EQ(NextPadRepeatNs(due, late), late + kPadRepeatIntervalNs) << "no burst after a stall";
}
}  // namespace
