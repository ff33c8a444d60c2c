// SPDX-License-Identifier: GPL-2.0-or-later
// vant02-font-sheets OUT_DIR: every glyph of the bitmap font at sizes 1 and 2
// (font-0.png) and of the three outline fonts (font-1.png, font-5.png,
// font-10.png), drawn by the game's own graphics, to be looked at after a
// change to a font. `make font-sheets` writes them to build/font-sheets.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/headless/headless_device.h"
#include "view/graphics.h"
#include "view/png.h"
#include "view/screen.h"

namespace {
bool Write(const std::string& path, const Screen& screen) {
  if (WritePng(path, screen.surface.pixels.data(), Surface::Width, Surface::Height)) {
    std::printf("%s\n", path.c_str());
    return true;
  }
  std::fprintf(stderr, "vant02-font-sheets: cannot write %s\n", path.c_str());
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vant02-font-sheets OUT_DIR\n");
    return 64;
  }
  const std::string folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  HeadlessDevice device;
  Screen screen;
  Graphics g(device, screen);
  g.EnterGraphics();

  std::string all;
  for (int c = 32; c < 127; ++c) all += static_cast<char>(c);
  for (int i = 0; i < 3; ++i) {
    const std::string part = all.substr(static_cast<size_t>(i) * 32, 32);
    g.SetFont(0, 0, 1);
    g.DrawText(8, 8 + 12 * i, part);
    g.SetFont(0, 0, 2);
    g.DrawText(8, 50 + 20 * i, part);
  }
  g.SetFont(0, 0, 1);
  g.DrawText(8, 120, "Hups! Posunul jsem kamen. Snad jsem si tim neucpal nejaky vchod!");
  bool ok = Write(folder + "/font-0.png", screen);

  const int fonts[][2] = {{1, 3}, {5, 5}, {10, 3}};
  for (auto [font, size] : fonts) {
    g.ClearGraphics();
    g.SetFont(font, 0, size);
    int y = 10;
    for (const char* line : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                             "0123456789 .,:;!?-+=/'\"()", "Tovi Kvasmarn ZALVOR company"}) {
      g.DrawText(4, y, line);
      y += 110;
    }
    ok = Write(folder + "/font-" + std::to_string(font) + ".png", screen) && ok;
  }
  return ok ? 0 : 1;
}
