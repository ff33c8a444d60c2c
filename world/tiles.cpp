// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/tiles.h"

#include <array>

namespace {

// Short names for the kinds, so that each row of the table fits on a line.
constexpr TileKinds kObstacle = Kind::SamuraiObstacle;
constexpr TileKinds kPassOrBomb = Kind::PassableOrBomb;
constexpr TileKinds kWalkOn = Kind::Passable | Kind::PassableOrBomb;  // a passage may land on it
constexpr TileKinds kFree = Kind::Free;
constexpr TileKinds kBlasted = Kind::Destructible;
constexpr TileKinds kBlastProof = Kind::BlastProof;
constexpr TileKinds kBreakable = kObstacle | kBlasted;  // bounces the samurai, a blast clears it
constexpr TileKinds kStopsPiercer = Kind::StopsPiercer;
constexpr TileKinds kPiercer = Kind::Piercer;
constexpr TileKinds kStatus = Kind::RedrawsStatus;
constexpr TileKinds kNoSave = Kind::BarsSaving;
constexpr TileKinds kTeleporter = Kind::Teleporter;
constexpr TileEntry kWalk = TileEntry::Walk;
constexpr TileEntry kStand = TileEntry::Stand;
constexpr TileEntry kWall = TileEntry::Wall;
constexpr TileEntry kPush = TileEntry::Push;
constexpr TileEntry kEscort = TileEntry::Escort;
constexpr TileEntry kPushPiercer = TileEntry::Piercer;
constexpr TileEntry kPassage = TileEntry::Passage;
constexpr TileEntry kTeleport = TileEntry::Teleporter;
constexpr TileEntry kDoor = TileEntry::Door;
constexpr TileEntry kHalfWall = TileEntry::HalfWall;
constexpr TileEntry kDetonator = TileEntry::Detonator;

// One row per tile: everything about a tile that is data. docs/DEVELOPING.md
// lists what else a new tile needs.
// clang-format off
constexpr auto kTiles = std::to_array<TileInfo>({
    {Tile::Empty, ' ', "Nic", "Empty", SpriteId::Blank, kWalkOn | kFree | kBlastProof, kWalk},
    {Tile::Bomb, '0', "Bomba", "Bomb", SpriteId::Bomb, kObstacle | kPassOrBomb | kBlasted | kStatus, kWalk},
    {Tile::Wall, '2', "Zed", "Wall", SpriteId::Wall, kBreakable | kNoSave, kWall},
    {Tile::PlayerStart, '4', "", "PlayerStart", SpriteId::None, kWalkOn | kFree | kBlastProof, kWalk},
    {Tile::Diamond, '5', "Diamant", "Diamond", SpriteId::Diamond, kBlasted | kStatus, kWalk},
    {Tile::Airport, '6', "Letiste", "Airport", SpriteId::Airport, kWalkOn | kBlastProof | kStopsPiercer | kNoSave, kStand},
    {Tile::DeadlySquare, '7', "Smrtelne policko", "DeadlySquare", SpriteId::DeadlySquare, kBreakable, kWall},
    {Tile::TeleporterA, '8', "Teleporter", "TeleporterA", SpriteId::Teleporter, kObstacle | kWalkOn | kBlastProof | kStopsPiercer | kNoSave | kTeleporter, kTeleport},
    {Tile::TeleporterB, '9', "Teleporter", "TeleporterB", SpriteId::Teleporter, kObstacle | kWalkOn | kBlastProof | kStopsPiercer | kNoSave | kTeleporter, kTeleport},
    {Tile::Armour, 'P', "Pancir", "Armour", SpriteId::Armour, kObstacle | kBlastProof | kStopsPiercer, kWall, SpriteId::ArmourLevel50},
    {Tile::PassageUp, 'U', "Pruchod nahoru", "PassageUp", SpriteId::PassageUp, kBreakable, kPassage},
    {Tile::PassageDown, 'D', "Pruchod dolu", "PassageDown", SpriteId::PassageDown, kBreakable, kPassage},
    {Tile::PassageLeft, 'L', "Pruchod doleva", "PassageLeft", SpriteId::PassageLeft, kBreakable, kPassage},
    {Tile::PassageRight, 'R', "Pruchod doprava", "PassageRight", SpriteId::PassageRight, kBreakable, kPassage},
    {Tile::PassageUpDown, 'S', "Pruchod nahoru a dolu", "PassageUpDown", SpriteId::PassageUpDown, kBreakable, kPassage},
    {Tile::PassageLeftRight, 'V', "Pruchod doleva a doprava", "PassageLeftRight", SpriteId::PassageLeftRight, kBreakable, kPassage},
    {Tile::PassageAll, 'O', "Pruchod vsemi smery", "PassageAll", SpriteId::PassageAll, kBreakable, kPassage},
    {Tile::DynamiteCharge, 'Z', "Naloz dinamitu", "DynamiteCharge", SpriteId::DynamiteCharge, kBreakable, kPush},
    {Tile::Detonator, 'T', "Odpalovac dinamitu", "Detonator", SpriteId::DetonatorReady, kBlasted, kDetonator},
    {Tile::Grass, 'H', "Trava", "Grass", SpriteId::Grass, kBreakable, kWalk},
    {Tile::Stone, 'K', "Kamen", "Stone", SpriteId::Stone, kBreakable, kPush},
    {Tile::ImmortalityPill, 'N', "Nesmrtelnost", "ImmortalityPill", SpriteId::ImmortalityPill, kBlasted | kStatus, kWalk},
    {Tile::PiercerUp, 'A', "Pruraznik nahoru", "PiercerUp", SpriteId::PiercerUp, kBreakable | kPiercer, kPushPiercer},
    {Tile::PiercerDown, 'W', "Pruraznik dolu", "PiercerDown", SpriteId::PiercerDown, kBreakable | kPiercer, kPushPiercer},
    {Tile::PiercerLeft, 'C', "Pruraznik doleva", "PiercerLeft", SpriteId::PiercerLeft, kBreakable | kPiercer, kPushPiercer},
    {Tile::PiercerRight, 'E', "Pruraznik doprava", "PiercerRight", SpriteId::PiercerRight, kBreakable | kPiercer, kPushPiercer},
    {Tile::Life, 'Q', "Zivot", "Life", SpriteId::Life, kBlasted | kStatus, kWalk},
    {Tile::Death, 'X', "Smrt", "Death", SpriteId::Death, kBlasted | kStatus, kWalk},
    {Tile::MagicWall, 'G', "Kouzelna zed", "MagicWall", SpriteId::MagicWall, kBreakable, kWall},
    {Tile::Ward, 'B', "Tvuj sverenec", "Ward", SpriteId::Ward, kBlasted, kEscort},
    {Tile::BlackHole, 'J', "Cerna dira", "BlackHole", SpriteId::BlackHole, kObstacle | kBlastProof | kStatus | kNoSave, kStand},
    {Tile::BlueKey, '/', "Modry klic", "BlueKey", SpriteId::BlueKey, kBlasted | kStatus, kWalk},
    {Tile::BrownKey, '-', "Hnedy klic", "BrownKey", SpriteId::BrownKey, kBlasted | kStatus, kWalk},
    {Tile::ArmouredDoor, '*', "Pancirove dvere", "ArmouredDoor", SpriteId::ArmouredDoor, kObstacle | kBlastProof | kStopsPiercer | kStatus, kDoor},
    {Tile::WoodenDoor, '+', "Drevene dvere", "WoodenDoor", SpriteId::WoodenDoor, kBreakable | kStatus, kDoor},
    {Tile::Wheel, '.', "Kolo", "Wheel", SpriteId::Wheel, kBlasted, kWalk},
    {Tile::HalfWall, 'M', "Polozed", "HalfWall", SpriteId::HalfWall, kBreakable | kNoSave, kHalfWall, SpriteId::None},
    {Tile::SatanTrigger, ';', "", "SatanTrigger", SpriteId::SatanTrigger, kBlastProof | kStopsPiercer, kStand},
    {Tile::SatanDefeated, '\0', "", "SatanDefeated", SpriteId::None, kBlastProof | kStopsPiercer, kStand, std::nullopt, '!'},
});
// clang-format on

// The table's own consistency, checked by the compiler: value order, one
// blast effect per tile, and the passable set inside the passable-or-bomb set.
consteval bool TableHolds() {
  for (size_t i = 0; i < kTiles.size(); ++i) {
    const TileInfo& t = kTiles[i];
    // Strictly ascending order also rules out duplicate values. It catches a table size larger
    // than the number of rows too: the extra rows would be zero-filled, and value 0 after 444
    // fails here.
    if (i > 0 && kTiles[i - 1].value >= t.value) return false;
    // Equal answers mean the row has both blast kinds or neither. With exactly one per row,
    // IsDestructible and IsBlastProof give opposite answers for every value.
    if (t.Is(kBlasted) == t.Is(kBlastProof)) return false;
    if (t.Is(Kind::Passable) && !t.Is(kPassOrBomb)) return false;
  }
  return true;
}
static_assert(TableHolds(), "tile table rows out of order or with contradicting kinds");

// A look with art (an id before Blank), or None.
constexpr bool HasArtOrNone(SpriteId id) {
  return id == SpriteId::None || static_cast<size_t>(id) < kSpriteCount;
}

// Every column the tools read, filled in each row: what a step onto it does
// (the reach search), a character for the level file or else the dump, a
// name, and looks that have art.
consteval bool EveryRowComplete() {
  for (const TileInfo& t : kTiles) {
    if (t.entry == TileEntry::Unset || t.name.empty()) return false;
    if (!HasArtOrNone(t.sprite) || !HasArtOrNone(t.level50Sprite.value_or(SpriteId::None))) {
      return false;
    }
    if (t.levelChar == '\0' && t.dumpChar == '\0') return false;
    for (const TileInfo& other : kTiles) {
      if (&other != &t && t.levelChar != '\0' && other.levelChar == t.levelChar) return false;
    }
  }
  return true;
}
static_assert(EveryRowComplete(),
              "a tile row lacks its step entry, its name or a character, repeats a character, or "
              "names a SpriteId after Blank, which has no art");

// kTileCount stands right after the last plain row, and no plain row is past it.
consteval bool TileCountHolds() {
  TileCode lastPlain = -1;
  for (const TileInfo& t : kTiles) {
    if (t.value < Tile::SatanTrigger) lastPlain = t.value;
  }
  return lastPlain + 1 == kTileCount;
}
static_assert(TileCountHolds(), "kTileCount must be one past the last plain tile's value");

// The row of each plain value, or -1 where no tile has it: the cell painter
// and the samurai look tiles up many times a tick. Only the Satan's two
// values lie beyond, in the rows after the plain ones.
constexpr size_t kPlainValues = kTileCount;
// Inverts the table, from row-to-value into value-to-row. Value 3 has no tile, so rows[3] stays -1
// and from there on the row lags the value by one: PlayerStart, value 4, is in row 3.
consteval std::array<int8_t, kPlainValues> PlainRows() {
  std::array<int8_t, kPlainValues> rows{};
  // Zero could not mark a gap, since row 0 is a real row, that of Empty.
  rows.fill(-1);
  for (size_t i = 0; i < kTiles.size(); ++i) {
    if (kTiles[i].value >= 0 && static_cast<size_t>(kTiles[i].value) < kPlainValues) {
      // int8_t holds row numbers up to 127, ample for the plain rows.
      rows[static_cast<size_t>(kTiles[i].value)] = static_cast<int8_t>(i);
    }
  }
  return rows;
}
constexpr std::array<int8_t, kPlainValues> kPlainRows = PlainRows();
// Counts the leading rows with a value below kPlainValues. Stopping at the first larger value is
// enough because the rows are sorted. Here it gives 37: the values 0 to 37 without 3.
consteval size_t PlainRowCount() {
  size_t n = 0;
  while (n < kTiles.size() && static_cast<size_t>(kTiles[n].value) < kPlainValues) ++n;
  return n;
}
constexpr size_t kPlainRowCount = PlainRowCount();

// The row of the low 8 bits of a value, as the samurai and the blast see it.
const TileInfo* LowByteTile(TileCode value) {
  // The mask gives 0 to 255 even for a negative value, so 258 is looked up as 2 (Wall), while 333
  // becomes 77 and finds no row.
  return FindTile(static_cast<TileCode>(value & 0xFF));
}

// Looks up the whole value, unlike LowByteTile, so 258 has no row and no kind here. A value
// without a row answers false.
bool HasKind(TileCode value, TileKinds kind) {
  const TileInfo* t = FindTile(value);
  return t != nullptr && t->Is(kind);
}

}  // namespace

// The span views the static table itself, so it and pointers into it stay valid for the whole run.
std::span<const TileInfo> AllTiles() { return kTiles; }

const TileInfo* FindTile(TileCode value) {
  // The lower bound must be tested before the cast below, as a negative value would turn into a
  // huge index.
  if (value >= 0 && value < static_cast<TileCode>(kPlainRows.size())) {
    const int row = kPlainRows[static_cast<size_t>(value)];
    return row < 0 ? nullptr : &kTiles[static_cast<size_t>(row)];
  }
  // Starts after the plain rows, so only the rows of 333 and 444 are compared.
  for (size_t i = kPlainRowCount; i < kTiles.size(); ++i) {
    if (kTiles[i].value == value) return &kTiles[i];
  }
  return nullptr;
}

TileCode TileForLevelChar(char c) {
  // The '\0' test must come before the scan, because SatanDefeated's row stores '\0' for "no
  // character" and would match it.
  if (c == ' ' || c == '\0') return Tile::Empty;
  for (const TileInfo& t : kTiles) {
    if (t.levelChar == c) return t.value;
  }
  return Tile::Empty;
}

std::optional<TileCode> TileOfLevelChar(char c) {
  // Without this, '\0' would match the row of SatanDefeated and return 444.
  if (c == '\0') return std::nullopt;
  for (const TileInfo& t : kTiles) {
    // The first match wins. TableHolds does not compare characters, so a new row needs one that no
    // other row uses, or the row with the lower value hides it.
    if (t.levelChar == c) return t.value;
  }
  return std::nullopt;
}

char LevelCharForTile(TileCode value) {
  const TileInfo* t = FindTile(value);
  if (t == nullptr || t->levelChar == '\0') return '?';
  return t->levelChar;
}

bool IsSamuraiObstacle(TileCode value) {
  const TileInfo* t = LowByteTile(value);
  // Only a low byte without a row reaches the second test: 3 gives true, 77 (from 333) gives
  // false.
  return t != nullptr ? t->Is(Kind::SamuraiObstacle) : IsUntiledSamuraiObstacle(value & 0xFF);
}

bool IsDestructible(TileCode value) {
  const TileInfo* t = LowByteTile(value);
  return t != nullptr && t->Is(Kind::Destructible);
}

// A low byte with no row is left by the blast.
bool IsBlastProof(TileCode value) {
  const TileInfo* t = LowByteTile(value);
  return t == nullptr || t->Is(Kind::BlastProof);
}

bool IsPassable(TileCode value) { return HasKind(value, Kind::Passable); }

bool IsPassableOrBomb(TileCode value) { return HasKind(value, Kind::PassableOrBomb); }

bool IsFree(TileCode value) { return HasKind(value, Kind::Free); }

bool IsPiercer(TileCode value) { return HasKind(value, Kind::Piercer); }

bool StopsPiercer(TileCode value) {
  // The second test covers values from 38 up that have no row, such as 50, for which HasKind alone
  // would say false.
  return HasKind(value, Kind::StopsPiercer) || IsBeyondPlainTiles(value);
}

bool RedrawsStatus(TileCode value) { return HasKind(value, Kind::RedrawsStatus); }

bool BarsSaving(TileCode value) { return HasKind(value, Kind::BarsSaving); }

bool IsTeleporter(TileCode value) { return HasKind(value, Kind::Teleporter); }

bool IsUntiledSamuraiObstacle(int lowByte) { return lowByte == 3; }

bool IsBeyondPlainTiles(TileCode value) { return value >= kTileCount; }
