// SPDX-License-Identifier: GPL-2.0-or-later
// The kind sets of the rules, read from the tile table, against the lists
// that the rules of play give for the game's own tiles; a tile added after
// them is held to its own row.
#include "world/tiles.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Codes = std::set<TileCode>;

// The game's own tile codes, whose kinds the rules of play list: the plain
// values up to HalfWall (3 has no tile) and the Satan's two markers.
bool IsGameTile(TileCode v) {
  return (v >= Tile::Empty && v <= Tile::HalfWall && v != 3) || v == Tile::SatanTrigger ||
         v == Tile::SatanDefeated;
}

// A row added to the table after the game's own tiles.
const TileInfo* AddedRow(TileCode v) { return IsGameTile(v) ? nullptr : FindTile(v); }

// The rows of the game's own tiles that have the kind.
Codes RowsOfKind(TileKinds kind) {
  Codes rows;
  for (const TileInfo& t : AllTiles()) {
    if (IsGameTile(t.value) && t.Is(kind)) rows.insert(t.value);
  }
  return rows;
}

// Whether a value is in a listed set: the list's word for the game's own
// values and for those with no row, an added tile's row for its own.
bool Listed(TileCode v, const Codes& list, TileKinds kind) {
  const TileInfo* added = AddedRow(v);
  return added != nullptr ? added->Is(kind) : list.count(v) == 1;
}

// Every 16-bit cell value, negative ones included.
template <typename Check>
void ForEveryValue(Check check) {
  // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and never end the loop.
  // Counts from 0x8000 up become the negative cell values.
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

// Blast-proof among the plain tiles; every code past them is blast-proof as well.
const Codes kBlastProofPlain = {Tile::Empty,       Tile::PlayerStart, Tile::Airport,
                                Tile::TeleporterA, Tile::TeleporterB, Tile::Armour,
                                Tile::BlackHole,   Tile::ArmouredDoor};

const Codes kPassable = {Tile::Empty, Tile::PlayerStart, Tile::Airport, Tile::TeleporterA,
                         Tile::TeleporterB};

// Takes its set by value, so kPassable itself stays without the bomb.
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
    const int low = v & 0xFF;
    const TileInfo* added = AddedRow(static_cast<TileCode>(low));
    const bool bounces =
        added != nullptr ? added->Is(Kind::SamuraiObstacle) : kObstacleLowBytes.count(low) == 1;
    EXPECT_EQ(IsSamuraiObstacle(v), bounces) << "value " << v;
  });
}

TEST(TileKinds, BlastClearsTheDestructibleLowBytesAndLeavesTheRest) {
  EXPECT_EQ(RowsOfKind(Kind::Destructible), kDestructible);
  Codes proof;
  for (const TileInfo& t : AllTiles()) {
    if (!IsGameTile(t.value)) continue;
    if (kBlastProofPlain.count(t.value) == 1 || t.value >= kTileCount) proof.insert(t.value);
  }
  EXPECT_EQ(RowsOfKind(Kind::BlastProof), proof);
  ForEveryValue([](TileCode v) {
    const bool cleared = Listed(static_cast<TileCode>(v & 0xFF), kDestructible, Kind::Destructible);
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
    EXPECT_EQ(IsPassable(v), Listed(v, kPassable, Kind::Passable)) << "value " << v;
    EXPECT_EQ(IsPassableOrBomb(v), Listed(v, WithBomb(kPassable), Kind::PassableOrBomb))
        << "value " << v;
  });
}

// Each set is compared for equality, so a row that wrongly has the kind fails as surely as one
// that lacks it. A new tile with one of these kinds must be added to its list here.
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

TEST(TileKinds, APiercerBreaksEveryPlainValueButTheListedOnes) {
  const Codes stops = {Tile::Airport, Tile::TeleporterA, Tile::TeleporterB, Tile::Armour,
                       Tile::ArmouredDoor};
  ForEveryValue([&](TileCode v) {
    EXPECT_EQ(StopsPiercer(v), v >= kTileCount || Listed(v, stops, Kind::StopsPiercer))
        << "value " << v;
  });
}

TEST(TileTable, PlainTilesEndJustBeforeTheTileCount) {
  EXPECT_EQ(FindTile(kTileCount), nullptr);
  ASSERT_NE(FindTile(kTileCount - 1), nullptr);
  EXPECT_FALSE(IsBeyondPlainTiles(kTileCount - 1));
  EXPECT_TRUE(IsBeyondPlainTiles(kTileCount));
  // The game's own codes that the level file and the saved game fix.
  EXPECT_EQ(Tile::HalfWall, 37);
  EXPECT_EQ(Tile::SatanTrigger, 333);
  EXPECT_EQ(Tile::SatanDefeated, 444);
}

TEST(TileKinds, EveryRowHasArtUnlessItIsNeverDrawn) {
  // PlayerStart is drawn by the helicopter's arrival, SatanDefeated never.
  for (const TileInfo& t : AllTiles()) {
    const bool drawn = t.value != Tile::PlayerStart && t.value != Tile::SatanDefeated;
    // Works both ways: a row without art fails unless it is one of the two exceptions, and an
    // exception that gains art fails too.
    EXPECT_EQ(t.sprite != SpriteId::None, drawn) << t.name;
  }
}
