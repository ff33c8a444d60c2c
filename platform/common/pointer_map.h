// SPDX-License-Identifier: GPL-2.0-or-later
// Where a pointer stands on the game's picture: a position on the device's
// output turned into a pixel of the 640 x 480 picture, for the window and
// the page alike.
#pragma once

#include <deque>
#include <optional>

#include "base/device.h"
#include "platform/common/frame.h"

// The picture pixel under output pixel (x, y) of the area that shows the
// picture; nothing outside the area, except for a release or a move, which
// stick to the picture's edge so a drag that leaves the picture still ends.
std::optional<PointerEvent> PointerOnPicture(PointerEvent::Kind kind, int x, int y,
                                             const PictureArea& area);

// Pointer events wait for the program in a queue this long at most; the
// oldest moves give way first, presses and releases never.
inline constexpr size_t kMostPointerEvents = 256;

class PointerQueue {
 public:
  void Push(const PointerEvent& event);
  bool Empty() const { return events_.empty(); }
  // The oldest event; a default one when none waits.
  PointerEvent Take();
  void Clear() { events_.clear(); }

 private:
  std::deque<PointerEvent> events_;
};
