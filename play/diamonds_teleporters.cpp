// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/diamonds_teleporters.h"

#include "play/game_view.h"
#include "play/level50.h"
#include "play/move_kit.h"
#include "world/translate.h"

namespace {

// Handles what the player finds in the cell he stands on: a diamond, a teleporter or the airport.
// CollectDiamondAndTeleport takes the diamond first, then frees the teleporter locks once he
// stands on neither end, and last moves him if the end under him is unlocked. The locks stay in
// the game state between calls and keep an arrival at one end from being taken for a new entry.
// AirportRemarks compares the diamonds collected with those needed.
void CollectDiamond(Game& game) {
  GameState& s = game.state;
  RuleTone(game, 10000);
  ++s.diamonds;
  ShowCountMessage(game, Tr("Hura! Sezral jsem diamant cislo "), s.diamonds, game.settings.remarks,
                   "!");
  game.console.WaitMs(100);
  game.console.Silence();
  // The cell is emptied so that the next call does not count the same diamond again.
  game.board.Set(s.playerX, s.playerY, Tile::Empty);
}

// A teleporter that was overwritten while the player stood on it comes back.
void RestoreTeleporter(Game& game, int x, int y, TileCode tile) {
  if (!Board::OnBoard(x, y)) return;  // the level has no such teleporter
  game.board.Set(x, y, tile);
  DrawCell(game, x, y);
}

void FallingGlide(Game& game) {
  for (int k = 1; k <= 10000; ++k) RuleTone(game, 10000 - k);
  game.console.Silence();
}

void RisingGlide(Game& game) {
  for (int k = 1; k <= 10000; ++k) RuleTone(game, k);
  game.console.Silence();
}

// Where a teleport lands: the partner's cell, or in hell a random cell of
// rows 1 and 2. False when the level has no partner on the board to go to.
bool TeleportTarget(Game& game, int partnerX, int partnerY) {
  GameState& s = game.state;
  if (InHell(s)) {
    s.playerX = static_cast<int16_t>(1 + game.console.RandomBelow(kHellTeleportColumns));
    s.playerY = static_cast<int16_t>(1 + game.console.RandomBelow(kHellTeleportRows));
    return true;
  }
  if (!Board::OnBoard(partnerX, partnerY)) return false;
  s.playerX = static_cast<int16_t>(partnerX);
  s.playerY = static_cast<int16_t>(partnerY);
  return true;
}

// Both, since the player arrives on the other end: going from A he stands on B, and an open
// teleLockB would let the B test further down send him straight back.
void LockBoth(GameState& s) { s.teleLockA = s.teleLockB = 1; }

void RedrawSamuraiInHell(Game& game) {
  if (InHell(game.state) && Board::OnBoard(game.state.samuraiX, game.state.samuraiY)) {
    DrawCell(game, game.state.samuraiX, game.state.samuraiY);
  }
}

constexpr std::string_view kTeleported =
    TrNoop("No nazdar! Vlezl jsem do teleporteru, to jsem zvedavy kam me to premistilo.");

}  // namespace

void CollectDiamondAndTeleport(Game& game) {
  GameState& s = game.state;
  if (PlayerOn(game, Tile::Diamond)) CollectDiamond(game);

  const bool onA = PlayerOn(game, Tile::TeleporterA), onB = PlayerOn(game, Tile::TeleporterB);
  if (!onA && !onB) s.teleLockA = s.teleLockB = 0;

  const TileCode left = game.board.Get(s.prevX, s.prevY);
  // Both ends are written back, whichever was left; RestoreTeleporter passes over one that is off
  // the board.
  if (!onA && !onB && IsTeleporter(left)) {
    s.teleLockA = s.teleLockB = 0;
    RestoreTeleporter(game, s.teleAX, s.teleAY, Tile::TeleporterA);
    RestoreTeleporter(game, s.teleBX, s.teleBY, Tile::TeleporterB);
  }

  // The order of the tests matters: TeleportTarget moves the player as it answers, so it must be
  // asked last. When it returns false he stays put and the locks are left as they were.
  if (PlayerOn(game, Tile::TeleporterA) && s.teleLockA == 0 &&
      TeleportTarget(game, s.teleBX, s.teleBY)) {
    LockBoth(s);
    ShowMessage(game, Tr(kTeleported));
    FallingGlide(game);
    RedrawSamuraiInHell(game);
  }
  if (PlayerOn(game, Tile::TeleporterB) && s.teleLockB == 0 &&
      TeleportTarget(game, s.teleAX, s.teleAY)) {
    LockBoth(s);
    RisingGlide(game);
    ShowMessage(game, Tr(kTeleported));
    RedrawSamuraiInHell(game);
  }
}

void AirportRemarks(Game& game) {
  GameState& s = game.state;
  if (PlayerOn(game, Tile::Airport)) {
    if (s.diamonds >= s.diamondsNeeded) {
      if (!InHell(s)) {
        ShowMessage(
            game,
            Tr("Slava! Sebral vsechny diamanty a jsem na letisti. Za chvili je tady vrtulnik."));
      } else if (SatanAlive(game)) {
        ShowMessage(game,
                    Tr("Doparoma! Kde se ten vrtulnik flaka? No jo! Do pekla preci nelita..."));
      }
    } else {
      ShowCountMessage(game, Tr("Je! Jsem na letisti a nevyzvednou me dokud nesezbyram vsech "),
                       s.diamondsNeeded, game.settings.remarks, Tr(" diamantu."));
    }
  }
  // Runs wherever the player now stands, so the airport is drawn afresh after he steps off it.
  if (game.board.Get(s.backX, s.backY) == Tile::Airport) DrawCell(game, s.backX, s.backY);
}
