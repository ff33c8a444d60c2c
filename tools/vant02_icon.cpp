// SPDX-License-Identifier: GPL-2.0-or-later
// vant02-icon: draws the game's icon from its own player sprite, as a PNG.
// The sprite is enlarged by whole pixels only, so it stays sharp at every
// size, and centred on black.
#include <cstdio>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "app/version.h"
#include "view/png.h"
#include "view/sprites.h"

namespace {

struct IconOptions {
  int size = 64;
  bool showHelp = false, showVersion = false;
};

constexpr int kSpriteSide = 10;

const OptionRow<IconOptions> kIconOptions[] = {
    {"--size", "N", "the icon's side in pixels, 10 to 1000 (64)", OptionKind::Optional,
     [](IconOptions& o, const std::string& v) -> std::string {
       const bool digits =
           !v.empty() && v.size() <= 4 && v.find_first_not_of("0123456789") == std::string::npos;
       o.size = digits ? std::stoi(v) : 0;
       if (o.size < kSpriteSide || o.size > 1000) return "bad --size (10 to 1000): " + v;
       return "";
     }},
    kHelpOption<IconOptions>,
    kVersionOption<IconOptions>,
};

}  // namespace

int main(int argc, char** argv) {
  IconOptions options;
  std::vector<std::string> files;
  std::string error =
      ParseOptionTable<IconOptions>(kIconOptions, {argv + 1, argv + argc}, options, &files);
  if (error.empty() && !options.showHelp && !options.showVersion && files.size() != 1) {
    error = "one FILE.png to write";
  }
  if (auto ended = AnswerOptions<IconOptions>(
          "vant02-icon", "FILE.png", "Draws the game's icon from its player sprite, as a PNG.",
          kIconOptions, options, error, kVersionLine)) {
    return *ended;
  }
  const int size = options.size, scale = size / kSpriteSide;
  const int margin = (size - kSpriteSide * scale) / 2;
  std::vector<uint8_t> pixels(static_cast<size_t>(size * size), 0);
  const Sprite& player = SpriteFor(SpriteId::Player);
  for (int y = 0; y < kSpriteSide * scale; ++y) {
    for (int x = 0; x < kSpriteSide * scale; ++x) {
      pixels[static_cast<size_t>((margin + y) * size + margin + x)] = player[y / scale][x / scale];
    }
  }
  return WritePng(files[0], pixels.data(), size, size) ? 0 : 1;
}
