// SPDX-License-Identifier: GPL-2.0-or-later
// The tile codes a board cell can hold and the table with one row per tile:
// its level-file character, cast name, sprite and the kinds the rules of play
// sort cells into, and what a step onto it does for the level tools' search.
// Everything that needs any of these reads this one table; docs/DEVELOPING.md
// lists what else a new tile needs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "world/sprite_ids.h"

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
// The plain tile values run from Empty to the last of these, 3 excepted; the
// Satan's two markers lie beyond. A new plain tile takes the next value.
inline constexpr TileCode SatanTrigger = 333;
inline constexpr TileCode SatanDefeated = 444;
}  // namespace Tile

// One past the last plain tile value: the first value the plain tiles leave
// free. The table checks that it stands right after its last plain row.
inline constexpr TileCode kTileCount = Tile::HalfWall + 1;

// The kinds a tile belongs to, one bit each; a row of the tile table lists
// its kinds, and every kind set of the rules is read from there.
using TileKinds = uint16_t;
namespace Kind {
inline constexpr TileKinds SamuraiObstacle = 1 << 0;  // bounces the samurai
inline constexpr TileKinds Passable = 1 << 1;         // a passage may land the player on it
inline constexpr TileKinds PassableOrBomb = 1 << 2;   // or a Bomb, below or right of a passage
inline constexpr TileKinds Free = 1 << 3;             // a pushed object may enter it
inline constexpr TileKinds Destructible = 1 << 4;     // a blast turns it into Empty
inline constexpr TileKinds BlastProof = 1 << 5;       // a blast leaves it
inline constexpr TileKinds StopsPiercer = 1 << 6;     // a piercer's point cannot break it
inline constexpr TileKinds Piercer = 1 << 7;          // pushed by the piercer rule
inline constexpr TileKinds RedrawsStatus = 1 << 8;    // stepping on it may change the stocks
inline constexpr TileKinds BarsSaving = 1 << 9;       // standing on it, the game cannot be saved
inline constexpr TileKinds Teleporter = 1 << 10;      // one end of the level's teleporter pair
}  // namespace Kind

// What the player's step onto the tile does, as the level tools' reach search
// sorts it; the rule itself is the tile's rule in play/. Every row names one
// (Unset is no answer: the table refuses a row that leaves it out), and the
// search has a case for each, so a new kind of step is a compile error there.
enum class TileEntry : uint8_t {
  Unset,
  Walk,        // he steps on and takes what the cell holds; it ends empty
  Stand,       // he stands on it and the tile stays (airport, black hole)
  Wall,        // the step is refused
  Push,        // pushed on: into a free cell, a black hole, through a magic wall
  Escort,      // the ward: pushed like an object, but never into a black hole
  Piercer,     // pushed by the piercer rule
  Passage,     // he jumps over it by the passage rules
  Teleporter,  // he goes to the other end of the pair
  Door,        // it opens with a key of its own kind
  HalfWall,    // he climbs it once; it becomes a wall behind him
  Detonator,   // the step is refused and fires the charges
};

struct TileInfo {
  TileCode value;
  char levelChar;             // '\0' when the tile has no level-file character
  std::string_view castName;  // empty when the cast page does not show it
  std::string_view name;      // the code's own name, as in the rules
  SpriteId sprite;            // its look on a board cell; None draws nothing
  TileKinds kinds;
  TileEntry entry;
  std::optional<SpriteId> level50Sprite{};  // its look on level 50, when that differs
  char dumpChar = '\0';  // the headless dump's character when it has no level character

  constexpr bool Is(TileKinds kind) const { return (kinds & kind) != 0; }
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

// Kind sets, read from the table. The samurai's and the blast's sets compare
// only the low 8 bits, so 333 and 444 (low bytes 77 and 188) belong to neither.
bool IsSamuraiObstacle(TileCode value);  // bounces the samurai
bool IsDestructible(TileCode value);     // a blast turns it into Empty
bool IsBlastProof(TileCode value);       // a blast leaves it
bool IsPassable(TileCode value);         // Empty, PlayerStart, Airport, teleporters
bool IsPassableOrBomb(TileCode value);   // the passable set plus Bomb
bool IsFree(TileCode value);             // Empty or PlayerStart: a pushed object may enter
bool IsPiercer(TileCode value);
bool StopsPiercer(TileCode value);   // a forward-pushed piercer is refused before it
bool RedrawsStatus(TileCode value);  // the move rules redraw the status bar after it
bool BarsSaving(TileCode value);     // F2 is refused while the player stands on it
bool IsTeleporter(TileCode value);   // TeleporterA or TeleporterB

// Rules about values that have no row of their own.
// 3 has no tile, but it bounces the samurai like its neighbours 1 and 2.
bool IsUntiledSamuraiObstacle(int lowByte);
// A value of kTileCount or more: the level-50 markers and anything past the
// plain tiles. A piercer cannot break such a cell.
bool IsBeyondPlainTiles(TileCode value);
