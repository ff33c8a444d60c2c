// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/pointer_map.h"

#include <algorithm>

#include "view/screen.h"

// Works in whole numbers, multiplying before dividing so the fraction is cut just once. With
// area.x 100 and area.w 1280, output x 741 gives 641 * 640 / 1280 = 320.
std::optional<PointerEvent> PointerOnPicture(PointerEvent::Kind kind, int x, int y,
                                             const PictureArea& area) {
  if (area.w <= 0 || area.h <= 0) return std::nullopt;
  const bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
  if (!inside && kind == PointerEvent::Kind::Down) return std::nullopt;
  const int px = (x - area.x) * Surface::Width / area.w;
  const int py = (y - area.y) * Surface::Height / area.h;
  // A move or release outside the area gives a px or py out of range, which the clamp brings to
  // the nearest edge.
  return PointerEvent{kind, static_cast<int16_t>(std::clamp(px, 0, Surface::Width - 1)),
                      static_cast<int16_t>(std::clamp(py, 0, Surface::Height - 1))};
}

void PointerQueue::Push(const PointerEvent& event) {
  if (events_.size() >= kMostPointerEvents) {
    // The search runs from the front, so the move erased is the oldest, and the other events keep
    // their order.
    const auto move = std::find_if(events_.begin(), events_.end(), [](const PointerEvent& e) {
      return e.kind == PointerEvent::Kind::Move;
    });
    if (move == events_.end()) return;
    events_.erase(move);
  }
  events_.push_back(event);
}

PointerEvent PointerQueue::Take() {
  if (events_.empty()) return {};
  const PointerEvent event = events_.front();
  events_.pop_front();
  return event;
}
