// The tile codes a board cell can hold, with their level-file characters and
// cast names, and the kind sets that the rules of play sort cells into.
// Everything that needs a tile's character or name reads this one table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

using TileCode = int16_t;

namespace Tile {
inline constexpr TileCode Empty = 0;
inline constexpr TileCode Bomb = 1;
inline constexpr TileCode Wall = 2;
inline constexpr TileCode PlayerStart = 4;
inline constexpr TileCode Diamond = 5;
inline constexpr TileCode Airport = 6;
inline constexpr TileCode DeadlySquare = 7;
inline constexpr TileCode TeleporterA = 8;
inline constexpr TileCode TeleporterB = 9;
inline constexpr TileCode Armour = 10;
inline constexpr TileCode PassageUp = 11;
inline constexpr TileCode PassageDown = 12;
inline constexpr TileCode PassageLeft = 13;
inline constexpr TileCode PassageRight = 14;
inline constexpr TileCode PassageUpDown = 15;
inline constexpr TileCode PassageLeftRight = 16;
inline constexpr TileCode PassageAll = 17;
inline constexpr TileCode DynamiteCharge = 18;
inline constexpr TileCode Detonator = 19;
inline constexpr TileCode Grass = 20;
inline constexpr TileCode Stone = 21;
inline constexpr TileCode ImmortalityPill = 22;
inline constexpr TileCode PiercerUp = 23;
inline constexpr TileCode PiercerDown = 24;
inline constexpr TileCode PiercerLeft = 25;
inline constexpr TileCode PiercerRight = 26;
inline constexpr TileCode Life = 27;
inline constexpr TileCode Death = 28;
inline constexpr TileCode MagicWall = 29;
inline constexpr TileCode Ward = 30;
inline constexpr TileCode BlackHole = 31;
inline constexpr TileCode BlueKey = 32;
inline constexpr TileCode BrownKey = 33;
inline constexpr TileCode ArmouredDoor = 34;
inline constexpr TileCode WoodenDoor = 35;
inline constexpr TileCode Wheel = 36;
inline constexpr TileCode HalfWall = 37;
inline constexpr TileCode SatanTrigger = 333;
inline constexpr TileCode SatanDefeated = 444;
}  // namespace Tile

struct TileInfo {
  TileCode value;
  char levelChar;             // '\0' when the tile has no level-file character
  std::string_view castName;  // empty when the cast page does not show it
  std::string_view name;      // the code's own name, as in the rules
};

// Every tile code, in value order.
std::span<const TileInfo> AllTiles();

// The tile's row of the table, or nothing for a value that is no tile code.
const TileInfo* FindTile(TileCode value);

// The tile a level-file character stands for: Empty for every character the
// table does not list ("3" included). "1" (the samurai's start) gives Empty.
TileCode TileForLevelChar(char c);

// The tile a level-file character stands for, or nothing for a character the
// table does not list ("1", "3", line ends...). Blank gives Empty.
std::optional<TileCode> TileOfLevelChar(char c);

// The level-file character of a tile code; blank for Empty, '?' for a value
// that has no character (SatanDefeated, or no tile code at all).
char LevelCharForTile(TileCode value);

// Kind sets. The samurai's and the blast's sets compare only the low 8 bits.
bool IsSamuraiObstacle(TileCode value);  // bounces the samurai
bool IsDestructible(TileCode value);     // a blast turns it into Empty
bool IsBlastProof(TileCode value);       // a blast leaves it
bool IsPassable(TileCode value);         // Empty, PlayerStart, Airport, teleporters
bool IsPassableOrBomb(TileCode value);   // the passable set plus Bomb
bool IsFree(TileCode value);             // Empty or PlayerStart: a pushed object may enter
bool IsPiercer(TileCode value);
// What a piercer pushed point first cannot break through.
bool StopsPiercerPoint(TileCode value);
