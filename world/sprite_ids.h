// SPDX-License-Identifier: GPL-2.0-or-later
// The names of the 10 x 10 sprites. The tile table names each tile's look by
// one of these; the art itself is written once in view/sprites.cpp.
#pragma once

#include <cstddef>

enum class SpriteId {
  Wall,
  Bomb,
  Diamond,
  Airport,
  DeadlySquare,
  Teleporter,
  Armour,
  ArmourLevel50,
  PassageUp,
  PassageDown,
  PassageLeft,
  PassageRight,
  PassageUpDown,
  PassageLeftRight,
  PassageAll,
  DynamiteCharge,
  DetonatorReady,
  DetonatorFired,
  Grass,
  Stone,
  ImmortalityPill,
  PiercerUp,
  PiercerDown,
  PiercerLeft,
  PiercerRight,
  Life,
  Death,
  MagicWall,
  Ward,
  BlackHole,
  BlueKey,
  BrownKey,
  ArmouredDoor,
  WoodenDoor,
  Wheel,
  HalfWall,
  SatanTrigger,
  Player,
  Samurai,
  SamuraiLevel50,
  TickingBomb,
  Blank,
  None  // no art: a cell showing it draws nothing and keeps its pixels
};

// The ids that have art: every one up to Blank. A new id stands before Blank.
inline constexpr size_t kSpriteCount = static_cast<size_t>(SpriteId::Blank) + 1;
