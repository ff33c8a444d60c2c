// SPDX-License-Identifier: GPL-2.0-or-later
// vant02-icon: draws the game's icon from its own player sprite, as a PNG.
#include <cstdio>
#include <vector>

#include "view/png.h"
#include "view/sprites.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vant02-icon FILE.png\n");
    return 2;
  }
  constexpr int kSize = 64, kScale = 6, kMargin = (kSize - 10 * kScale) / 2;
  std::vector<uint8_t> pixels(kSize * kSize, 0);
  const Sprite& player = SpriteFor(SpriteId::Player);
  for (int y = 0; y < 10 * kScale; ++y) {
    for (int x = 0; x < 10 * kScale; ++x) {
      pixels[(kMargin + y) * kSize + kMargin + x] = player[y / kScale][x / kScale];
    }
  }
  return WritePng(argv[1], pixels.data(), kSize, kSize) ? 0 : 1;
}
