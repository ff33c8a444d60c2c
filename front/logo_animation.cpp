// SPDX-License-Identifier: GPL-2.0-or-later
#include "front/logo_animation.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "play/game.h"
#include "play/game_view.h"
#include "world/settings_file.h"
#include "world/translate.h"

namespace {

// The title's figures in blocks of 10 x 10 pixels: the letters "VANT" 17
// blocks high in the upper band, the digits "02" 10 blocks high below.
struct Figure {
  int left, top;
  std::array<std::string_view, 17> rows;
};

// clang-format off
constexpr std::array<Figure, 6> kFigures{{
    {70, 40, {"##.......##", "##.......##", "##.......##", ".##.....##.",
              ".##.....##.", ".##.....##.", "..##...##..", "..##...##..",
              "..##...##..", "...##.##...", "...##.##...", "...##.##...",
              "....###....", "....###....", "....###....", "....###....",
              ".....#....."}},
    {200, 40, {"..#######..", ".#########.", "###.....###", "##.......##",
               "##.......##", "##.......##", "##.......##", "##.......##",
               "###########", "###########", "##.......##", "##.......##",
               "##.......##", "##.......##", "##.......##", "##.......##",
               "##.......##"}},
    {330, 40, {"###......##", "###......##", "###......##", "####.....##",
               "####.....##", "##.##....##", "##.##....##", "##..##...##",
               "##..##...##", "##...##..##", "##...##..##", "##....##.##",
               "##....##.##", "##.....####", "##.....####", "##......###",
               "##......###"}},
    {460, 40, {"###########", "###########", "....###....", "....###....",
               "....###....", "....###....", "....###....", "....###....",
               "....###....", "....###....", "....###....", "....###....",
               "....###....", "....###....", "....###....", "....###....",
               "....###...."}},
    {200, 300, {".#######.", "#########", "##.....##", "##.....##", "##.....##",
                "##.....##", "##.....##", "##.....##", "#########", ".#######."}},
    {320, 300, {".#######.", "#########", "##.....##", "......###", "....####.",
                "..####...", ".###.....", "##.......", "#########", "#########"}},
}};
// clang-format on

// How long drawing one figure takes while the title is built, and while it
// lights up, so that every tone of the build-up is heard on a fast machine.
constexpr int kBuildMsPerFigure = 400;
constexpr int kLightMsPerFigure = 130;

constexpr int kUnlit = 0, kLit = 1, kErase = 2;
constexpr std::string_view kCompanyName = "ZALVOR";

int RowCount(const Figure& figure) {
  int rows = 0;
  while (rows < static_cast<int>(figure.rows.size()) &&
         !figure.rows[static_cast<size_t>(rows)].empty())
    ++rows;
  return rows;
}

// Draws every block of the figure row by row; with a pace, waits after each
// row so that the figure takes about that long.
void DrawFigure(Game& game, int mode, const Figure& figure, int paceMs) {
  const int rows = RowCount(figure);
  for (int r = 0; r < rows; ++r) {
    const std::string_view row = figure.rows[static_cast<size_t>(r)];
    for (size_t c = 0; c < row.size(); ++c)
      if (row[c] == '#')
        DrawLogoBlock(game, mode, figure.left + 10 * static_cast<int>(c), figure.top + 10 * r);
    if (paceMs > 0) game.console.WaitMs(paceMs / rows);
  }
}

// The sound setting of the settings file, on when there is none.
bool SoundWanted(Game& game) { return ReadSettingsOrDefaults(game.files).sound == 1; }

void Background(Graphics& g) {
  for (int c = 0; c <= 64; ++c)
    for (int r = 0; r <= 43; ++r) {
      const int x = 10 * c, y = 10 * r;
      g.SetFill(SolidPattern, 3);
      g.FillBar(x + 3, y + 1, x + 6, y + 8);
      g.FillBar(x + 1, y + 3, x + 8, y + 6);
      g.SetPenColour(3);
      g.DrawRect(x + 2, y + 2, x + 7, y + 7);
      g.SetPixel(x + 3, y + 3, 11);
      g.SetPixel(x + 2, y + 4, 11);
    }
}

}  // namespace

void DrawLogoBlock(Game& game, int mode, int x, int y) {
  if (mode == kUnlit) {
    DrawSprite(game, x, y, SpriteId::Bomb);
  } else if (mode == kLit) {
    DrawSprite(game, x, y, SpriteId::TickingBomb);
  } else {
    game.graphics.SetFill(SolidPattern, 0);
    game.graphics.FillBar(x - 10, y - 10, x + 10, y + 10);
  }
}

void RunLogoAnimation(Game& game) {
  Graphics& g = game.graphics;
  Console& console = game.console;
  const bool sound = SoundWanted(game);
  auto tone = [&](int hz) {
    if (sound) console.Tone(hz);
  };
  if (g.EnterGraphics() != 0) console.EndProgram(1);
  Background(g);

  // Build-up, each figure to a higher tone. Each tone sounds while the next
  // figure is drawn; the last one is held as long, so that it is heard too.
  for (size_t k = 0; k < kFigures.size(); ++k) {
    DrawFigure(game, kUnlit, kFigures[k], kBuildMsPerFigure);
    tone(1000 * static_cast<int>(k + 1));
  }
  console.WaitMs(kBuildMsPerFigure);
  console.Silence();
  tone(20);

  // The copyright line comes in from the right, the words from the left.
  const std::string_view copyright = kCopyrightLine;
  const std::string words = Tr("ve spolecnosti");
  g.SetFont(0, 0, 1);
  for (int i = 0; i <= 144; ++i) {
    g.SetPenColour(0);
    g.DrawText(643 - 3 * i, 442, copyright);
    g.DrawText(2 * i - 35, 452, words);
    g.SetPenColour(15);
    g.DrawText(640 - 3 * i, 442, copyright);
    g.DrawText(2 * i - 33, 452, words);
    console.WaitMs(3);
  }
  tone(10000);
  console.WaitMs(300);
  console.Silence();

  for (const Figure& figure : kFigures) DrawFigure(game, kLit, figure, kLightMsPerFigure);

  // The lit bombs buzz.
  if (sound) {
    for (int n = 0; n < 2000; ++n) {
      for (int hz = 15; hz <= 115; ++hz) console.Tone(hz);
      for (int hz = 115; hz >= 15; --hz) console.Tone(hz);
    }
  }
  console.Silence();

  // The figures go one by one while the company's name is typed.
  g.SetFont(0, 0, 2);
  for (int k = 1; k <= 6; ++k) {
    DrawFigure(game, kErase, kFigures[static_cast<size_t>(k - 1)], 0);
    g.SetPenColour(15);
    g.DrawText(264, 462,
               std::string(kCompanyName.substr(0, static_cast<size_t>(k))) +
                   std::string(static_cast<size_t>(6 - k), ' '));
    tone(40 + 10 * k);
    console.WaitMs(k == 6 ? 1500 : 1000);
  }
  console.Silence();
  g.SetPenColour(9);
  g.DrawText(264, 462, kCompanyName);
  g.SetPenColour(14);
  g.SetFont(0, 0, 1);
  const std::string author =
      std::string(12, ' ') + std::string(copyright.substr(copyright.size() - 13));
  g.DrawText(208, 442, author);

  console.WaitMs(3000);
  while (!console.KeyWaiting()) console.WaitMs(10);
  console.GetKey();
  console.Silence();
  g.ClearGraphics();
  g.LeaveGraphics();
}
