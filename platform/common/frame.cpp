#include "platform/common/frame.h"

#include <algorithm>
#include <array>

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
// The coverage of source pixels [i, i+1) by the output pixel's span
// [from, to), both in source pixels scaled by the output size (so that all
// the arithmetic stays whole).
struct Span {
  int first = 0, last = 0;  // the source pixels touched
  int64_t from = 0, to = 0;
};
Span SpanOf(int outIndex, int sourceSize, int outSize) {
  Span s;
  s.from = int64_t{outIndex} * sourceSize;
  s.to = s.from + sourceSize;
  s.first = static_cast<int>(s.from / outSize);
  s.last = static_cast<int>((s.to - 1) / outSize);
  return s;
}
int64_t Overlap(const Span& s, int sourceIndex, int outSize) {
  const int64_t lo = std::max(s.from, int64_t{sourceIndex} * outSize);
  const int64_t hi = std::min(s.to, int64_t{sourceIndex + 1} * outSize);
  return hi - lo;
}
}  // namespace

void AreaAverage(const uint32_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
                 uint32_t* out, int width, int height, int outPitch) {
  if (width <= 0 || height <= 0) return;
  for (int y = 0; y < height; ++y) {
    const Span sy = SpanOf(y, sourceHeight, height);
    for (int x = 0; x < width; ++x) {
      const Span sx = SpanOf(x, sourceWidth, width);
      int64_t sum[3] = {0, 0, 0};
      for (int v = sy.first; v <= sy.last; ++v) {
        const int64_t wy = Overlap(sy, v, height);
        const uint32_t* row = source + static_cast<size_t>(v) * sourcePitch;
        for (int u = sx.first; u <= sx.last; ++u) {
          const int64_t w = wy * Overlap(sx, u, width);
          const uint32_t p = row[u];
          sum[0] += w * ((p >> 16) & 0xFF);
          sum[1] += w * ((p >> 8) & 0xFF);
          sum[2] += w * (p & 0xFF);
        }
      }
      // The weights add up to the whole footprint: sourceWidth x sourceHeight.
      const int64_t total = int64_t{sourceWidth} * sourceHeight;
      uint32_t pixel = 0xFF000000u;
      for (int c = 0; c < 3; ++c) {
        pixel |= static_cast<uint32_t>((sum[c] + total / 2) / total) << (16 - 8 * c);
      }
      out[static_cast<size_t>(y) * outPitch + x] = pixel;
    }
  }
}

int OpeningScale(int usableWidth, int usableHeight) {
  const int scale =
      std::min(usableWidth / Surface::Width, (usableHeight - kTitleBarRoom) / Surface::Height);
  return std::max(1, scale);
}
