// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/helicopter.h"

#include "play/game.h"
#include "play/game_view.h"
#include "world/translate.h"

namespace {

// The two rotor positions of each flight, alternated from cell to cell.
// clang-format off
constexpr Sprite kArrivalOdd = SpriteFromRows("0000007000 0000277700 0000227000 0000220000 0002272000 0002272000 0007777700 0002272000 0000270000 0000220000");
constexpr Sprite kArrivalEven = SpriteFromRows("0000070700 0000227000 0000270700 0000220000 0007222700 0002727000 0000270000 0002727000 0007220700 0000220000");
constexpr Sprite kDepartureOdd = SpriteFromRows("0000000000 0000000000 0700007000 7770227200 0722777772 0222227222 0000227200 0000000000 0000000000 0000000000");
constexpr Sprite kDepartureEven = SpriteFromRows("0000000000 0000000000 7070700070 0700272700 7272227222 0222272722 0000722270 0000000000 0000000000 0000000000");
// clang-format on

constexpr int kRotorHz = 30;
constexpr int kRotorMs = 45;

// One beat of the rotor: the tone with sound on, then the pause in any case.
void RotorBeat(Game& game) {
  if (game.settings.sound == 1) {
    game.console.Tone(kRotorHz);
    game.console.WaitMs(kRotorMs);
  }
  game.console.Silence();
  game.console.WaitMs(kRotorMs);
}

void ArrivalMessage(Game& game) {
  ShowCountMessage(game, Tr("A je to! Letim vrtulnikem do akce, sezbyrat "),
                   game.state.diamondsNeeded, game.settings.remarks, Tr(" diamantu a prezit."));
}

}  // namespace

void HelicopterArrival(Game& game) {
  if (game.settings.flights != 1) return;
  const int x = game.state.playerX;
  ArrivalMessage(game);
  // Row 48 lies below the screen: the helicopter flies out at the bottom.
  for (int r = 0; r <= 48; ++r) {
    // The sprite drawn over row 0 has covered the message line.
    if (r == 2) ArrivalMessage(game);
    DrawSprite(game, 10 * x, 10 * r, r % 2 == 1 ? kArrivalOdd : kArrivalEven);
    if (r >= 1) DrawCell(game, x, r - 1, CellMode::Arrival);
    RotorBeat(game);
  }
}

void HelicopterDeparture(Game& game) {
  if (!InHell(game.state) && game.settings.flights != 1) return;
  const int y = game.state.playerY;
  ShowMessage(game,
              Tr("Slava! Sebral vsechny diamanty a jsem na letisti. Za chvili je tady vrtulnik."));
  // Column 64 lies beyond the right edge.
  for (int c = 0; c <= 64; ++c) {
    DrawSprite(game, 10 * c, 10 * y, c % 2 == 1 ? kDepartureOdd : kDepartureEven);
    if (c >= 1) DrawCell(game, c - 1, y, CellMode::Normal);
    RotorBeat(game);
  }
}
