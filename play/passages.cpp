// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/passages.h"

#include <array>

#include "play/game_view.h"
#include "play/move_kit.h"
#include "world/translate.h"

namespace {

enum class Ways { One, Two, All };

struct Passage {
  TileCode tile;
  Ways ways;
  std::string_view keys;  // the arrow characters that may go through
  std::string_view entered;
  std::string_view refused;
};

// Two-way passages look at both neighbours along their axis: the upper or
// left one must be passable, the lower or right one may also hold a bomb.
constexpr std::array<Passage, 7> kPassages{{
    {Tile::PassageUp, Ways::One, "H",
     TrNoop("Vida! Vlezl jsem do jednosmerneho jihoseverniho pruchodu."),
     TrNoop("Timto pruchodem se dostanu leda z jihu na sever a nesmi to byt ucpany!")},
    {Tile::PassageDown, Ways::One, "P",
     TrNoop("Vida! Vlezl jsem do jednosmerneho severojizniho pruchodu."),
     TrNoop("Timto pruchodem se dostanu leda ze severu na jih a nesmi to byt ucpany!")},
    {Tile::PassageLeft, Ways::One, "K",
     TrNoop("Vida! Vlezl jsem do jednosmerneho vycodozapadniho pruchodu."),
     TrNoop("Timto pruchodem se dostanu leda z vychodu na zapad a nesmi to byt ucpany!")},
    {Tile::PassageRight, Ways::One, "M",
     TrNoop("Vida! Vlezl jsem do jednosmerneho zapadovychodniho pruchodu."),
     TrNoop("Timto pruchodem se dostanu leda ze zapadu na vychod a nesmi to byt ucpany!")},
    {Tile::PassageUpDown, Ways::Two, "HP",
     TrNoop("Vida! Vlezl jsem do obousmerneho severojizniho pruchodu."),
     TrNoop("Timto pruchodem se dostanu leda ze severu na jih a zpet a nesmi to byt ucpany!")},
    {Tile::PassageLeftRight, Ways::Two, "KM",
     TrNoop("Vida! Vlezl jsem do obousmerneho vychodozapadniho pruchodu."),
     TrNoop("Timto pruchodem se dostanu jen z vychodu na zapad a zpet a nesmi to byt ucpany!")},
    {Tile::PassageAll, Ways::All, "HPKM",
     TrNoop("Vida! Vlezl jsem do ctyrsmerneho severojihozapadovychodniho pruchodu."),
     TrNoop("Timto pruchodem se dostanu vsemi smery, ale nesmi to byt ucpany!")},
}};

// Past the board's edge nothing is passable, so no passage leads off it.
bool PassableAt(const Game& game, int x, int y) {
  return Board::OnBoard(x, y) && IsPassable(game.board.Get(x, y));
}

bool PassableOrBombAt(const Game& game, int x, int y) {
  return Board::OnBoard(x, y) && IsPassableOrBomb(game.board.Get(x, y));
}

void Pass(Game& game, const Passage& passage) {
  GameState& s = game.state;
  if (passage.ways == Ways::Two) {
    // The cell the player came from is cleared first, so it is always free.
    // Redrawn at once: after a letter typed without its zero character it is
    // not the cell the game tick redraws.
    game.board.Set(s.backX, s.backY, Tile::Empty);
    if (Board::OnBoard(s.backX, s.backY)) DrawCell(game, s.backX, s.backY);
  }
  const uint8_t key = s.lastKey;
  const bool accepted = IsDirectionKey(key) && passage.keys.find(char(key)) != passage.keys.npos;
  if (!accepted && passage.ways == Ways::All) return;  // no direction: nothing at all

  const StepDelta d = DeltaForKey(key);
  const int x = s.playerX, y = s.playerY;
  bool open = false;
  if (accepted && passage.ways == Ways::Two) {
    const bool vertical = passage.tile == Tile::PassageUpDown;
    open = vertical ? PassableAt(game, x, y - 1) && PassableOrBombAt(game, x, y + 1)
                    : PassableAt(game, x - 1, y) && PassableOrBombAt(game, x + 1, y);
  } else if (accepted) {
    open = PassableAt(game, x + d.dx, y + d.dy);
  }
  if (open) {
    s.playerX = static_cast<int16_t>(x + d.dx);
    s.playerY = static_cast<int16_t>(y + d.dy);
    ShowMessage(game, Tr(passage.entered));
  } else {
    Refuse(game, Tr(passage.refused));
  }
}

}  // namespace

void PassThroughPassages(Game& game) {
  for (const Passage& passage : kPassages) {
    if (PlayerOn(game, passage.tile)) Pass(game, passage);
  }
}

PassageWay WayThrough(TileCode passage, int dx, int dy) {
  PassageWay way;
  for (const Passage& p : kPassages) {
    if (p.tile != passage) continue;
    for (char key : p.keys) {
      const StepDelta d = DeltaForKey(static_cast<uint8_t>(key));
      way.leads = way.leads || (d.dx == dx && d.dy == dy);
    }
    way.clearsBehind = p.ways == Ways::Two;
  }
  return way;
}
