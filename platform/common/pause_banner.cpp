// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/pause_banner.h"

#include <algorithm>
#include <string_view>
#include <utility>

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
constexpr std::pair<char, std::string_view> kLetters[] = {
    {'P', kLetterP}, {'A', kLetterA}, {'U', kLetterU},
    {'Z', kLetterZ}, {'S', kLetterS}, {'E', kLetterE},
};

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
}  // namespace

bool PauseBannerDraws(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return !LetterArt(c).empty(); });
}

PauseBanner MakePauseBanner(int scale, std::string_view word) {
  scale = std::max(1, scale);
  if (!PauseBannerDraws(word)) word = kPauseWord;
  const int letters = static_cast<int>(word.size());
  const int w = 2 * kMargin + letters * kLetterWidth + (letters - 1) * kGap;
  const int h = 2 * kMargin + kLetterHeight;
  PauseBanner banner;
  banner.width = w * scale;
  banner.height = h * scale;
  banner.argb.assign(static_cast<size_t>(banner.width) * banner.height, kBox);
  auto paint = [&](int x, int y, uint32_t colour) {
    for (int dy = 0; dy < scale; ++dy) {
      for (int dx = 0; dx < scale; ++dx) {
        banner.argb[static_cast<size_t>(y * scale + dy) * banner.width + x * scale + dx] = colour;
      }
    }
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x < kBorder || y < kBorder || x >= w - kBorder || y >= h - kBorder) paint(x, y, kFrame);
    }
  }
  for (int i = 0; i < letters; ++i) {
    const int left = kMargin + i * (kLetterWidth + kGap);
    for (int y = 0; y < kLetterHeight; ++y) {
      for (int x = 0; x < kLetterWidth; ++x) {
        if (LetterArt(word[static_cast<size_t>(i)])[static_cast<size_t>(y * kLetterWidth + x)] ==
            '#') {
          paint(left + x, kMargin + y, kInk);
        }
      }
    }
  }
  return banner;
}

int PauseBannerScale(int areaHeight) { return std::max(1, areaHeight / 160); }
