// SPDX-License-Identifier: GPL-2.0-or-later
// vant02-icon: draws the game's icon from its own player sprite, as a PNG.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "view/png.h"
#include "view/sprites.h"

int main(int argc, char** argv) {
  // 64 pixels by default; the page's install icons ask for larger ones.
  const int size = argc == 3 ? std::atoi(argv[2]) : 64;
  if ((argc != 2 && argc != 3) || size < 10 || size > 1024) {
    std::fprintf(stderr, "usage: vant02-icon FILE.png [SIZE]\n");
    return 2;
  }
  const int scale = size * 15 / 16 / 10, margin = (size - 10 * scale) / 2;
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size, 0);
  const Sprite& player = SpriteFor(SpriteId::Player);
  for (int y = 0; y < 10 * scale; ++y) {
    for (int x = 0; x < 10 * scale; ++x) {
      pixels[static_cast<size_t>(margin + y) * size + margin + x] = player[y / scale][x / scale];
    }
  }
  return WritePng(argv[1], pixels.data(), size, size) ? 0 : 1;
}
