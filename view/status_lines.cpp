// SPDX-License-Identifier: GPL-2.0-or-later
#include "view/status_lines.h"

#include "base/device.h"
#include "view/console.h"
#include "view/graphics.h"
#include "view/sprites.h"
#include "world/game_state.h"
#include "world/translate.h"

namespace {

// Paints the message line at the top of the play screen, and the status bar and bomb countdown at
// the bottom. ShowMessage and ShowCountMessage each test their own switch, then share
// PaintMessageLine, which also keeps the text in messageShown and passes it to a recording device.
// Each painter sets the fill, pen and font it needs and leaves them changed for the caller.
constexpr size_t kMaxMessage = 255;

void PaintMessageLine(Graphics& g, std::string_view text, int stripColour, int textColour) {
  if (text.size() > kMaxMessage) text = text.substr(0, kMaxMessage);
  g.SetFill(SolidPattern, stripColour);
  g.FillBar(0, 0, 645, 9);
  g.SetPenColour(textColour);
  g.SetFont(0, 0, 1);
  // A character is 8 pixels wide, so half the text is 4 per character: 10 characters start at 280.
  // Beyond 80 the start is negative and both ends are clipped.
  g.DrawText(320 - 4 * static_cast<int>(text.size()), 1, text);
  g.messageShown.assign(text);
  if (g.device().Recording()) g.device().Record("message " + g.messageShown);
}

}  // namespace

void ShowMessage(Graphics& g, const Settings& settings, const GameState& state,
                 std::string_view text) {
  if (settings.remarks != 1) return;
  const bool hell = InHell(state);
  PaintMessageLine(g, text, hell ? 4 : 3, hell ? 14 : 0);
}

void ShowCountMessage(Graphics& g, std::string_view prefix, int16_t count, int16_t enabled,
                      std::string_view suffix) {
  if (enabled != 1) return;
  std::string text(prefix);
  text += std::to_string(count);
  text += suffix;
  PaintMessageLine(g, text, 3, 0);
}

void DrawStatusBar(Graphics& g, int16_t brownKeys, int16_t blueKeys, int16_t bombs,
                   int16_t diamonds, int16_t lives, int16_t immortal, int16_t diamondsNeeded,
                   int16_t hasWheel) {
  g.SetFill(SolidPattern, 0);
  // The wipe removes the pill and wheel once their flags are no longer 1, and stops at 475, short
  // of the countdown field at 615.
  g.FillBar(1, 470, 475, 479);
  if (immortal == 1) DrawSprite(g, 1, 470, SpriteId::ImmortalityPill);
  if (hasWheel == 1) DrawSprite(g, 12, 470, SpriteId::Wheel);
  DrawSprite(g, 23, 470, SpriteId::Player);
  DrawSprite(g, 80, 470, SpriteId::Diamond);
  DrawSprite(g, 270, 470, SpriteId::Bomb);
  DrawSprite(g, 348, 470, SpriteId::BlueKey);
  DrawSprite(g, 415, 470, SpriteId::BrownKey);
  g.SetPenColour(15);
  g.SetFont(0, 0, 1);
  const auto stock = [](int n) { return "- " + std::to_string(n); };
  g.DrawText(428, 471, stock(brownKeys));
  g.DrawText(361, 471, stock(blueKeys));
  g.DrawText(283, 471, stock(bombs));
  // The number still missing is worked out in full width, so it reads right
  // even for extreme counts; more diamonds than needed shows it negative.
  const int missing = static_cast<int>(diamondsNeeded) - static_cast<int>(diamonds);
  // With 12 diamonds of 20 needed this shows 12, the translated label and 8; with 25 it ends in
  // -5.
  g.DrawText(93, 471, stock(diamonds) + Tr("  zbyva - ") + std::to_string(missing));
  g.DrawText(35, 471, stock(lives));
}

void DrawStatusBar(Graphics& g, const GameState& s) {
  DrawStatusBar(g, static_cast<int16_t>(s.brownKeys), static_cast<int16_t>(s.blueKeys), s.bombs,
                s.diamonds, s.lives, static_cast<int16_t>(s.immortal), s.diamondsNeeded,
                s.hasWheel);
}

void ShowBombCountdown(Graphics& g, Console& console, int16_t n) {
  g.SetFill(SolidPattern, 0);
  // Without the wipe, the second digit of 10 would stay beside a following 9.
  g.FillBar(615, 470, 640, 479);
  g.SetPenColour(15);
  g.SetFont(0, 0, 1);
  g.DrawText(615, 471, std::to_string(n));
  // The pitch climbs from 15 to 115 and falls back, 202 calls with 115 sounded twice.
  for (int hz = 15; hz <= 115; ++hz) console.Tone(hz);
  for (int hz = 115; hz >= 15; --hz) console.Tone(hz);
}
