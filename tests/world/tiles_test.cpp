// SPDX-License-Identifier: GPL-2.0-or-later
// The kind sets of the rules, read from the tile table, against the lists
// that the rules of play give for them.
#include "world/tiles.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Codes = std::set<TileCode>;

// The rows of the table that have the kind.
Codes RowsOfKind(TileKinds kind) {
  Codes rows;
  for (const TileInfo& t : AllTiles()) {
    if (t.Is(kind)) rows.insert(t.value);
  }
  return rows;
}

// Every 16-bit cell value, negative ones included.
template <typename Check>
void ForEveryValue(Check check) {
  for (int v = 0; v <= 0xFFFF; ++v) check(static_cast<TileCode>(static_cast<uint16_t>(v)));
}

// The samurai bounces off these low bytes: 1 to 3, 7 to 18, 20, 21, 23 to 26,
// 29, 31, 34, 35, 37.
const std::set<int> kObstacleLowBytes = {1,  2,  3,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                         17, 18, 20, 21, 23, 24, 25, 26, 29, 31, 34, 35, 37};

const Codes kDestructible = {Tile::Bomb,          Tile::Wall,
                             Tile::Diamond,       Tile::DeadlySquare,
                             Tile::PassageUp,     Tile::PassageDown,
                             Tile::PassageLeft,   Tile::PassageRight,
                             Tile::PassageUpDown, Tile::PassageLeftRight,
                             Tile::PassageAll,    Tile::DynamiteCharge,
                             Tile::Detonator,     Tile::Grass,
                             Tile::Stone,         Tile::ImmortalityPill,
                             Tile::PiercerUp,     Tile::PiercerDown,
                             Tile::PiercerLeft,   Tile::PiercerRight,
                             Tile::Life,          Tile::Death,
                             Tile::MagicWall,     Tile::Ward,
                             Tile::BlueKey,       Tile::BrownKey,
                             Tile::WoodenDoor,    Tile::Wheel,
                             Tile::HalfWall};

// Blast-proof below 38; every tile code of 38 or more is blast-proof as well.
const Codes kBlastProofBelow38 = {Tile::Empty,       Tile::PlayerStart, Tile::Airport,
                                  Tile::TeleporterA, Tile::TeleporterB, Tile::Armour,
                                  Tile::BlackHole,   Tile::ArmouredDoor};

const Codes kPassable = {Tile::Empty, Tile::PlayerStart, Tile::Airport, Tile::TeleporterA,
                         Tile::TeleporterB};

Codes WithBomb(Codes codes) {
  codes.insert(Tile::Bomb);
  return codes;
}

}  // namespace

TEST(TileKinds, SamuraiObstaclesAreTheListedLowBytes) {
  Codes expected;
  for (int low : kObstacleLowBytes) {
    if (FindTile(static_cast<TileCode>(low)) != nullptr)
      expected.insert(static_cast<TileCode>(low));
  }
  EXPECT_EQ(RowsOfKind(Kind::SamuraiObstacle), expected);
  ForEveryValue([](TileCode v) {
    EXPECT_EQ(IsSamuraiObstacle(v), kObstacleLowBytes.count(v & 0xFF) == 1) << "value " << v;
  });
}

TEST(TileKinds, BlastClearsTheDestructibleLowBytesAndLeavesTheRest) {
  EXPECT_EQ(RowsOfKind(Kind::Destructible), kDestructible);
  Codes proof;
  for (const TileInfo& t : AllTiles()) {
    if (kBlastProofBelow38.count(t.value) == 1 || t.value >= 38) proof.insert(t.value);
  }
  EXPECT_EQ(RowsOfKind(Kind::BlastProof), proof);
  ForEveryValue([](TileCode v) {
    const bool cleared = kDestructible.count(static_cast<TileCode>(v & 0xFF)) == 1;
    EXPECT_EQ(IsDestructible(v), cleared) << "value " << v;
    EXPECT_EQ(IsBlastProof(v), !cleared) << "value " << v;
  });
  EXPECT_TRUE(IsBlastProof(Tile::SatanTrigger));
  EXPECT_TRUE(IsBlastProof(Tile::SatanDefeated));
}

TEST(TileKinds, PassableSetsAreExactlyTheListedCodes) {
  EXPECT_EQ(RowsOfKind(Kind::Passable), kPassable);
  EXPECT_EQ(RowsOfKind(Kind::PassableOrBomb), WithBomb(kPassable));
  ForEveryValue([](TileCode v) {
    EXPECT_EQ(IsPassable(v), kPassable.count(v) == 1) << "value " << v;
    EXPECT_EQ(IsPassableOrBomb(v), WithBomb(kPassable).count(v) == 1) << "value " << v;
  });
}

TEST(TileKinds, PushAndMoveSetsAreTheListedCodes) {
  struct Case {
    const char* what;
    TileKinds kind;
    Codes rows;
  };
  const Case cases[] = {
      {"free for a pushed object", Kind::Free, {Tile::Empty, Tile::PlayerStart}},
      {"piercers",
       Kind::Piercer,
       {Tile::PiercerUp, Tile::PiercerDown, Tile::PiercerLeft, Tile::PiercerRight}},
      {"stops a piercer's point",
       Kind::StopsPiercer,
       {Tile::Airport, Tile::TeleporterA, Tile::TeleporterB, Tile::Armour, Tile::ArmouredDoor,
        Tile::SatanTrigger, Tile::SatanDefeated}},
      {"redraws the status bar",
       Kind::RedrawsStatus,
       {Tile::Bomb, Tile::Diamond, Tile::ImmortalityPill, Tile::Life, Tile::Death, Tile::BlackHole,
        Tile::BlueKey, Tile::BrownKey, Tile::ArmouredDoor, Tile::WoodenDoor}},
      {"teleporters", Kind::Teleporter, {Tile::TeleporterA, Tile::TeleporterB}},
      {"bars saving",
       Kind::BarsSaving,
       {Tile::Wall, Tile::Airport, Tile::TeleporterA, Tile::TeleporterB, Tile::BlackHole,
        Tile::HalfWall}},
  };
  for (const Case& c : cases) EXPECT_EQ(RowsOfKind(c.kind), c.rows) << c.what;
}

TEST(TileKinds, APiercerBreaksEveryValueBelow38ButTheListedOnes) {
  const Codes stops = {Tile::Airport, Tile::TeleporterA, Tile::TeleporterB, Tile::Armour,
                       Tile::ArmouredDoor};
  ForEveryValue([&](TileCode v) {
    EXPECT_EQ(StopsPiercer(v), v >= 38 || stops.count(v) == 1) << "value " << v;
  });
}

TEST(TileKinds, EveryRowHasArtUnlessItIsNeverDrawn) {
  // PlayerStart is drawn by the helicopter's arrival, SatanDefeated never.
  for (const TileInfo& t : AllTiles()) {
    const bool drawn = t.value != Tile::PlayerStart && t.value != Tile::SatanDefeated;
    EXPECT_EQ(t.sprite != SpriteId::None, drawn) << t.name;
  }
}
