// SPDX-License-Identifier: GPL-2.0-or-later
// What a device last put on the display, so that it shows a picture again only
// when something visible changed; and the text cursor's blink. The window and
// the page share both.
#pragma once

#include <cstdint>
#include <memory>

struct Screen;

// The text cursor blinks as on a VGA card: 16 frames on, 16 off at 70 Hz.
inline constexpr int64_t kCursorBlinkNs = 229'000'000;
inline bool CursorBlinkOn(int64_t nowNs) { return (nowNs / kCursorBlinkNs) % 2 == 0; }
inline int64_t NextCursorBlinkNs(int64_t nowNs) {
  return (nowNs / kCursorBlinkNs + 1) * kCursorBlinkNs;
}

class ShownPicture {
 public:
  ShownPicture();
  ~ShownPicture();
  ShownPicture(const ShownPicture&) = delete;
  ShownPicture& operator=(const ShownPicture&) = delete;

  // True when the screen, with the cursor in the given blink phase, would look
  // different from what was shown last.
  bool Differs(const Screen& screen, bool blinkOn) const;
  // The screen has just been shown with the cursor in that blink phase.
  void Remember(const Screen& screen, bool blinkOn);
  // True when the screen shows the cursor and its blink phase has turned
  // since it was shown: the picture wants showing again though nothing moved.
  bool BlinkTurned(const Screen& screen, bool blinkOn) const;

 private:
  std::unique_ptr<Screen> shown_;
  bool blinkOn_ = false;
};
