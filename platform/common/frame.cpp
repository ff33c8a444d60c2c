// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/frame.h"

#include <algorithm>
#include <array>
#include <vector>

#include "view/screen.h"

namespace {
// Turns palette indices into opaque 32-bit pixels, works out in whole numbers where the picture
// sits in an output, and resamples it. PlacePicture and PlaceWholePicture give an area;
// ScalePicture and WholeMultiple judge an area against the source size, and AreaAverage does the
// averaging that ScalePicture asks for with `reduce`. No function keeps state between calls; the
// colour table they share is built at compile time.
constexpr std::array<uint32_t, 16> Argb() {
  std::array<uint32_t, 16> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = 0xFF000000u | kPalette[i];
  return table;
}
constexpr std::array<uint32_t, 16> kArgb = Argb();
constexpr int kTitleBarRoom = 40;
}  // namespace

// The source rows are packed, width bytes each, while output rows may be padded, so the output is
// walked by a byte pointer in steps of pitchBytes.
void ExpandIndexed(const uint8_t* indices, int width, int height, void* out, int pitchBytes) {
  auto* row = static_cast<uint8_t*>(out);
  for (int y = 0; y < height; ++y, row += pitchBytes) {
    auto* pixel = reinterpret_cast<uint32_t*>(row);
    const uint8_t* source = indices + static_cast<size_t>(y) * width;
    // The mask keeps the lookup within the 16 entries whatever the upper bits hold.
    for (int x = 0; x < width; ++x) pixel[x] = kArgb[source[x] & 15];
  }
}

// Compares the shapes by cross-multiplying, in 64 bits so the products can't overflow. For 1920 x
// 1080, 5760 > 4320, so the height decides: 1440 x 1080 at x = 240, y = 0.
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

// Rounds each side up to a multiple of the source on its own, so the two factors can differ. A
// 1440 x 1080 area and a 640 x 480 source give a stage of 1920 x 1440. When reducing, the stage
// stays 0 x 0.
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

PictureArea PlaceWholePicture(int outputWidth, int outputHeight, int sourceWidth,
                              int sourceHeight) {
  // The smaller factor keeps both sides inside the output: 1920 x 1080 with a 640 x 400 source
  // gives min(3, 2) = 2, so 1280 x 800 at 320, 140.
  const int scale = std::min(outputWidth / sourceWidth, outputHeight / sourceHeight);
  if (scale < 1) return PictureArea{};
  PictureArea area;
  area.w = sourceWidth * scale;
  area.h = sourceHeight * scale;
  area.x = (outputWidth - area.w) / 2;
  area.y = (outputHeight - area.h) / 2;
  return area;
}

// The size checks matter beside the remainders: 0 % sourceWidth is 0, so an empty area would
// otherwise pass.
bool WholeMultiple(const PictureArea& area, int sourceWidth, int sourceHeight) {
  return area.w >= sourceWidth && area.h >= sourceHeight && area.w % sourceWidth == 0 &&
         area.h % sourceHeight == 0;
}

namespace {
// The source pixels one output pixel covers along one axis, with their
// coverage, in source pixels scaled by the output size (so that all the
// arithmetic stays whole). Their weights add up to the source size.
struct Taps {
  // Has one entry more than there are output pixels: the taps of pixel o run from first[o] up to,
  // but not including, first[o + 1].
  std::vector<int> first;  // where each output pixel's taps start in `taps`
  struct Tap {
    int index = 0;
    int32_t weight = 0;
  };
  std::vector<Tap> taps;
};
// On a common scale, output pixel o spans sourceSize units from o * sourceSize, and source pixel i
// spans outSize units from i * outSize; a tap's weight is their overlap. With 2 source and 3
// output pixels, the first takes 2 units of source 0, the second 1 unit of each, the third 2 units
// of source 1.
Taps MakeTaps(int sourceSize, int outSize) {
  Taps t;
  t.first.reserve(static_cast<size_t>(outSize) + 1);
  for (int o = 0; o < outSize; ++o) {
    t.first.push_back(static_cast<int>(t.taps.size()));
    const int64_t from = int64_t{o} * sourceSize, to = from + sourceSize;
    for (int i = static_cast<int>(from / outSize); i <= static_cast<int>((to - 1) / outSize); ++i) {
      const int64_t lo = std::max(from, int64_t{i} * outSize);
      const int64_t hi = std::min(to, int64_t{i + 1} * outSize);
      t.taps.push_back(Taps::Tap{i, static_cast<int32_t>(hi - lo)});
    }
  }
  t.first.push_back(static_cast<int>(t.taps.size()));
  return t;
}
}  // namespace

// In whole numbers: each output channel is the sum of source channels times
// row weight times column weight, rounded once.
void AreaAverage(const uint32_t* source, int sourceWidth, int sourceHeight, int sourcePitch,
                 uint32_t* out, int width, int height, int outPitch) {
  if (width <= 0 || height <= 0) return;
  const Taps columns = MakeTaps(sourceWidth, width);
  const Taps rows = MakeTaps(sourceHeight, height);
  // Row weights add up to sourceHeight and column weights to sourceWidth, so this product is the
  // divisor that turns a weighted sum into an average.
  const int64_t total = int64_t{sourceWidth} * sourceHeight;
  for (int y = 0; y < height; ++y) {
    uint32_t* row = out + static_cast<size_t>(y) * outPitch;
    // Enlarged, most output rows lie within one source row: the same row as
    // the one above is copied, and a pixel within one source pixel is it.
    const int rowTaps = rows.first[y + 1] - rows.first[y];
    const Taps::Tap& rowTap = rows.taps[static_cast<size_t>(rows.first[y])];
    // The copy reads the output row just written, so rows must be filled from top to bottom.
    if (rowTaps == 1 && y > 0 && rows.first[y] - rows.first[y - 1] == 1 &&
        rows.taps[static_cast<size_t>(rows.first[y - 1])].index == rowTap.index) {
      std::copy(row - outPitch, row - outPitch + width, row);
      continue;
    }
    if (rowTaps == 1) {
      const uint32_t* line = source + static_cast<size_t>(rowTap.index) * sourcePitch;
      for (int x = 0; x < width; ++x) {
        const int first = columns.first[x], taps = columns.first[x + 1] - first;
        const uint32_t left = line[columns.taps[static_cast<size_t>(first)].index];
        if (taps == 1 ||
            (taps == 2 && line[columns.taps[static_cast<size_t>(first) + 1].index] == left)) {
          row[x] = 0xFF000000u | left;  // within one colour: that colour
          continue;
        }
        int64_t r = 0, g = 0, b = 0;
        for (int k = first; k < first + taps; ++k) {
          const Taps::Tap& tap = columns.taps[static_cast<size_t>(k)];
          const uint32_t p = line[tap.index];
          r += int64_t{tap.weight} * ((p >> 16) & 0xFF);
          g += int64_t{tap.weight} * ((p >> 8) & 0xFF);
          b += int64_t{tap.weight} * (p & 0xFF);
        }
        // With a single row tap its weight is the same for the whole line, so it is applied once,
        // after the columns are summed.
        const int64_t w = rowTap.weight;
        row[x] = 0xFF000000u | static_cast<uint32_t>((r * w + total / 2) / total) << 16 |
                 static_cast<uint32_t>((g * w + total / 2) / total) << 8 |
                 static_cast<uint32_t>((b * w + total / 2) / total);
      }
      continue;
    }
    // Across an edge between source rows: each pixel from the source pixels
    // it covers, at once when they are all of one colour.
    for (int x = 0; x < width; ++x) {
      const int first = columns.first[x], last = columns.first[x + 1];
      const uint32_t one = source[static_cast<size_t>(rowTap.index) * sourcePitch +
                                  columns.taps[static_cast<size_t>(first)].index];
      bool uniform = true;
      for (int j = rows.first[y]; j < rows.first[y + 1] && uniform; ++j) {
        const uint32_t* line =
            source + static_cast<size_t>(rows.taps[static_cast<size_t>(j)].index) * sourcePitch;
        for (int k = first; k < last && uniform; ++k) {
          uniform = line[columns.taps[static_cast<size_t>(k)].index] == one;
        }
      }
      if (uniform) {
        row[x] = 0xFF000000u | one;
        continue;
      }
      int64_t r = 0, g = 0, b = 0;
      for (int j = rows.first[y]; j < rows.first[y + 1]; ++j) {
        const Taps::Tap& down = rows.taps[static_cast<size_t>(j)];
        const uint32_t* line = source + static_cast<size_t>(down.index) * sourcePitch;
        for (int k = first; k < last; ++k) {
          const Taps::Tap& across = columns.taps[static_cast<size_t>(k)];
          const uint32_t p = line[across.index];
          const int64_t w = int64_t{down.weight} * across.weight;
          r += w * ((p >> 16) & 0xFF);
          g += w * ((p >> 8) & 0xFF);
          b += w * (p & 0xFF);
        }
      }
      row[x] = 0xFF000000u | static_cast<uint32_t>((r + total / 2) / total) << 16 |
               static_cast<uint32_t>((g + total / 2) / total) << 8 |
               static_cast<uint32_t>((b + total / 2) / total);
    }
  }
}

int OpeningScale(int usableWidth, int usableHeight) {
  const int scale =
      std::min(usableWidth / Surface::Width, (usableHeight - kTitleBarRoom) / Surface::Height);
  // A desktop too small for the surface and the title bar divides to 0, which is raised to 1.
  return std::max(1, scale);
}
