// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/move_rules.h"

#include "play/detonator.h"
#include "play/diamonds_teleporters.h"
#include "play/game_view.h"
#include "play/life_loss.h"
#include "play/move_kit.h"
#include "play/passages.h"
#include "play/play_commands.h"
#include "play/push_rules.h"
#include "world/translate.h"

namespace {

void EmptyPlayerCell(Game& game) {
  game.board.Set(game.state.playerX, game.state.playerY, Tile::Empty);
}

// The player's step, for a key and for the wheel alike: the return cell takes
// the previous cell; then, when the player moves, the previous cell takes his
// and he goes one cell in the direction of the last key character. A move off
// the board is not taken: at an open edge the player stays where he is.
void StepPlayer(Game& game, bool moves) {
  GameState& s = game.state;
  s.backX = s.prevX;
  s.backY = s.prevY;
  if (!moves) return;
  s.prevX = s.playerX;
  s.prevY = s.playerY;
  const StepDelta d = DeltaForKey(s.lastKey);
  if (Board::OnBoard(s.playerX + d.dx, s.playerY + d.dy)) {
    s.playerX = static_cast<int16_t>(s.playerX + d.dx);
    s.playerY = static_cast<int16_t>(s.playerY + d.dy);
  }
}

// In step mode the key moves the player; the wheel has already moved him.
void TakeStep(Game& game) { StepPlayer(game, game.state.hasWheel == 0); }

// Before the rules: the level text on an empty cell; whether the stocks will change.
bool OpeningChecks(Game& game) {
  const TileCode cell = PlayerCell(game);
  if (cell == Tile::Empty) ShowMessage(game, TrIn(kLevelTextContext, game.state.levelText));
  return RedrawsStatus(cell);
}

// A key count is 32 bits and wraps round past the most, which only a crafted
// level file can reach.
int32_t OneMoreKey(int32_t keys) { return static_cast<int32_t>(static_cast<uint32_t>(keys) + 1u); }

void PickUpBomb(Game& game) {
  RuleTone(game, 60);
  ++game.state.bombs;
  EmptyPlayerCell(game);
  ShowMessage(game, Tr("Jo! Sebral jsem bombu! Ted muzu neco vyhodit do povetri."));
  game.console.WaitMs(50);
  game.console.Silence();
}

void PickUpBlueKey(Game& game) {
  Beep(game, 3000, 80);
  game.state.blueKeys = OneMoreKey(game.state.blueKeys);
  EmptyPlayerCell(game);
  ShowMessage(game, Tr("Spica! Sebral jsem modry klic! Ted se dostanu skrz pancirovy dvere."));
}

void PickUpWheel(Game& game) {
  GameState& s = game.state;
  Beep(game, 2000, 80);
  EmptyPlayerCell(game);
  if (s.hasWheel == 1) {
    s.hasWheel = 0;
    ShowMessage(game, Tr("Donr metr hyml laudon krucajs element! Prisel jsem o kolo."));
  } else {
    s.hasWheel = 1;
    ShowMessage(game, Tr("Kozi! Ted mam kolo, tak to pude rychlejc."));
  }
  DrawCell(game, s.prevX, s.prevY);
  DrawCell(game, s.playerX, s.playerY);
  DrawStatusBar(game);
}

void PickUpBrownKey(Game& game) {
  Beep(game, 3000, 80);
  game.state.brownKeys = OneMoreKey(game.state.brownKeys);
  EmptyPlayerCell(game);
  ShowMessage(game,
              Tr("Spica! Sebral jsem hnedy klic! Ted se dostanu skrz hnedy dvere i bez bomby."));
}

void EatDeath(Game& game) {
  GameState& s = game.state;
  EmptyPlayerCell(game);
  --s.lives;
  ShowMessage(game, Tr("Do certa! Sezral jsem to a ubyl me zivot! To je v pr...!!!"));
  if (game.settings.sound == 1) {
    for (int k = 1; k <= 100; ++k) {
      game.console.Tone(1000 - 10 * k);
      game.console.WaitMs(10);
    }
  }
  game.console.Silence();
  if (s.lives < 0) {
    // The last life eaten away: silence for the rest of the play-through.
    game.settings.sound = 0;
    s.immortal = 0;
    LifeLoss(game);
  }
}

void EatLife(Game& game) {
  ++game.state.lives;
  EmptyPlayerCell(game);
  ShowMessage(game, Tr("Ty vole! Ja to sezral! Jupi jupi jupi jup! Pribyl me zivot! Hura!!!"));
  if (game.settings.sound == 1) {
    for (int i = 0; i < 3; ++i) {
      game.console.Tone(500);
      game.console.WaitMs(100);
      game.console.Tone(1000);
      game.console.WaitMs(100);
    }
    game.console.Tone(10000);
    game.console.WaitMs(100);
  }
  game.console.Silence();
}

void EatPill(Game& game) {
  GameState& s = game.state;
  Beep(game, 300, 90);
  if (s.immortal == 1) {
    s.immortal = 0;
    ShowMessage(game,
                Tr("Sakrys! Sezral jsem druhou pilulku. To znamena ze uz nejsem nemsrtelny!"));
  } else {
    s.immortal = 1;
    ShowMessage(game,
                Tr("Sezral jsem pilulku nesmrtelnosti. Dokud nesnim dalsi, jsem nesmrtelnej! "));
  }
  EmptyPlayerCell(game);
}

void CutGrass(Game& game) {
  Beep(game, 20, 70);
  EmptyPlayerCell(game);
  ShowMessage(game, Tr("No. Prosel jsem travou a ze zvyku jsem ji posekal."));
}

void FallIntoBlackHole(Game& game) {
  GameState& s = game.state;
  ShowMessage(game, Tr("Do prkvancic! Vsechno me spadlo do cerne diri. To je vcudu!"));
  s.hasWheel = 0;
  s.immortal = 0;
  s.bombs = 0;
  s.diamonds = 0;
  s.blueKeys = 0;
  s.brownKeys = 0;
}

constexpr DoorRule kDoors[] = {
    {Tile::ArmouredDoor, Tile::BlueKey, &GameState::blueKeys,
     TrNoop("Kcertu! Tam jsou pancirovany dvere a ja zrovna nemam modry klic."),
     TrNoop("Dobre! Otovrel jsem pancirovy dvere, ale stalo me to jeden modry klic.")},
    {Tile::WoodenDoor, Tile::BrownKey, &GameState::brownKeys,
     TrNoop("Kcertu! Tam jsou dreveny dvere a ja zrovna nemam hnedy klic."),
     TrNoop("Dobre! Otovrel jsem dreveny dvere, ale stalo me to jeden hnedy klic.")},
};

void OpenDoor(Game& game, TileCode door) {
  const DoorRule& rule = *FindDoor(door);
  int32_t& keys = game.state.*rule.keys;
  if (keys < 1) {
    Refuse(game, Tr(rule.locked));
    return;
  }
  Beep(game, 300, 80);
  EmptyPlayerCell(game);
  --keys;
  ShowMessage(game, Tr(rule.opened));
}

void HitWall(Game& game) {
  Refuse(game, Tr("Tam je vysoka zed! Tu neprelezu ani za boha! Kdybych tak mel bombu."));
}

void ClimbHalfWall(Game& game) {
  ShowMessage(game, Tr("Sakramenska prace! Naco jsem to zase vlez? Asi na nejakou tu polozed."));
}

// The game tick's redraw of the cell left behind shows the new wall.
void HalfWallBehind(Game& game) {
  game.board.Set(game.state.prevX, game.state.prevY, Tile::Wall);
  ShowMessage(game, Tr("Krutibrko! Ta polozed za mnou se promenila v zed."));
}

void HitMagicWall(Game& game) {
  Refuse(game,
         Tr("To je kouzelna zed! Kdybych tak mel nejaky sutr, tak bych ho promenil v diamant."));
}

void HitArmour(Game& game) {
  Refuse(game, Tr("Jaj! Tam je pancirova stena! Pres tu se nedostanu ani s kylem semtexu!"));
  if (InHell(game.state)) LifeLoss(game);
}

void EnterDeadlySquare(Game& game) {
  Refuse(game, Tr("Kurna! Vlezl jsem do elektrickeho pole! Je po me!"));
  if (game.state.immortal == 1) {
    ShowMessage(game, Tr("Jeste ze jsem nesmrtelnej, jinak bych byl mrtvej!"));
  }
  LifeLoss(game);
}

// The rule chain: each rule tests the player's cell as the rules before it left it.
void RunRuleChain(Game& game) {
  const GameState& s = game.state;
  // clang-format off
  if (PlayerOn(game, Tile::Bomb))            PickUpBomb(game);
  if (PlayerOn(game, Tile::BlueKey))         PickUpBlueKey(game);
  if (PlayerOn(game, Tile::Wheel))           PickUpWheel(game);
  if (PlayerOn(game, Tile::BrownKey))        PickUpBrownKey(game);
  if (PlayerOn(game, Tile::Death))           EatDeath(game);
  if (PlayerOn(game, Tile::Life))            EatLife(game);
  if (PlayerOn(game, Tile::Detonator))       PressDetonator(game);
  if (PlayerOn(game, Tile::ImmortalityPill)) EatPill(game);
  if (s.ghost == 1) return;  // a ghost passes everything below untouched
  if (PlayerOn(game, Tile::Grass))           CutGrass(game);
  if (PlayerOn(game, Tile::Ward))            PushWard(game);
  if (IsPiercer(PlayerCell(game)))           PushPiercer(game);
  if (PlayerOn(game, Tile::Stone))           PushStone(game);
  if (PlayerOn(game, Tile::DynamiteCharge))  PushCharge(game);
  if (PlayerOn(game, Tile::BlackHole))       FallIntoBlackHole(game);
  if (PlayerOn(game, Tile::ArmouredDoor))    OpenDoor(game, Tile::ArmouredDoor);
  if (PlayerOn(game, Tile::WoodenDoor))      OpenDoor(game, Tile::WoodenDoor);
  if (PlayerOn(game, Tile::Wall))            HitWall(game);
  if (PlayerOn(game, Tile::HalfWall))        ClimbHalfWall(game);
  if (game.board.Get(s.prevX, s.prevY) == Tile::HalfWall)
                                             HalfWallBehind(game);
  if (PlayerOn(game, Tile::MagicWall))       HitMagicWall(game);
  if (PlayerOn(game, Tile::Armour))          HitArmour(game);
  if (PlayerOn(game, Tile::DeadlySquare))    EnterDeadlySquare(game);
  PassThroughPassages(game);
  // clang-format on
}

// After the rules: a ghost is kept inside the playing field.
void KeepGhostInField(Game& game) {
  GameState& s = game.state;
  if (s.ghost != 1) return;
  DrawCell(game, s.backX, s.backY);
  // A ghost blown up by his own charges stays parked off the board until the
  // level restarts, so that nothing on the board can kill him a second time.
  if (!Board::OnBoard(s.playerX, s.playerY)) return;
  if (s.playerX < 1 || s.playerX > 62) s.playerX = s.backX;
  if (s.playerY < 1 || s.playerY > 45) s.playerY = s.backY;
}

}  // namespace

std::span<const DoorRule> AllDoors() { return kDoors; }

const DoorRule* FindDoor(TileCode tile) {
  for (const DoorRule& rule : kDoors) {
    if (rule.door == tile) return &rule;
  }
  return nullptr;
}

void ResolveMove(Game& game) {
  TakeStep(game);
  const bool stocksChange = OpeningChecks(game);
  RunRuleChain(game);
  KeepGhostInField(game);
  CollectDiamondAndTeleport(game);
  AirportRemarks(game);
  RunPlayCommands(game);
  if (stocksChange) DrawStatusBar(game);
}

void WheelStep(Game& game) {
  GameState& s = game.state;
  StepPlayer(game, true);
  const TileCode here = game.board.Get(s.playerX, s.playerY);
  if (here == Tile::Empty) ShowMessage(game, TrIn(kLevelTextContext, s.levelText));
  if (!IsTeleporter(here)) {
    s.teleLockA = 0;
    s.teleLockB = 0;
  }
  if (here != Tile::Empty || game.board.Get(s.prevX, s.prevY) == Tile::HalfWall) {
    ResolveMove(game);
  }
}
