// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/shown_picture.h"

#include <cstring>

#include "view/screen.h"

ShownPicture::ShownPicture() : shown_(std::make_unique<Screen>()) {}
// Defined here, where Screen is complete, since unique_ptr needs the full type to delete it.
ShownPicture::~ShownPicture() = default;

bool ShownPicture::Differs(const Screen& s, bool blinkOn) const {
  // The mode is compared first because Remember stores just the part that was shown; the other
  // part may be out of date.
  if (s.graphicsMode != shown_->graphicsMode) return true;
  if (s.graphicsMode) {
    return std::memcmp(s.surface.pixels.data(), shown_->surface.pixels.data(),
                       s.surface.pixels.size()) != 0;
  }
  const TextScreen& a = s.text;
  const TextScreen& b = shown_->text;
  if (std::memcmp(a.cells.data(), b.cells.data(), sizeof(a.cells)) != 0) return true;
  if (a.cursorVisible != b.cursorVisible) return true;
  // With the cursor hidden in both, its place and blink phase change nothing visible.
  if (!a.cursorVisible) return false;
  return a.cursorColumn != b.cursorColumn || a.cursorRow != b.cursorRow || blinkOn != blinkOn_;
}

bool ShownPicture::BlinkTurned(const Screen& s, bool blinkOn) const {
  return !s.graphicsMode && s.text.cursorVisible && blinkOn != blinkOn_;
}

void ShownPicture::Remember(const Screen& s, bool blinkOn) {
  shown_->graphicsMode = s.graphicsMode;
  if (s.graphicsMode) {
    shown_->surface = s.surface;
  } else {
    // Copies into the Screen made by the constructor, so showing a picture allocates no new one.
    shown_->text = s.text;
  }
  blinkOn_ = blinkOn;
}
