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
  area.scale = std::min(outputWidth / Surface::Width, outputHeight / Surface::Height);
  if (area.scale >= 1) {
    area.w = Surface::Width * area.scale;
    area.h = Surface::Height * area.scale;
  } else {
    area.scale = 1;
    area.w = std::min(outputWidth, outputHeight * 4 / 3);
    area.h = area.w * 3 / 4;
  }
  area.x = (outputWidth - area.w) / 2;
  area.y = (outputHeight - area.h) / 2;
  return area;
}

int OpeningScale(int usableWidth, int usableHeight) {
  const int scale =
      std::min(usableWidth / Surface::Width, (usableHeight - kTitleBarRoom) / Surface::Height);
  return std::max(1, scale);
}
