// SPDX-License-Identifier: GPL-2.0-or-later
#include "front/credits.h"

#include <array>
#include <string>
#include <string_view>

#include "play/game.h"
#include "play/game_view.h"
#include "world/translate.h"

namespace {

// One sprite of the cast page with the label beside it; a label left empty
// belongs to the sprite before (the two detonators, bombs and teleporters).
struct CastEntry {
  // SpriteId::Blank is the one value not looked up in the sprite table: ShowCastPage draws an
  // all-zero sprite for it.
  SpriteId sprite;
  int spriteX, spriteY;
  // Kept as the Czech source text, since the table is built at compile time; Tr translates it when
  // the page is drawn.
  std::string_view label;
  // Usually 30 right of its sprite and 2 below. A shared label is measured from one sprite of the
  // pair: the detonator label at 364 stands 30 right of the second sprite at 334, not of the first
  // at 320.
  int labelX, labelY;
  // False means black. Entries with false must stand at the end of kLabelOrder, because the pen
  // changes colour only once.
  bool whiteLabel;
};

// clang-format off
constexpr std::array<CastEntry, 40> kCast{{
    {SpriteId::Player, 30, 50, TrNoop("Ty"), 60, 52, true},
    {SpriteId::Ward, 40, 70, TrNoop("Tvuj sverenec"), 70, 72, true},
    {SpriteId::ImmortalityPill, 50, 90, TrNoop("Nesmrtelnost"), 80, 92, true},
    {SpriteId::Airport, 60, 110, TrNoop("Letiste"), 90, 112, true},
    {SpriteId::Life, 70, 130, TrNoop("Zivot"), 100, 132, true},
    {SpriteId::Death, 80, 150, TrNoop("Smrt"), 110, 152, false},
    {SpriteId::BlackHole, 90, 170, TrNoop("Cerna dira"), 120, 172, false},
    {SpriteId::Samurai, 100, 190, TrNoop("Samuraj"), 130, 192, false},
    {SpriteId::Armour, 30, 220, TrNoop("Pancir"), 60, 222, true},
    {SpriteId::Wall, 40, 240, TrNoop("Zed"), 70, 242, true},
    {SpriteId::HalfWall, 110, 240, TrNoop("Polozed"), 140, 242, true},
    {SpriteId::MagicWall, 50, 260, TrNoop("Kouzelna zed"), 80, 262, true},
    {SpriteId::DeadlySquare, 60, 280, TrNoop("Smrtelne policko"), 90, 282, false},
    {SpriteId::ArmouredDoor, 70, 300, TrNoop("Pancirove dvere"), 100, 302, true},
    {SpriteId::BlueKey, 80, 320, TrNoop("Modry klic"), 110, 322, true},
    {SpriteId::WoodenDoor, 90, 340, TrNoop("Drevene dvere"), 120, 342, true},
    {SpriteId::BrownKey, 100, 360, TrNoop("Hnedy klic"), 130, 362, true},
    {SpriteId::Stone, 110, 380, TrNoop("Kamen"), 140, 382, true},
    {SpriteId::Diamond, 120, 400, TrNoop("Diamant"), 150, 402, true},
    {SpriteId::Grass, 130, 420, TrNoop("Trava"), 160, 422, true},
    {SpriteId::Blank, 140, 440, TrNoop("Nic"), 170, 442, true},
    {SpriteId::Wheel, 150, 460, TrNoop("Kolo"), 180, 462, true},
    {SpriteId::PassageUp, 350, 60, TrNoop("Pruchod nahoru"), 380, 62, true},
    {SpriteId::PassageDown, 348, 80, TrNoop("Pruchod dolu"), 378, 82, true},
    {SpriteId::PassageRight, 346, 100, TrNoop("Pruchod doprava"), 376, 102, true},
    {SpriteId::PassageLeft, 344, 120, TrNoop("Pruchod doleva"), 374, 122, true},
    {SpriteId::PassageUpDown, 342, 140, TrNoop("Pruchod nahoru a dolu"), 372, 142, true},
    {SpriteId::PassageLeftRight, 340, 160, TrNoop("Pruchod doleva a doprava"), 370, 162, true},
    {SpriteId::PassageAll, 338, 180, TrNoop("Pruchod vsemi smery"), 368, 182, true},
    {SpriteId::PiercerUp, 338, 210, TrNoop("Pruraznik nahoru"), 368, 212, true},
    {SpriteId::PiercerDown, 342, 230, TrNoop("Pruraznik dolu"), 372, 232, true},
    {SpriteId::PiercerLeft, 346, 250, TrNoop("Pruraznik doleva"), 376, 252, true},
    {SpriteId::PiercerRight, 350, 270, TrNoop("Pruraznik doprava"), 380, 272, true},
    {SpriteId::DynamiteCharge, 327, 320, TrNoop("Naloz dinamitu"), 354, 322, true},
    {SpriteId::DetonatorReady, 320, 300, TrNoop("Odpalovac dinamitu"), 364, 302, true},
    {SpriteId::DetonatorFired, 334, 300, "", 0, 0, true},
    {SpriteId::TickingBomb, 334, 340, TrNoop("Bomba"), 364, 342, true},
    {SpriteId::Bomb, 320, 340, "", 0, 0, true},
    {SpriteId::Teleporter, 480, 400, TrNoop("Teleporter"), 380, 402, true},
    {SpriteId::Teleporter, 350, 400, "", 0, 0, true},
}};
// clang-format on

// The order in which the labels are written: the white ones, then the black.
constexpr std::array<int, 37> kLabelOrder{1,  2,  3,  4,  5,  9,  10, 11, 12, 14, 15, 16, 17,
                                          18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                          31, 32, 33, 35, 34, 37, 39, 6,  7,  8,  13};

constexpr uint8_t kBrown = 6, kLightBlue = 9, kWhite = 15, kBlack = 0;

// Paints over the whole 640 x 480 screen, so a page needs no clearing first. The pen is left light
// blue, and callers must set their own colour before writing.
void BrownPage(Graphics& g) {
  g.SetFill(SolidPattern, kBrown);
  g.FillBar(0, 0, 639, 479);
  // The frame follows the fill, which covers the same outermost pixels and would wipe it out.
  g.SetPenColour(kLightBlue);
  g.DrawRect(0, 0, 639, 479);
}

// Counts bytes, so text centred with it sits right only where each character takes one byte.
int Length(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

// Expects graphics mode to be on already and returns without waiting for a key; RunCredits does
// both.
void ShowCastPage(Game& game) {
  Graphics& g = game.graphics;
  BrownPage(g);
  g.SetPenColour(kWhite);
  g.SetFont(0, 0, 2);
  const std::string cast = Tr("Hraji:");
  // Centred on x = 320 by stepping back 8 pixels, half a character at size 2, for each character
  // of the translated text. Six characters start at 320 - 48 = 272.
  g.DrawText(320 - 8 * Length(cast), 5, cast);
  g.SetFont(0, 0, 1);
  // The row standing for Empty is black whatever the sprite table holds.
  static constexpr Sprite kAllBlack{};
  for (const CastEntry& entry : kCast) {
    const Sprite& sprite = entry.sprite == SpriteId::Blank ? kAllBlack : SpriteFor(entry.sprite);
    DrawSprite(game, entry.spriteX, entry.spriteY, sprite);
  }
  // The loop below touches the pen only when it turns black, so white must be set here, after the
  // sprites.
  g.SetPenColour(kWhite);
  bool white = true;
  for (int number : kLabelOrder) {
    // kLabelOrder counts from 1: number 6 picks kCast[5], the Death row. Numbers 36, 38 and 40 are
    // absent from it, so the 0, 0 label positions of those entries are never used.
    const CastEntry& entry = kCast[static_cast<size_t>(number - 1)];
    // Fires once, at the 34th number; there is no way back to white, so a white label placed later
    // would come out black.
    if (white && !entry.whiteLabel) {
      white = false;
      g.SetPenColour(kBlack);
    }
    g.DrawText(entry.labelX, entry.labelY, Tr(entry.label));
  }
}

void DrawCreditsPage(Game& game) {
  Graphics& g = game.graphics;
  BrownPage(g);
  g.SetPenColour(kWhite);
  g.SetFont(0, 0, 2);
  // The second value is the caption's y; x is worked out after translation, as the length may
  // change.
  constexpr std::pair<std::string_view, int> kCaptions[] = {{TrNoop("Namet a scenar:"), 5},
                                                            {TrNoop("Grafika:"), 100},
                                                            {TrNoop("Zvuk:"), 200},
                                                            {TrNoop("Rezie:"), 300}};
  for (auto [czech, y] : kCaptions) {
    const std::string caption = Tr(czech);
    g.DrawText(320 - 8 * Length(caption), y, caption);
  }

  g.SetPenColour(7);
  g.SetFont(5, 0, 5);
  constexpr std::string_view kCompany = "company";
  g.DrawText(270 - 4 * Length(kCompany), 390, kCompany);

  g.SetPenColour(14);
  g.SetFont(1, 0, 3);
  // kCopyrightLine must hold at least 13 characters, or the unsigned subtraction wraps and substr
  // throws.
  const std::string author =
      "    " + std::string(kCopyrightLine.substr(kCopyrightLine.size() - 13));
  // One line under each of the first three captions. The four leading blanks count in the length:
  // 17 characters start at 320 - 136 = 184.
  for (int y : {40, 140, 240}) g.DrawText(320 - 8 * Length(author), y, author);

  g.SetPenColour(11);
  g.SetFont(10, 0, 6);
  constexpr std::string_view kName = "ZALVOR";
  // The step back per character grows with the font: six characters at 24 each start at 325 - 144
  // = 181.
  g.DrawText(325 - 24 * Length(kName), 300, kName);
  g.SetFont(0, 0, 1);
}

void RunCredits(Game& game) {
  // Neither page can be drawn without graphics mode, so a failure ends the program with code 1.
  if (game.graphics.EnterGraphics() != 0) game.console.EndProgram(1);
  game.graphics.framedMode = true;
  ShowCastPage(game);
  // The line read is thrown away; it only holds the page until the player answers.
  game.console.GetLine();
  game.graphics.ClearGraphics();
  DrawCreditsPage(game);
  game.console.GetLine();
  game.graphics.LeaveGraphics();
  // Cleared on the way out so that the flag covers these two pages only.
  game.graphics.framedMode = false;
}
