// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/push_rules.h"

#include "play/game_view.h"
#include "play/life_loss.h"
#include "play/move_kit.h"
#include "world/translate.h"

namespace {

struct Cell {
  int x = 0, y = 0;
  Cell Plus(StepDelta d, int times = 1) const { return {x + times * d.dx, y + times * d.dy}; }
  bool operator==(const Cell&) const = default;
};

Cell PlayerAt(const Game& game) { return {game.state.playerX, game.state.playerY}; }

TileCode At(const Game& game, Cell c) { return game.board.Get(c.x, c.y); }

// An object may only move onto a free cell of the board itself; past the
// board's edge nothing is free, so nothing is ever pushed off it.
bool FreeCell(const Game& game, Cell c) { return Board::OnBoard(c.x, c.y) && IsFree(At(game, c)); }

void Put(Game& game, Cell c, TileCode tile) { game.board.Set(c.x, c.y, tile); }

void Redraw(Game& game, Cell c) {
  if (Board::OnBoard(c.x, c.y)) DrawCell(game, c.x, c.y);
}

// The object leaves p for the cell `to`, which is redrawn; the game tick
// redraws p under the player.
void MoveObject(Game& game, Cell p, Cell to, TileCode object) {
  Put(game, p, Tile::Empty);
  Put(game, to, object);
  Redraw(game, to);
}

// Pushed against a magic wall with a free cell behind it, the object comes
// out there as something else and the wall stays. True when that happened.
bool ConvertThroughMagicWall(Game& game, Cell p, StepDelta d, TileCode product,
                             std::string_view remark) {
  const Cell beyond = p.Plus(d), far = p.Plus(d, 2);
  if (At(game, beyond) != Tile::MagicWall || !FreeCell(game, far)) return false;
  Beep(game, 6500, 100);
  ShowMessage(game, remark);
  Put(game, p, Tile::Empty);
  Put(game, beyond, Tile::MagicWall);
  Put(game, far, product);
  Redraw(game, p);
  Redraw(game, beyond);
  Redraw(game, far);
  return true;
}

// The piercer whose point faces an object pushed in direction d.
TileCode PiercerFacing(StepDelta d) {
  if (d.dy < 0) return Tile::PiercerDown;
  if (d.dy > 0) return Tile::PiercerUp;
  if (d.dx < 0) return Tile::PiercerRight;
  if (d.dx > 0) return Tile::PiercerLeft;
  return -1;  // no direction: no piercer faces it
}

StepDelta PointOf(TileCode piercer) {
  switch (piercer) {
    case Tile::PiercerUp:
      return {0, -1};
    case Tile::PiercerDown:
      return {0, 1};
    case Tile::PiercerLeft:
      return {-1, 0};
    default:
      return {1, 0};
  }
}

enum class PiercerPush { None, IntoPoint, Forward, Blunt };

PiercerPush KindOfPush(TileCode piercer, uint8_t key) {
  if (!IsDirectionKey(key)) return PiercerPush::None;
  const StepDelta d = DeltaForKey(key), point = PointOf(piercer);
  if (d.dx == point.dx && d.dy == point.dy) return PiercerPush::Forward;
  if (d.dx == -point.dx && d.dy == -point.dy) return PiercerPush::IntoPoint;
  return PiercerPush::Blunt;
}

}  // namespace

void PushWard(Game& game) {
  const Cell p = PlayerAt(game);
  const StepDelta d = DeltaForKey(game.state.lastKey);
  const TileCode beyond = At(game, p.Plus(d));
  if (beyond == Tile::BlackHole || beyond == Tile::DeadlySquare || beyond == PiercerFacing(d)) {
    ShowMessage(game, Tr("Do riti! Zabyl jsem sveho sverence. Je po me!"));
    LifeLoss(game);
  }
  const bool converted = ConvertThroughMagicWall(
      game, p, d, Tile::BrownKey,
      Tr("Dobre! Protlacil jsem to kouzelnou zdej a ted stoho mam hnedy klic!"));
  if (FreeCell(game, p.Plus(d))) {
    MoveObject(game, p, p.Plus(d), Tile::Ward);
    ShowMessage(game,
                Tr("Joj! Posunul jsem sveho sverence. Hlavne se mu nesmi nic stat, nebo zhebnu!"));
    Beep(game, 40, 90);
  } else if (!converted) {
    Refuse(game, Tr("Jezismarja! Na druhe strane neco je. Jeste ze to nebyla naka smrt."));
  }
}

void PushPiercer(Game& game) {
  const Cell p = PlayerAt(game);
  const TileCode piercer = At(game, p);
  if (KindOfPush(piercer, game.state.lastKey) == PiercerPush::IntoPoint) {
    ShowMessage(game, Tr("Sec sapr lot! Narazil jsem na ostrou stranu prurazniku. Je po me!"));
    LifeLoss(game);
  }
  // Taken after the sharp side: a life lost has turned the key into a tab.
  const PiercerPush kind = KindOfPush(piercer, game.state.lastKey);
  const StepDelta d = DeltaForKey(game.state.lastKey);
  const Cell beyond = p.Plus(d);

  if (At(game, beyond) == Tile::BlackHole) {
    Put(game, p, Tile::Empty);  // swallowed; the player takes its place
    return;
  }
  if (kind == PiercerPush::Forward) {
    if (At(game, beyond) == Tile::Ward) {
      ShowMessage(game, Tr("Do riti! Zabyl jsem pruraznikem sveho sverence. Je po me!"));
      LifeLoss(game);
    }
    if (!Board::OnBoard(beyond.x, beyond.y) || StopsPiercer(At(game, beyond))) {
      Refuse(game, Tr("Jejdananku! Na druhe strane je nakej zateras, budu to muset obtlacit!"));
    } else {
      MoveObject(game, p, beyond, piercer);
      ShowMessage(game, Tr("Vida! Posunul jsem pruraznik. Copak jsem asi prorazil?"));
      Beep(game, 20, 90);
    }
  }
  // After a forward push the piercer itself sits in front of the player, so
  // point first it breaks a magic wall rather than passing through it. A
  // player put back by the point's refusal converts nothing.
  const bool converted =
      PlayerAt(game) == p &&
      ConvertThroughMagicWall(
          game, p, d, Tile::BlueKey,
          Tr("Dobre! Protlacil jsem to kouzelnou zdej a ted stoho mam mordy klic!"));
  if (kind == PiercerPush::Blunt || kind == PiercerPush::IntoPoint) {
    if (FreeCell(game, beyond)) {
      MoveObject(game, p, beyond, piercer);
      ShowMessage(game, Tr("Vida! Posunul jsem pruraznik, ale touhle stranou se neprorazi."));
      Beep(game, 20, 90);
    } else if (!converted) {
      Refuse(game, Tr("Jezismarja! Na druhe strane neco je, takze to timhle smerem neodtlacim."));
    }
  }
}

void PushStone(Game& game) {
  const Cell p = PlayerAt(game);
  const StepDelta d = DeltaForKey(game.state.lastKey);
  if (At(game, p.Plus(d)) == Tile::BlackHole) {
    Put(game, p, Tile::Empty);  // gone without a sound; the player takes its place
    return;
  }
  const bool converted = ConvertThroughMagicWall(
      game, p, d, Tile::Diamond,
      Tr("Dobre! Protlacil jsem to kouzelnou zdej a ted stoho mam diamant!"));
  if (FreeCell(game, p.Plus(d))) {
    MoveObject(game, p, p.Plus(d), Tile::Stone);
    ShowMessage(game,
                Tr("Hups! Posunul jsem kamen. Snad jsem si tim neucpal nejaky dulezity vchod!"));
    Beep(game, 20, 90);
  } else if (!converted) {
    Refuse(game, Tr("Jezismarja! Na druhe strane neco je, takze to timhle smerem neodtlacim."));
  }
}

void PushCharge(Game& game) {
  const Cell p = PlayerAt(game);
  const StepDelta d = DeltaForKey(game.state.lastKey);
  // A swallowed charge still sends the player back, unlike the other objects;
  // nobody stands on its cell then, so it is redrawn here.
  const bool swallowed = At(game, p.Plus(d)) == Tile::BlackHole;
  if (swallowed) {
    Put(game, p, Tile::Empty);
    Redraw(game, p);
  }
  const bool converted = ConvertThroughMagicWall(
      game, p, d, Tile::Bomb, Tr("Dobre! Protlacil jsem to kouzelnou zdej a ted stoho mam bombu!"));
  if (FreeCell(game, p.Plus(d)) && !swallowed && !converted) {
    MoveObject(game, p, p.Plus(d), Tile::DynamiteCharge);
    ShowMessage(game, Tr("Helemese! Posunul jsem naloz dinamitu! Kdepak je asi odpalovac?"));
    Beep(game, 20, 90);
  } else if (!converted) {
    Refuse(game, Tr("Jejda! Na druhe strane neco je, takze to timto smerem neodtlacim."));
  }
}
