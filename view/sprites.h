// The 10 x 10 sprites of every tile and figure, written once in the rows of
// hexadecimal colour digits, and the routines that paint a sprite and a cell.
#pragma once

#include <array>
#include <cstdint>

class Game;

using Sprite = std::array<std::array<uint8_t, 10>, 10>;

enum class SpriteId {
  Wall, Bomb, Diamond, Airport, DeadlySquare, Teleporter, Armour, ArmourLevel50, PassageUp,
  PassageDown, PassageLeft, PassageRight, PassageUpDown, PassageLeftRight, PassageAll,
  DynamiteCharge, DetonatorReady, DetonatorFired, Grass, Stone, ImmortalityPill, PiercerUp,
  PiercerDown, PiercerLeft, PiercerRight, Life, Death, MagicWall, Ward, BlackHole, BlueKey,
  BrownKey, ArmouredDoor, WoodenDoor, Wheel, HalfWall, SatanTrigger, Player, Samurai,
  SamuraiLevel50, TickingBomb, Blank
};

const Sprite& SpriteFor(SpriteId id);

// Paints the sprite with its top-left pixel at (x, y); in framed mode inside
// a yellow frame with a two-pixel black gap.
void DrawSprite(Game& game, int x, int y, const Sprite& sprite);
inline void DrawSprite(Game& game, int x, int y, SpriteId id) { DrawSprite(game, x, y, SpriteFor(id)); }

enum class CellMode { Normal, Arrival };

// Draws board cell (x, y) from its tile code.
void DrawCell(Game& game, int x, int y, CellMode mode = CellMode::Normal);
