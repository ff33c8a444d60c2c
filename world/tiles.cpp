#include "world/tiles.h"

#include <array>

namespace {

constexpr std::array<TileInfo, 39> kTiles{{
    {Tile::Empty, ' ', "Nic", "Empty"},
    {Tile::Bomb, '0', "Bomba", "Bomb"},
    {Tile::Wall, '2', "Zed", "Wall"},
    {Tile::PlayerStart, '4', "", "PlayerStart"},
    {Tile::Diamond, '5', "Diamant", "Diamond"},
    {Tile::Airport, '6', "Letiste", "Airport"},
    {Tile::DeadlySquare, '7', "Smrtelne policko", "DeadlySquare"},
    {Tile::TeleporterA, '8', "Teleporter", "TeleporterA"},
    {Tile::TeleporterB, '9', "Teleporter", "TeleporterB"},
    {Tile::Armour, 'P', "Pancir", "Armour"},
    {Tile::PassageUp, 'U', "Pruchod nahoru", "PassageUp"},
    {Tile::PassageDown, 'D', "Pruchod dolu", "PassageDown"},
    {Tile::PassageLeft, 'L', "Pruchod doleva", "PassageLeft"},
    {Tile::PassageRight, 'R', "Pruchod doprava", "PassageRight"},
    {Tile::PassageUpDown, 'S', "Pruchod nahoru a dolu", "PassageUpDown"},
    {Tile::PassageLeftRight, 'V', "Pruchod doleva a doprava", "PassageLeftRight"},
    {Tile::PassageAll, 'O', "Pruchod vsemi smery", "PassageAll"},
    {Tile::DynamiteCharge, 'Z', "Naloz dinamitu", "DynamiteCharge"},
    {Tile::Detonator, 'T', "Odpalovac dinamitu", "Detonator"},
    {Tile::Grass, 'H', "Trava", "Grass"},
    {Tile::Stone, 'K', "Kamen", "Stone"},
    {Tile::ImmortalityPill, 'N', "Nesmrtelnost", "ImmortalityPill"},
    {Tile::PiercerUp, 'A', "Pruraznik nahoru", "PiercerUp"},
    {Tile::PiercerDown, 'W', "Pruraznik dolu", "PiercerDown"},
    {Tile::PiercerLeft, 'C', "Pruraznik doleva", "PiercerLeft"},
    {Tile::PiercerRight, 'E', "Pruraznik doprava", "PiercerRight"},
    {Tile::Life, 'Q', "Zivot", "Life"},
    {Tile::Death, 'X', "Smrt", "Death"},
    {Tile::MagicWall, 'G', "Kouzelna zed", "MagicWall"},
    {Tile::Ward, 'B', "Tvuj sverenec", "Ward"},
    {Tile::BlackHole, 'J', "Cerna dira", "BlackHole"},
    {Tile::BlueKey, '/', "Modry klic", "BlueKey"},
    {Tile::BrownKey, '-', "Hnedy klic", "BrownKey"},
    {Tile::ArmouredDoor, '*', "Pancirove dvere", "ArmouredDoor"},
    {Tile::WoodenDoor, '+', "Drevene dvere", "WoodenDoor"},
    {Tile::Wheel, '.', "Kolo", "Wheel"},
    {Tile::HalfWall, 'M', "Polozed", "HalfWall"},
    {Tile::SatanTrigger, ';', "", "SatanTrigger"},
    {Tile::SatanDefeated, '\0', "", "SatanDefeated"},
}};

bool LowByteIn(TileCode value, std::initializer_list<int> set) {
  const int low = value & 0xFF;
  for (int v : set) {
    if (v == low) return true;
  }
  return false;
}

}  // namespace

std::span<const TileInfo> AllTiles() { return kTiles; }

const TileInfo* FindTile(TileCode value) {
  for (const TileInfo& t : kTiles) {
    if (t.value == value) return &t;
  }
  return nullptr;
}

TileCode TileForLevelChar(char c) {
  if (c == ' ' || c == '\0') return Tile::Empty;
  for (const TileInfo& t : kTiles) {
    if (t.levelChar == c) return t.value;
  }
  return Tile::Empty;
}

std::optional<TileCode> TileOfLevelChar(char c) {
  if (c == '\0') return std::nullopt;
  for (const TileInfo& t : kTiles) {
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
  return LowByteIn(value, {1,  2,  3,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                           17, 18, 20, 21, 23, 24, 25, 26, 29, 31, 34, 35, 37});
}

bool IsDestructible(TileCode value) {
  return LowByteIn(value, {Tile::Bomb,          Tile::Wall,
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
                           Tile::HalfWall});
}

bool IsBlastProof(TileCode value) { return !IsDestructible(value); }

bool IsPassable(TileCode value) {
  return value == Tile::Empty || value == Tile::PlayerStart || value == Tile::Airport ||
         value == Tile::TeleporterA || value == Tile::TeleporterB;
}

bool IsPassableOrBomb(TileCode value) { return IsPassable(value) || value == Tile::Bomb; }

bool IsFree(TileCode value) { return value == Tile::Empty || value == Tile::PlayerStart; }

bool IsPiercer(TileCode value) { return value >= Tile::PiercerUp && value <= Tile::PiercerRight; }

bool StopsPiercerPoint(TileCode value) {
  return value == Tile::Airport || value == Tile::TeleporterA || value == Tile::TeleporterB ||
         value == Tile::Armour || value == Tile::ArmouredDoor || value >= 38;
}
