// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/pause_banner.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "view/text_render.h"

namespace {
// The letters of the word, 7 x 9 each.
constexpr std::string_view kLetterP =
    "######."
    "##...##"
    "##...##"
    "##...##"
    "######."
    "##....."
    "##....."
    "##....."
    "##.....";
constexpr std::string_view kLetterA =
    "..###.."
    ".##.##."
    "##...##"
    "##...##"
    "#######"
    "##...##"
    "##...##"
    "##...##"
    "##...##";
constexpr std::string_view kLetterU =
    "##...##"
    "##...##"
    "##...##"
    "##...##"
    "##...##"
    "##...##"
    "##...##"
    "##...##"
    ".#####.";
constexpr std::string_view kLetterZ =
    "#######"
    ".....##"
    "....##."
    "...##.."
    "..##..."
    ".##...."
    "##....."
    "##....."
    "#######";
constexpr std::string_view kLetterS =
    ".#####."
    "##...##"
    "##....."
    ".##...."
    "..###.."
    "....##."
    ".....##"
    "##...##"
    ".#####.";
constexpr std::string_view kLetterE =
    "#######"
    "##....."
    "##....."
    "##....."
    "######."
    "##....."
    "##....."
    "##....."
    "#######";
// The only letters a word can use, capitals all. A new one needs art of exactly 7 x 9 = 63
// characters, because MakePauseBanner indexes it by position.
constexpr std::pair<char, std::string_view> kLetters[] = {
    {'P', kLetterP}, {'A', kLetterA}, {'U', kLetterU},
    {'Z', kLetterZ}, {'S', kLetterS}, {'E', kLetterE},
};

// A letter without art gives an empty view, which PauseBannerDraws takes as the sign that a word
// can't be drawn.
std::string_view LetterArt(char letter) {
  for (const auto& [name, art] : kLetters) {
    if (name == letter) return art;
  }
  return {};
}

constexpr int kLetterWidth = 7, kLetterHeight = 9, kGap = 2, kMargin = 6, kBorder = 1;

// The game's own blue, light cyan and yellow.
constexpr uint32_t kBox = 0xFF0000AAu;
constexpr uint32_t kFrame = 0xFF55FFFFu;
constexpr uint32_t kInk = 0xFFFFFF55u;

// A framed box of w x h banner pixels, each scale x scale window pixels.
struct Canvas {
  PauseBanner banner;
  int scale = 1;
  // The scale is raised to at least 1 before the body runs, because the buffer size and Paint both
  // depend on it.
  Canvas(int w, int h, int s) : scale(std::max(1, s)) {
    banner.width = w * scale;
    banner.height = h * scale;
    banner.argb.assign(static_cast<size_t>(banner.width) * banner.height, kBox);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (x < kBorder || y < kBorder || x >= w - kBorder || y >= h - kBorder) Paint(x, y, kFrame);
      }
    }
  }
  // Takes banner pixels and checks no bounds, so x and y must lie inside the box. At scale 3, (2,
  // 1) fills window columns 6 to 8 of rows 3 to 5.
  void Paint(int x, int y, uint32_t colour) {
    for (int dy = 0; dy < scale; ++dy) {
      for (int dx = 0; dx < scale; ++dx) {
        banner.argb[static_cast<size_t>(y * scale + dy) * banner.width + x * scale + dx] = colour;
      }
    }
  }
};
constexpr int kGlyphWidth = 8, kGlyphHeight = 16, kNoticeMargin = 4;
}  // namespace

// Each byte of the text takes one 8 x 16 cell, so ten characters make a box of 88 x 24 before
// scaling.
PauseBanner MakeNoticeBanner(std::string_view text, int scale) {
  const int w = 2 * kNoticeMargin + static_cast<int>(text.size()) * kGlyphWidth;
  const int h = 2 * kNoticeMargin + kGlyphHeight;
  Canvas canvas(w, h, scale);
  for (size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = TextGlyph(static_cast<uint8_t>(text[i]));
    for (int y = 0; y < kGlyphHeight; ++y) {
      for (int x = 0; x < kGlyphWidth; ++x) {
        // The highest bit is the leftmost pixel of the glyph's row.
        if (glyph[static_cast<size_t>(y)] & (0x80 >> x)) {
          canvas.Paint(kNoticeMargin + static_cast<int>(i) * kGlyphWidth + x, kNoticeMargin + y,
                       kInk);
        }
      }
    }
  }
  return canvas.banner;
}

// The width formula must stay in step with MakeNoticeBanner. Ten characters in 1280 x 960 give
// min(2, 14) = 2. The result is 0 when the text is wider than the area even unscaled;
// MakeNoticeBanner would draw that at scale 1, so a caller must test for 0 first.
int NoticeScale(std::string_view text, int areaWidth, int areaHeight) {
  const int w = 2 * kNoticeMargin + static_cast<int>(text.size()) * kGlyphWidth;
  return std::min(std::max(1, areaHeight / 480), areaWidth / w);
}

// The empty word needs its own test, as all_of is true when there are no letters.
bool PauseBannerDraws(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return !LetterArt(c).empty(); });
}

PauseBanner MakePauseBanner(int scale, std::string_view word) {
  // The fallback is not checked again, so kPauseWord must itself use only letters from kLetters.
  if (!PauseBannerDraws(word)) word = kPauseWord;
  const int letters = static_cast<int>(word.size());
  // Gaps stand only between letters: five letters give 12 + 35 + 8 = 55 wide, by 21 high.
  const int w = 2 * kMargin + letters * kLetterWidth + (letters - 1) * kGap;
  const int h = 2 * kMargin + kLetterHeight;
  Canvas canvas(w, h, scale);
  for (int i = 0; i < letters; ++i) {
    const int left = kMargin + i * (kLetterWidth + kGap);
    for (int y = 0; y < kLetterHeight; ++y) {
      for (int x = 0; x < kLetterWidth; ++x) {
        if (LetterArt(word[static_cast<size_t>(i)])[static_cast<size_t>(y * kLetterWidth + x)] ==
            '#') {
          canvas.Paint(left + x, kMargin + y, kInk);
        }
      }
    }
  }
  return canvas.banner;
}

// An area 480 high gives 3, so the 21-pixel box takes 63 of them; below 320 it is 1.
int PauseBannerScale(int areaHeight) { return std::max(1, areaHeight / 160); }
