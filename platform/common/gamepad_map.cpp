// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/gamepad_map.h"

namespace {
// Finds a button's row by using its enum value as the index into kPadButtons, so the table must
// stand in the enum's order; this check stops the build when a row is out of place.
constexpr bool InEnumOrder() {
  for (size_t i = 0; i < kPadButtons.size(); ++i) {
    if (static_cast<size_t>(kPadButtons[i].button) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(), "kPadButtons has one row per PadButton, in the enum's order");
}  // namespace

const PadButtonRow& PadButtonInfo(PadButton button) {
  return kPadButtons[static_cast<size_t>(button)];
}

std::optional<RawKey> PadButtonKey(PadButton button, bool inMainMenu) {
  const PadButtonRow& row = PadButtonInfo(button);
  if (inMainMenu && !row.inMainMenu) return std::nullopt;
  return row.key;
}

bool PadButtonRepeats(PadButton button) { return PadButtonInfo(button).repeats; }

// Due at 100 ms and looked at by 110, the next is 140. Looked at by 300, 140 has passed, so it is
// 340.
int64_t NextPadRepeatNs(int64_t dueNs, int64_t nowNs) {
  const int64_t next = dueNs + kPadRepeatIntervalNs;
  return next <= nowNs ? nowNs + kPadRepeatIntervalNs : next;
}
