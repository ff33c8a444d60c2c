// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/game_tick.h"

#include "play/code_entry.h"
#include "play/explosion.h"
#include "play/game.h"
#include "play/game_view.h"
#include "play/helicopter.h"
#include "play/level50.h"
#include "play/life_loss.h"
#include "play/move_kit.h"
#include "play/move_rules.h"
#include "play/samurai.h"
#include "world/translate.h"

namespace {

constexpr int kMinTickDelay = 1;
constexpr int kMaxTickDelay = 1000;

void Redraw(Game& game, int x, int y) { DrawCell(game, x, y, CellMode::Normal); }

// The laid bomb counts down, is drawn over its cell and goes off at 0.
void BombStep(Game& game) {
  GameState& s = game.state;
  --s.bombCountdown;
  ShowBombCountdown(game, s.bombCountdown);
  DrawSprite(game, 10 * s.bombX, 10 * s.bombY, SpriteId::TickingBomb);
  if (s.bombCountdown < 1) Explode(game);
}

// The samurai's start cell, its old cell and its new picture.
void SamuraiMove(Game& game) {
  GameState& s = game.state;
  Redraw(game, s.samuraiStartX, s.samuraiStartY);
  SamuraiStep(game);
  Redraw(game, s.samuraiPrevX, s.samuraiPrevY);
  DrawSprite(game, 10 * s.samuraiX, 10 * s.samuraiY,
             InHell(s) ? SpriteId::SamuraiLevel50 : SpriteId::Samurai);
}

bool At(int x, int y, int cellX, int cellY) { return x == cellX && y == cellY; }

// The cells the samurai and the player left are redrawn every tick after the
// bomb and the samurai were painted; a figure standing on one of them is
// painted again, so that a bomb the player has just stepped off stays in sight.
// The order of the pictures is kept: bomb, samurai, player on top.
void RepaintWipedFigures(Game& game) {
  const GameState& s = game.state;
  const auto wipedByPlayer = [&](int x, int y) {
    return At(x, y, s.prevX, s.prevY) || At(x, y, s.startX, s.startY);
  };
  const bool samurai = s.samuraiAlive == 1;
  const bool bomb =
      s.bombTicking == 1 && (wipedByPlayer(s.bombX, s.bombY) ||
                             (samurai && (At(s.bombX, s.bombY, s.samuraiPrevX, s.samuraiPrevY) ||
                                          At(s.bombX, s.bombY, s.samuraiStartX, s.samuraiStartY))));
  if (bomb) DrawSprite(game, 10 * s.bombX, 10 * s.bombY, SpriteId::TickingBomb);
  if (samurai && (wipedByPlayer(s.samuraiX, s.samuraiY) ||
                  (bomb && At(s.samuraiX, s.samuraiY, s.bombX, s.bombY)))) {
    DrawSprite(game, 10 * s.samuraiX, 10 * s.samuraiY,
               InHell(s) ? SpriteId::SamuraiLevel50 : SpriteId::Samurai);
  }
}

// On level 50 a key pressed on certain cells calls the samurai there.
void Level50SamuraiTriggers(Game& game) {
  GameState& s = game.state;
  for (const SamuraiTrigger& t : kSamuraiTriggers) {
    if (s.playerX == t.playerX && s.playerY == t.playerY && s.lastKey == t.key) {
      Redraw(game, s.samuraiX, s.samuraiY);
      s.samuraiX = t.samuraiX;
      s.samuraiY = t.samuraiY;
      return;
    }
  }
}

void LayBomb(Game& game) {
  GameState& s = game.state;
  ShowMessage(game, Tr("Rychle pryc! Za chvili to bouchne!"));
  game.graphics.SetPenColour(15);
  game.graphics.SetFont(0, 0, 1);
  game.graphics.DrawText(476, 471, Tr("Cas do vybuchu T-"));
  s.bombX = s.playerX;
  s.bombY = s.playerY;
  --s.bombs;
  s.bombCountdown = s.bombFuse;
  s.bombTicking = 1;
  DrawStatusBar(game);
}

// One key character and the commands it gives.
TickResult HandleKey(Game& game) {
  GameState& s = game.state;
  s.lastKey = game.console.GetKey();
  const uint8_t key = s.lastKey;
  if (InHell(s)) Level50SamuraiTriggers(game);
  ResolveMove(game);

  int delay = s.tickDelay;
  if (key == Key::End) delay -= 10;
  if (key == Key::Home) delay += 10;
  if (delay < kMinTickDelay) delay = kMinTickDelay;
  if (delay > kMaxTickDelay) delay = kMaxTickDelay;
  s.tickDelay = static_cast<int16_t>(delay);

  if (key == '-') game.settings.sound = 0;
  if (key == '+') game.settings.sound = 1;
  if (key == Key::F1) {
    ShowMessage(game,
                Tr("Q - Konec, Esc - Harakiry, Sipky - Pohyb, Home - Rychl.-, End - Rychl.+"));
  }
  if (key == 'q' || key == 'Q') {
    s.runOver = 1;
    ShowMessage(game, kCopyrightLine);
    ShowMessage(game, Tr("Kdyz konec, tak konec, ale od rozehrany hry se neutika!"));
    game.console.SetTextColour(15);
    game.console.SetBackground(0);
    s.immortal = 0;
    s.lives = 0;
    return TickResult::ToMenu;
  }
  if (key == ' ' && s.bombs > 0 && s.bombTicking == 0) LayBomb(game);
  if ((key == 'C' || key == 'c') && !InHell(s)) CodeEntry(game);
  s.codeText.clear();
  return TickResult::Continue;
}

}  // namespace

TickResult GameTick(Game& game) {
  GameState& s = game.state;
  if (s.runOver == 1) return TickResult::ToMenu;
  if (s.restartLevel == 1) return TickResult::ToLevelSetUp;

  // The fuse leaves the speaker humming; it is silenced when the tick ends.
  const bool fuseSounded = s.bombTicking == 1;
  if (fuseSounded) BombStep(game);
  if (s.samuraiAlive == 1) SamuraiMove(game);
  if (s.hasWheel == 1) WheelStep(game);

  Redraw(game, s.prevX, s.prevY);
  Redraw(game, s.startX, s.startY);
  RepaintWipedFigures(game);
  DrawSprite(game, 10 * s.playerX, 10 * s.playerY, SpriteId::Player);

  if (s.previewRun == 1) {
    ++s.previewCount;
    game.console.GetLine();
    if (s.previewCount == 50) {
      s.previewRun = 0;
      if (fuseSounded) game.console.Silence();
      return TickResult::ToMenu;
    }
    s.restartLevel = 1;
  }

  if (s.diamonds >= s.diamondsNeeded && game.board.Get(s.playerX, s.playerY) == Tile::Airport &&
      !(InHell(s) && SatanAlive(game))) {
    if (fuseSounded) game.console.Silence();
    HelicopterDeparture(game);
    return TickResult::ToLevelSetUp;
  }

  // A delay of 0 or less (a level without a header) still lets time pass, so
  // the loop never spins without waiting.
  game.console.WaitMs(s.tickDelay < kMinTickDelay ? kMinTickDelay : s.tickDelay);

  WardTest(game);
  PlayerTest(game);
  if (InHell(s) && game.board.Get(s.playerX, s.playerY) == Tile::SatanTrigger && SatanAlive(game)) {
    SatanApparition(game);
  }

  TickResult result = TickResult::Continue;
  if (game.console.KeyWaiting()) result = HandleKey(game);
  if (fuseSounded) game.console.Silence();
  return result;
}

TickResult RunTickLoop(Game& game) {
  for (;;) {
    const TickResult result = GameTick(game);
    if (game.watchPlay) game.watchPlay(PlayPoint::TickEnd);
    if (result != TickResult::Continue) return result;
  }
}
