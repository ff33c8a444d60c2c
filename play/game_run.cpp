// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/game_run.h"

#include <stdexcept>
#include <string_view>

#include "base/program_exit.h"
#include "play/front_screens.h"
#include "play/game.h"
#include "play/game_tick.h"
#include "play/game_view.h"
#include "play/helicopter.h"
#include "play/life_loss.h"
#include "world/level_file.h"
#include "world/settings_file.h"
#include "world/translate.h"

namespace {

// Any result but 0 ends the program with code 1. RunProgram leaves graphics for each menu, so the
// switch can fail later as well as at the start.
void OpenGraphicsOrEnd(Game& game) {
  if (game.graphics.EnterGraphics() != 0) game.console.EndProgram(1);
}

// Half a character counts as 8 pixels at size 2 and 4 at any other size: nine characters at size 2
// start at 320 - 72 = 248.
void DrawCentred(Game& game, int y, std::string_view text, int colour, int size) {
  game.graphics.SetPenColour(colour);
  game.graphics.SetFont(0, 0, size);
  const int half = size == 2 ? 8 : 4;
  game.graphics.DrawText(320 - half * static_cast<int>(text.size()), y, text);
}

}  // namespace

void NewGameSetUp(Game& game) {
  GameState& s = game.state;
  s.previewRun = 0;
  s.previewCount = 0;
  s.restartLevel = 0;
  s.runOver = 0;
  s.codeText.clear();
  // A new game starts at 0 because LevelSetUp adds 1 before loading. loadedGame stays set, since
  // LevelSetUp still has to read it.
  if (s.loadedGame != 1) {
    s.level = 0;
    s.lives = 2;
  }
}

void LevelSetUp(Game& game) {
  GameState& s = game.state;
  const bool loaded = s.loadedGame == 1;
  s.runOver = 0;
  // The restart a loss asked for is happening now.
  s.lossRestartPending = 0;
  s.detonatorUsed = 0;
  s.ghost = 0;
  if (!loaded) {
    s.immortal = 0;
    // Far off the board, so the distance test in Explode cannot find a samurai who has no place
    // yet.
    s.samuraiX = 1000;
    s.samuraiY = 1000;
  }
  s.lastKey = 0;
  s.bombX = 100;
  s.bombY = 100;
  // This runs for restarts and loaded games too, so the level must then stand one below the one to
  // be played.
  s.level = static_cast<int16_t>(s.level + 1);
  s.levelFileName = kLevelFileName;
  s.bombTicking = 0;
  s.samuraiNE = 1;
  s.samuraiSE = s.samuraiSW = s.samuraiNW = 0;
  s.teleLockA = s.teleLockB = 0;
  if (!loaded) s.diamonds = 0;

  game.console.SetBackground(8);
  game.console.SetTextColour(0);
  game.console.ClearScreen();
  game.graphics.ClearGraphics();
  game.console.SeedRandom();

  if (!loaded) {
    game.board.ClearPlayRows();
    LoadLevel(game.board, game.state, game.settings, game.files);
  }
  // The cells come first: the message line lies over row 0 and the status line over row 47, and
  // later cells would wipe them.
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < Board::Columns; ++x) DrawCell(game, x, y, CellMode::Normal);
  }
  DrawStatusBar(game);
  ShowMessage(game, TrIn(kLevelTextContext, s.levelText));
  s.prevX = s.playerX;
  s.prevY = s.playerY;
  // Must follow the cell loop, which would paint over the cover of the Satan area.
  if (InHell(s)) PrepareLevel50(game);
  if (!loaded && s.restartLevel == 0) HelicopterArrival(game);
  s.restartLevel = 0;
  s.loadedGame = 0;
  // The landing frees the start cell only if a flight takes place; this covers restarts, loaded
  // games and flights switched off. The helicopter also crosses row 47, so the status bar is drawn
  // again.
  game.board.Set(s.startX, s.startY, Tile::Empty);
  DrawCell(game, s.startX, s.startY, CellMode::Normal);
  DrawStatusBar(game);
}

void ShowGameEnding(Game& game) {
  game.graphics.ClearGraphics();
  DrawCentred(game, 150, Tr("K O N E C"), 14, 2);
  // A level file of its own may end before hell: no Satan is beaten then.
  if (InHell(game.state)) {
    DrawCentred(game, 200, Tr("Satan je porazen a vsech padesat urovni je za mnou."), 15, 1);
    DrawCentred(game, 220, Tr("Vrtulnik me veze domu. Uz nikdy do pekla!"), 15, 1);
  } else {
    DrawCentred(game, 200, Tr("Posledni uroven je za mnou."), 15, 1);
    DrawCentred(game, 220, Tr("Vrtulnik me veze domu."), 15, 1);
  }
  DrawCentred(game, 260, Tr("Gratuluji, agente!"), 10, 1);
  DrawCentred(game, 330, Tr("Stiskni Enter"), 7, 1);
  // Waits for Enter or Esc, a minute at most; other keys are swallowed.
  for (int waitedMs = 0; waitedMs < 60000; waitedMs += 50) {
    while (game.console.KeyWaiting()) {
      const uint8_t key = game.console.GetKey();
      if (key == Key::Enter || key == Key::Esc) return;
    }
    game.console.WaitMs(50);
  }
}

bool NextLevelExists(Game& game) {
  try {
    return LevelInFile(game.files, game.state.levelFileName, game.state.level + 1);
  } catch (const ProgramExit&) {
    return true;
  }
}

// A finished level and a restart both come back as ToLevelSetUp. Only restartLevel tells them
// apart, so the check for the last level must run before LevelSetUp clears it.
void RunGame(Game& game) {
  GameState& s = game.state;
  for (;;) {
    // The level file has no further block: the player has flown out of its
    // last level, so the game run ends instead of showing an empty board.
    if (s.loadedGame != 1 && s.restartLevel == 0 && s.level >= 1 && !NextLevelExists(game)) {
      ShowGameEnding(game);
      return;
    }
    LevelSetUp(game);
    if (game.watchPlay) game.watchPlay(PlayPoint::LevelStart);
    if (RunTickLoop(game) == TickResult::ToMenu) return;
  }
}

[[noreturn]] void RunProgram(Game& game) {
  if (game.frontScreens == nullptr) throw std::logic_error("RunProgram needs the front end");
  game.state.loadedGame = 0;
  OpenGraphicsOrEnd(game);
  for (;;) {
    game.graphics.LeaveGraphics();
    // Read anew before each menu, so the file's values replace what + and - changed in play.
    game.settings = ReadSettingsOrDefaults(game.files);
    game.frontScreens->RunMainMenu();
    OpenGraphicsOrEnd(game);
    NewGameSetUp(game);
    RunGame(game);
  }
}
