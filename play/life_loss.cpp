// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/life_loss.h"

#include "play/game.h"
#include "play/game_view.h"
#include "world/translate.h"

namespace {

// Asks the level set-up for the same level again. The set-up adds one to
// `level`, so it is lowered here, but only once however many losses come
// before the restart: otherwise two deaths in one tick would send the player
// back a level.
void RestartSameLevel(GameState& s) {
  const bool alreadyPending =
      s.restartLevel == 1 && s.lossRestartPending == 1 && s.level == s.lossRestartLevel;
  if (!alreadyPending) --s.level;
  s.restartLevel = 1;
  s.lossRestartPending = 1;
  s.lossRestartLevel = s.level;
}

void Siren(Game& game) {
  Console& c = game.console;
  if (game.settings.sound == 1) {
    // The last step asks for 0 Hz, which leaves 100 Hz sounding.
    for (int i = 2; i <= 10; ++i) {
      c.Tone(1000 - 100 * i);
      c.WaitMs(200);
    }
    c.Tone(100);
    c.WaitMs(800);
  }
  c.Silence();
}

void GameOver(Game& game) {
  Console& c = game.console;
  c.SetTextColour(15);
  c.SetBackground(0);
  // The text screen covers only the top 400 pixel rows of the graphics
  // screen: black the rest too, so no piece of the board stays below the lines.
  game.graphics.ClearGraphics();
  c.ClearScreen();
  c.MoveCursor(32, 9);
  c.PutLine(kCopyrightLine);
  // The word between the two lines, centred on column 40 in any language.
  const std::string with = Tr("v");
  c.MoveCursor(40 - (static_cast<int>(with.size()) - 1) / 2, 11);
  c.PutLine(with);
  c.MoveCursor(35, 13);
  c.PutLine(Tr("Z A L V O R"));
  c.WaitMs(1111);
  game.state.runOver = 1;
}

}  // namespace

void LifeLoss(Game& game) {
  GameState& s = game.state;
  if (!(s.immortal == 1 && !InHell(s))) {
    Siren(game);
    --s.lives;
    if (s.lives < 0) GameOver(game);
    ShowMessage(game, Tr("Nasazuji dalsi zivot! Snad vydrzi vic."));
    // The tab is no direction: the rest of this tick moves nobody.
    s.lastKey = Key::Tab;
    RestartSameLevel(s);
  }
  // An immortal player's Esc restarts the level without costing a life.
  if (s.lastKey == Key::Esc && s.immortal == 1) RestartSameLevel(s);
}
