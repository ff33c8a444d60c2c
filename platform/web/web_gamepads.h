// SPDX-License-Identifier: GPL-2.0-or-later
// Game controllers in the page, through the browser's Gamepad API: the page
// hands over each controller's buttons and left stick every animation frame,
// and each button gives its key by the devices' shared table
// (platform/common/gamepad_map.h), held directions repeating like a held
// arrow. Controllers come and go while the game runs.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "base/key_buffer.h"
#include "platform/common/gamepad_map.h"

// The shared table's button for a button of the browser's "standard" layout.
std::optional<PadButton> StandardPadButton(int index);

class WebGamepads {
 public:
  // The browser's buttons 0..16, then the left stick's four directions.
  static constexpr int kStickFirst = 17;

  // One controller's state: `pressed` has bit i set for the standard button i;
  // x and y are the left stick's travel, -1..1. True when a key was newly
  // pressed. With `queue` false a press is not passed on (it ends a pause).
  bool Update(int pad, uint32_t pressed, double x, double y, int64_t nowNs, KeyBuffer& keys,
              bool queue);
  // Queues the auto-repeats of held directions that are due; true when one was.
  bool Repeat(int64_t nowNs, KeyBuffer& keys);
  // While the main menu is up, the buttons that would end the game give nothing.
  void SetInMainMenu(bool inMainMenu) { inMainMenu_ = inMainMenu; }

 private:
  struct Held {
    RawKey key;
    bool repeats = false;
    int64_t nextRepeatNs = 0;
  };
  // Above every keyboard source and apart for each controller and button.
  static int Source(int pad, int input) { return 2000 + pad * 32 + input; }
  bool Set(int source, std::optional<RawKey> key, bool repeats, bool down, int64_t nowNs,
           KeyBuffer& keys, bool queue);

  std::map<int, Held> held_;
  bool inMainMenu_ = false;
};
