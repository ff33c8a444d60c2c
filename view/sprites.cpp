/*
 * Turns sprites written as text into pixel arrays during the build, and at run time picks and
 * paints the one that belongs to a board cell. The text table passes through BuildSprites once, in
 * the compiler, and leaves a constant array indexed by SpriteId. DrawCell reads a tile code from
 * the board, asks CellSprite which picture the current game state calls for, and hands the result
 * to DrawSprite. The sprites themselves never change, so what varies between two calls comes from
 * the board, the game state and the modes held in Graphics.
 */
#include "view/sprites.h"

#include "view/graphics.h"
#include "world/game_state.h"

namespace {

// One line of the table below. The id decides where the sprite lands, so the lines may stand in
// any order.
struct SpriteText {
  SpriteId id;
  std::string_view rows;
};

// Each sprite as ten rows of ten pixels, top row first, one hexadecimal colour
// digit per pixel: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey, 8 dark grey, 9 light blue, A light green, B light cyan,
// C light red, D light magenta, E yellow, F white.
// clang-format off
constexpr SpriteText kSpriteTable[] = {
    {SpriteId::Wall, "4444444474 4444444474 4444444474 4444444474 7777777777 4447444444 4447444444 4447444444 4447444444 7777777777"},
    {SpriteId::Bomb, "0000077700 0000700070 0088880007 0888888007 8878888800 8788888800 8888888800 8888888800 0888888000 0088880000"},
    {SpriteId::Diamond, "0000300000 0003B30000 0039993000 03BBBBBB00 3999E99930 03BBBBB300 0039993000 0003B30000 0000300000 0000000000"},
    {SpriteId::Airport, "EE1111111E 1EE11111EE 11EE111EE1 111EE1EE11 1111EEE111 111EEE1111 11EE1EE111 1EE111EE11 EE11111EE1 E1111111EE"},
    {SpriteId::DeadlySquare, "0E0E0E0E0E EE0E0E0E00 00EEEEEEEE EEEEEEEE00 00EEEEEEEE EEEEEEEE00 00EEEEEEEE EEEEEEEE00 00E0E0E0EE E0E0E0E0E0"},
    {SpriteId::Teleporter, "DD55DD55DD DD55DD55DD 55DD55DD55 55DD55DD55 DD55DD55DD DD55DD55DD 55DD55DD55 55DD55DD55 DD55DD55DD DD55DD55DD"},
    {SpriteId::Armour, "3333333333 3BBB33BBB3 3B3B33B3B3 3BBB33BBB3 3333333333 3333333333 3BBB33BBB3 3B3B33B3B3 3BBB33BBB3 3333333333"},
    {SpriteId::ArmourLevel50, "4444444444 4CCC44CCC4 4C4C44C4C4 4CCC44CCC4 4444444444 4444444444 4CCC44CCC4 4C4C44C4C4 4CCC44CCC4 4444444444"},
    {SpriteId::PassageUp, "0000000000 0003333000 0003333000 0003333000 0003333000 0003CC3000 0003CC3000 003CCCC300 0333333330 0000000000"},
    {SpriteId::PassageDown, "0000000000 0333333330 003CCCC300 0003CC3000 0003CC3000 0003333000 0003333000 0003333000 0003333000 0000000000"},
    {SpriteId::PassageLeft, "0000000000 0000000030 0000000330 0333333C30 033CCCCC30 033CCCCC30 0333333C30 0000000330 0000000030 0000000000"},
    {SpriteId::PassageRight, "0000000000 0300000000 0330000000 03C3333330 03CCCCC330 03CCCCC330 03C3333330 0330000000 0300000000 0000000000"},
    {SpriteId::PassageUpDown, "0000000000 0333333330 003CCCC300 0003CC3000 0003CC3000 0003CC3000 0003CC3000 003CCCC300 0333333330 0000000000"},
    {SpriteId::PassageLeftRight, "0000000000 0300000030 0330000330 03C3333C30 03CCCCCC30 03CCCCCC30 03C3333C30 0330000330 0300000030 0000000000"},
    {SpriteId::PassageAll, "0333333330 3033333303 330CCCC033 33C0CC0C33 33CCCCCC33 33CCCCCC33 33C0CC0C33 330CCCC033 3033333303 0333333330"},
    {SpriteId::DynamiteCharge, "0888888880 8CCCCC8780 8CCCCC8780 8888888888 CCCCC87878 CCCCC87878 8888888888 8CCCCC8780 8CCCCC8780 0888888800"},
    {SpriteId::DetonatorReady, "0000000000 0066666600 0066666600 0000110000 0000110000 0000110000 4444444440 4CCCACCC48 4CCCCCCC40 4444444440"},
    {SpriteId::DetonatorFired, "0000000000 0000000000 0066666600 0066666600 0000110000 0000110000 4444444440 4CCC4CCC48 4CCCCCCC40 4444444440"},
    {SpriteId::Grass, "A2A2A2A2A8 2A2A2A2A28 A2A2A2A2A8 2A2A2A2A28 A2A2A2A2A8 2A2A2A2A28 A2A2A2A2A8 2A2A2A2A28 A2A2A2A2A8 8888888888"},
    {SpriteId::Stone, "0000000000 0003333000 0033333300 033B333330 03B3333330 0333333330 0333333330 0033333300 0003333000 0000000000"},
    {SpriteId::ImmortalityPill, "0440000440 4444004444 4444444444 4444444444 0444CC4440 0444CC4440 0044444400 0004444000 0004444000 0000440000"},
    {SpriteId::PiercerUp, "0000C00000 0000C00000 000BCB0000 000BCB0000 00BBCBB000 00BBCBB000 0BBBCBBB00 0BBCCCBB00 BBBBBBBBB0 BBBBBBBBB0"},
    {SpriteId::PiercerDown, "BBBBBBBBB0 BBBBBBBBB0 0BBCCCBB00 0BBBCBBB00 00BBCBB000 00BBCBB000 000BCB0000 000BCB0000 0000C00000 0000C00000"},
    {SpriteId::PiercerLeft, "0000000000 00000000BB 000000BBBB 0000BBBBBB 00BBBBBCBB CCCCCCCCBB 00BBBBBCBB 0000BBBBBB 000000BBBB 00000000BB"},
    {SpriteId::PiercerRight, "0000000000 BB00000000 BBBB000000 BBBBBB0000 BBCBBBBB00 BBCCCCCCCC BBCBBBBB00 BBBBBB0000 BBBB000000 BB00000000"},
    {SpriteId::Life, "DDDDDDDDDD DD888888DD D8DDDDDD8D DDD8888DDD D88FFFF88D 8FFF11FFF8 8FFF11FFF8 D88FFFF88D DDD8888DDD DDDDDDDDDD"},
    {SpriteId::Death, "FFFFFFFFFF FF888888FF F8FFFFFF8F FFF0000FFF F00000000F 0000FF0000 0000FF0000 F00000000F FFF0000FFF FFFFFFFFFF"},
    {SpriteId::MagicWall, "7777777787 7777777787 7777777787 7777777787 8888888888 7778777777 7778777777 7778777777 7778777777 8888888888"},
    {SpriteId::Ward, "0000000000 000FFFF000 00FF00FF00 0FFF00FFF0 0FFFFFFFF0 0FFFFFFFF0 0FCFFFFCF0 00FCCCCF00 000FFFF000 0000000000"},
    {SpriteId::BlackHole, "FFFFFFFFFF F00000000F F00000000F F00000000F F00000000F F00000000F F00000000F F00000000F F00000000F FFFFFFFFFF"},
    {SpriteId::BlueKey, "0000000000 0000990000 0009009000 0009009000 0000990000 0000090000 0000990000 0000090000 0009990000 0000090000"},
    {SpriteId::BrownKey, "0000000000 0000660000 0006006000 0006006000 0000660000 0000060000 0000660000 0000060000 0006660000 0000060000"},
    {SpriteId::ArmouredDoor, "0000000000 0999999990 0999119990 3999119990 3999999660 099FFFF090 0999999090 3999999990 3999999990 0999999990"},
    {SpriteId::WoodenDoor, "0000000000 0666666660 0666116660 3666116660 3666666990 066FFFF060 0666666060 3666666660 3666666660 0666666660"},
    {SpriteId::Wheel, "0000000000 0000000000 0090900000 0009006600 0009000900 0AA9009AA0 A00A99A00A A00A06A00A 0AA0000AA0 0000000000"},
    {SpriteId::HalfWall, "66666666F6 66666666F6 66666666F6 66666666F6 FFFFFFFFFF 666F666666 666F666666 666F666666 666F666666 FFFFFFFFFF"},
    {SpriteId::SatanTrigger, "0000000000 0000FF0000 000F00F000 000000F000 0000FF0000 000F000000 000F00F000 0000FF0000 0000000000 0000F00000"},
    {SpriteId::Player, "00FFFFFF00 0FFFFFFFF0 FF99FF99FF FF99FF99FF FFFFFFFFFF FFFFFFFFFF FFCFFFFCFF FFFCCCCFFF 0FFFFFFFF0 00FFFFFF00"},
    {SpriteId::Samurai, "00EE88EE00 0EEEEEEEE0 E00EEEE00E EE00EE00EE EEEEEEEEEE EEE4444EEE EE44EE44EE EE4EEEE4EE 0E4EEEE4E0 00EEEEEE00"},
    {SpriteId::SamuraiLevel50, "0022772200 0222222220 2442222442 2244224422 2222222222 2220000222 2200220022 2202222022 0202222020 0022222200"},
    {SpriteId::TickingBomb, "0000077E0C 000070C0E0 0088880C0C 08888880CC 8878888800 8788888800 8888888800 8888888800 0888888000 0088880000"},
    {SpriteId::Blank, "0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000"},
};
// clang-format on

constexpr size_t kSpriteCount = static_cast<size_t>(SpriteId::Blank) + 1;

// Decodes the table into an array in SpriteId order. Being consteval it runs only in the compiler,
// where reaching a throw is a build error, so a forgotten or doubled sprite can't get into a
// program. The array size is taken from Blank, which therefore has to stay the last SpriteId: an
// id above it would index past the end, and that stops the build as well.
consteval std::array<Sprite, kSpriteCount> BuildSprites() {
  std::array<Sprite, kSpriteCount> sprites{};
  std::array<bool, kSpriteCount> seen{};
  for (const SpriteText& entry : kSpriteTable) {
    const auto i = static_cast<size_t>(entry.id);
    // Without this test a second line for the same id would silently replace the first.
    if (seen[i]) throw "a sprite is written twice";
    seen[i] = true;
    // The digit for row r, column c stands at r * 11 + c, the eleventh character being the blank
    // between rows. For Bomb, row 1, column 4 is character 15, a 7, so that pixel is light grey.
    sprites[i] = SpriteFromRows(entry.rows);
  }
  // A slot no line has filled would otherwise stay all zero and show as a black square, just like
  // Blank.
  for (bool s : seen) {
    if (!s) throw "a sprite is missing";
  }
  return sprites;
}

// Lives as long as the program, so the references and pointers handed out below never dangle and
// nobody has to free them.
constexpr std::array<Sprite, kSpriteCount> kSprites = BuildSprites();

}  // namespace

// The index isn't checked: id must be one of the enumerators up to Blank, not a number cast from
// elsewhere.
const Sprite& SpriteFor(SpriteId id) { return kSprites[static_cast<size_t>(id)]; }

// Maps a tile code to its sprite through one switch. Most codes have a fixed picture; Armour and
// HalfWall also depend on the level, and Detonator on whether it has been used. A new tile needs a
// case here, or it falls to the default and stays invisible.
const Sprite* CellSprite(const GameState& state, TileCode code) {
  // Exactly level 50; any other number gets the ordinary pictures.
  const bool hell = state.level == 50;
  // Has no starting value, so each case must either set it or return before the lookup at the end.
  SpriteId id;
  switch (code) {
    case Tile::Empty:
      id = SpriteId::Blank;
      break;
    case Tile::Bomb:
      id = SpriteId::Bomb;
      break;
    case Tile::Wall:
      id = SpriteId::Wall;
      break;
    case Tile::Diamond:
      id = SpriteId::Diamond;
      break;
    case Tile::Airport:
      id = SpriteId::Airport;
      break;
    case Tile::DeadlySquare:
      id = SpriteId::DeadlySquare;
      break;
    // Both ends of a teleporter look the same; the player can't tell A from B by the picture.
    case Tile::TeleporterA:
    case Tile::TeleporterB:
      id = SpriteId::Teleporter;
      break;
    case Tile::Armour:
      id = hell ? SpriteId::ArmourLevel50 : SpriteId::Armour;
      break;
    case Tile::PassageUp:
      id = SpriteId::PassageUp;
      break;
    case Tile::PassageDown:
      id = SpriteId::PassageDown;
      break;
    case Tile::PassageLeft:
      id = SpriteId::PassageLeft;
      break;
    case Tile::PassageRight:
      id = SpriteId::PassageRight;
      break;
    case Tile::PassageUpDown:
      id = SpriteId::PassageUpDown;
      break;
    case Tile::PassageLeftRight:
      id = SpriteId::PassageLeftRight;
      break;
    case Tile::PassageAll:
      id = SpriteId::PassageAll;
      break;
    case Tile::DynamiteCharge:
      id = SpriteId::DynamiteCharge;
      break;
    case Tile::Detonator:
      // Any value other than 0 counts as used and shows the lowered handle.
      id = state.detonatorUsed == 0 ? SpriteId::DetonatorReady : SpriteId::DetonatorFired;
      break;
    case Tile::Grass:
      id = SpriteId::Grass;
      break;
    case Tile::Stone:
      id = SpriteId::Stone;
      break;
    case Tile::ImmortalityPill:
      id = SpriteId::ImmortalityPill;
      break;
    case Tile::PiercerUp:
      id = SpriteId::PiercerUp;
      break;
    case Tile::PiercerDown:
      id = SpriteId::PiercerDown;
      break;
    case Tile::PiercerLeft:
      id = SpriteId::PiercerLeft;
      break;
    case Tile::PiercerRight:
      id = SpriteId::PiercerRight;
      break;
    case Tile::Life:
      id = SpriteId::Life;
      break;
    case Tile::Death:
      id = SpriteId::Death;
      break;
    case Tile::MagicWall:
      id = SpriteId::MagicWall;
      break;
    case Tile::Ward:
      id = SpriteId::Ward;
      break;
    case Tile::BlackHole:
      id = SpriteId::BlackHole;
      break;
    case Tile::BlueKey:
      id = SpriteId::BlueKey;
      break;
    case Tile::BrownKey:
      id = SpriteId::BrownKey;
      break;
    case Tile::ArmouredDoor:
      id = SpriteId::ArmouredDoor;
      break;
    case Tile::WoodenDoor:
      id = SpriteId::WoodenDoor;
      break;
    case Tile::Wheel:
      id = SpriteId::Wheel;
      break;
    case Tile::HalfWall:
      // In hell the half walls are not shown.
      if (hell) return nullptr;
      id = SpriteId::HalfWall;
      break;
    case Tile::SatanTrigger:
      id = SpriteId::SatanTrigger;
      break;
    default:
      return nullptr;  // PlayerStart, 3, SatanDefeated, no tile code
  }
  // Points into the constant table, so the caller may keep the pointer but must not delete it.
  return &SpriteFor(id);
}

// The frame lies outside the sprite's own 10 x 10 pixels. For a sprite at (100, 50) the picture
// covers columns 100 to 109, the black outlines run at 99 and 110 and at 98 and 111, and the
// yellow one at 97 and 112. A framed sprite thus paints three pixels into its neighbours on each
// side, and the order in which adjacent cells are drawn shows.
void DrawSprite(Graphics& g, int x, int y, const Sprite& sprite) {
  // Outside framed mode the pen colour is left as it was, so a caller that draws text afterwards
  // should set its own.
  if (g.framedMode) {
    g.SetPenColour(0);
    g.DrawRect(x - 1, y - 1, x + 10, y + 10);
    g.DrawRect(x - 2, y - 2, x + 11, y + 11);
    g.SetPenColour(14);
    g.DrawRect(x - 3, y - 3, x + 12, y + 12);
  }
  // The cast below reads the nested arrays as one run of bytes, which holds only if there is no
  // padding between or after the rows.
  static_assert(sizeof(Sprite) == 100, "a sprite is 100 bytes, row after row");
  g.PutBlock(x, y, reinterpret_cast<const uint8_t*>(&sprite), 10, 10, 10);
}

// Cells are 10 pixels square, so cell (3, 4) covers columns 30 to 39 and rows 40 to 49. Only an
// Empty cell is cleared; a code without a sprite leaves the pixels that were there before.
void DrawCell(Graphics& g, const Board& board, const GameState& state, int x, int y) {
  // Set before the early returns, so the fill is solid black afterwards whichever way the call
  // ends.
  g.SetFill(SolidPattern, 0);
  const int px = 10 * x;
  const int py = 10 * y;
  const TileCode code = board.Get(x, y);
  // Painted as a plain bar instead of the Blank sprite, which in framed mode would put a yellow
  // frame around every empty cell.
  if (code == Tile::Empty) {
    g.FillBar(px, py, px + 9, py + 9);
    return;
  }
  // CellSprite would give nullptr for this code too; returning here just saves the lookup.
  if (code == Tile::PlayerStart) return;
  // With nullptr the cell is skipped, not blackened.
  if (const Sprite* sprite = CellSprite(state, code)) DrawSprite(g, px, py, *sprite);
}
