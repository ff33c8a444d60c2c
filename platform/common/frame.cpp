// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/frame.h"

#include <algorithm>
#include <array>
#include <vector>

#include "view/screen.h"

namespace {
constexpr std::array<uint32_t, 16> Argb() {
  std::array<uint32_t, 16> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = 0xFF000000u | kPalette[i];
  return table;
}
constexpr std::array<uint32_t, 16> kArgb = Argb();
constexpr int kTitleBarRoom = 40;
}  // namespace

void ExpandIndexed(const uint8_t* indices, int width, int height, void* out, int pitchBytes) {
  auto* row = static_cast<uint8_t*>(out);
  for (int y = 0; y < height; ++y, row += pitchBytes) {
    auto* pixel = reinterpret_cast<uint32_t*>(row);
    const uint8_t* source = indices + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) pixel[x] = kArgb[source[x] & 15];
  }
}

PictureArea PlacePicture(int outputWidth, int outputHeight) {
  PictureArea area;
  if (int64_t{outputWidth} * 3 > int64_t{outputHeight} * 4) {
    area.h = outputHeight;
    area.w = outputHeight * 4 / 3;
  } else {
    area.w = outputWidth;
    area.h = outputWidth * 3 / 4;
  }
  area.x = (outputWidth - area.w) / 2;
  area.y = (outputHeight - area.h) / 2;
  return area;
}

PictureScaling ScalePicture(const PictureArea& area, int sourceWidth, int sourceHeight) {
  PictureScaling scaling;
  if (area.w < sourceWidth || area.h < sourceHeight) {
    scaling.reduce = true;
    return scaling;
  }
  scaling.stageWidth = (area.w + sourceWidth - 1) / sourceWidth * sourceWidth;
  scaling.stageHeight = (area.h + sourceHeight - 1) / sourceHeight * sourceHeight;
  return scaling;
}

namespace {
// The source pixels one output pixel covers along one axis, with their
// coverage, in source pixels scaled by the output size (so that all the
// arithmetic stays whole).
struct Tap {
  int index = 0;
  int64_t weight = 0;
};
std::vector<std::vector<Tap>> Taps(int sourceSize, int outSize) {
  std::vector<std::vector<Tap>> taps(static_cast<size_t>(outSize));
  for (int o = 0; o < outSize; ++o) {
    const int64_t from = int64_t{o} * sourceSize, to = from + sourceSize;
    for (int i = static_cast<int>(from / outSize); i <= static_cast<int>((to - 1) / outSize); ++i) {
      const int64_t lo = std::max(from, int64_t{i} * outSize);
      const int64_t hi = std::min(to, int64_t{i + 1} * outSize);
      taps[static_cast<size_t>(o)].push_back(Tap{i, hi - lo});
    }
  }
  return taps;
}
}  // namespace

void AreaAverage(const uint32_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
                 uint32_t* out, int width, int height, int outPitch) {
  if (width <= 0 || height <= 0) return;
  const auto columns = Taps(sourceWidth, width);
  const auto rows = Taps(sourceHeight, height);
  // The weights of one output pixel add up to sourceWidth x sourceHeight.
  const int64_t total = int64_t{sourceWidth} * sourceHeight;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int64_t r = 0, g = 0, b = 0;
      for (const Tap& row : rows[static_cast<size_t>(y)]) {
        const uint32_t* line = source + static_cast<size_t>(row.index) * sourcePitch;
        for (const Tap& column : columns[static_cast<size_t>(x)]) {
          const int64_t w = row.weight * column.weight;
          const uint32_t p = line[column.index];
          r += w * ((p >> 16) & 0xFF);
          g += w * ((p >> 8) & 0xFF);
          b += w * (p & 0xFF);
        }
      }
      out[static_cast<size_t>(y) * outPitch + x] =
          0xFF000000u | static_cast<uint32_t>((r + total / 2) / total) << 16 |
          static_cast<uint32_t>((g + total / 2) / total) << 8 |
          static_cast<uint32_t>((b + total / 2) / total);
    }
  }
}

int OpeningScale(int usableWidth, int usableHeight) {
  const int scale =
      std::min(usableWidth / Surface::Width, (usableHeight - kTitleBarRoom) / Surface::Height);
  return std::max(1, scale);
}
