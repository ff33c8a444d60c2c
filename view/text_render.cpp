/*
 * Gives every character an empty glyph and fills the output with colour 0.
 */
#include "view/text_render.h"

const std::array<uint8_t, 16>& TextGlyph(uint8_t) {
  static const std::array<uint8_t, 16> blank{};
  return blank;
}

void RenderTextScreen(const TextScreen&, TextPixels& out, bool) { out.fill(0); }
