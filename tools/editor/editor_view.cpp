// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/editor/editor_view.h"

#include <vector>

#include "view/graphics.h"
#include "view/sprites.h"
#include "world/game_state.h"
#include "world/translate.h"

namespace {

// 64 columns of 10 pixels make the 640 of the picture's width, and 48 rows make its height of 480.
constexpr int kCell = 10;
constexpr int kTextWidth = 8;
constexpr int kMessageColumns = 80;

// The palette box: entries in columns, a row of them every kPaletteRow pixels.
constexpr int kPaletteWidth = 200, kPaletteRow = 14, kPaletteLeft = 10, kPaletteTop = 110;
// Drawing and pointer lookup both start from this corner, so a change here moves both together.
constexpr int kPaletteFirstX = kPaletteLeft + 10, kPaletteFirstY = kPaletteTop + 22;
// The header box: a row every kFieldRow pixels, the mechanics under a title row.
constexpr int kFieldRow = 12, kFieldLeft = 20, kFieldTop = 90, kFieldRight = 619;
constexpr int kFieldFirstY = kFieldTop + 22;

// Mechanics stand one row lower to leave room for their title. With eight fields, the last field
// (row 7) is at 112 + 7 * 12 = 196, the title at 208 and the first mechanic (row 8) at 112 + 9 *
// 12 = 220.
int FieldRowY(size_t row, bool mechanic) {
  const int titleRows = mechanic ? 1 : 0;
  return kFieldFirstY + (static_cast<int>(row) + titleRows) * kFieldRow;
}

// Sets colour and font on every call, so no caller depends on what was drawn before.
void Text(Graphics& g, int x, int y, std::string_view text, int colour) {
  g.SetPenColour(colour);
  g.SetFont(0, 0, 1);
  g.DrawText(x, y, text);
}

void Bar(Graphics& g, int x1, int y1, int x2, int y2, int colour) {
  g.SetFill(SolidPattern, colour);
  g.FillBar(x1, y1, x2, y2);
}

void Frame(Graphics& g, int x1, int y1, int x2, int y2, int colour) {
  g.SetPenColour(colour);
  g.DrawRect(x1, y1, x2, y2);
}

// A box of the game's kind: black, in a yellow frame inside a grey one.
void Box(Graphics& g, int x1, int y1, int x2, int y2, std::string_view title) {
  Bar(g, x1, y1, x2, y2, 0);
  Frame(g, x1, y1, x2, y2, 7);
  Frame(g, x1 + 2, y1 + 2, x2 - 2, y2 - 2, 14);
  Text(g, (x1 + x2) / 2 - kTextWidth * static_cast<int>(title.size()) / 2, y1 + 6, title, 14);
}

void DrawMap(Graphics& g, const EditLevel& level, int levelNumber) {
  Board board;
  GameState state;
  state.level = static_cast<int16_t>(levelNumber);
  for (int y = 0; y < kMapRows; ++y) {
    for (int x = 0; x < kMapColumns; ++x) {
      const char c = level.At(x, y);
      // A character with no tile is drawn as an empty cell; the checker is what reports it.
      board.Set(x, y, TileOfLevelChar(c).value_or(Tile::Empty));
      DrawCell(g, board, state, x, y);
      // The two starts are drawn as sprites over the cell just painted, so they must come after
      // DrawCell.
      if (c == kSamuraiStartChar) DrawSprite(g, x * kCell, y * kCell, SpriteId::Samurai);
      if (c == '4') DrawSprite(g, x * kCell, y * kCell, SpriteId::Player);
    }
  }
}

void DrawReach(Graphics& g, const CellSet& reach) {
  for (int y = 0; y < kMapRows; ++y) {
    for (int x = 0; x < kMapColumns; ++x) {
      if (!reach.Has(x, y)) continue;
      // A dot of two by two pixels in the middle of the cell, small enough to leave the tile
      // readable: column 3 gets pixels 34 and 35.
      Bar(g, x * kCell + 4, y * kCell + 4, x * kCell + 5, y * kCell + 5, 10);
    }
  }
}

void DrawMarks(Graphics& g, const LevelCheck& check) {
  for (const Finding& f : check.findings) {
    // A finding about the whole level has x = -1 and no cell to frame.
    if (f.x < 0) continue;
    Frame(g, f.x * kCell, f.y * kCell, f.x * kCell + 9, f.y * kCell + 9, 12);
    Frame(g, f.x * kCell + 1, f.y * kCell + 1, f.x * kCell + 8, f.y * kCell + 8, 12);
  }
}

std::string Fit(std::string text, size_t columns) {
  // Counts bytes, one to a column of text.
  if (text.size() > columns) text.resize(columns);
  return text;
}

}  // namespace

std::string PaletteName(const PaletteEntry& entry) {
  // The map character is asked before the tile, since it tells apart entries such as the two
  // teleporters and the two starts, which have names of their own here.
  switch (entry.mapChar) {
    case kSamuraiStartChar:
      return Tr("Start samuraje");
    case '4':
      return Tr("Start hrace");
    case '8':
      return Tr("Teleporter A");
    case '9':
      return Tr("Teleporter B");
    case ';':
      return Tr("Spoust Satana");
    default:
      break;
  }
  const TileInfo* info = FindTile(entry.tile);
  return info == nullptr ? "?" : Tr(info->castName);
}

void DrawEditor(Graphics& g, const EditorPicture& p) {
  // Later steps paint over earlier ones: board, reach, findings, rectangle, cursor, strips. The
  // level pointer must be set; check may be null, and then reach, marks and the count of findings
  // are left out.
  DrawMap(g, *p.level, p.levelNumber);
  if (p.showReach && p.check) DrawReach(g, p.check->reach);
  if (p.check) DrawMarks(g, *p.check);
  if (p.anchor) {
    // The anchor may lie on any side of the cursor, so the corners are sorted. Anchor (5,7) with
    // cursor (3,9) gives a frame from (30,70) to (59,99).
    Frame(g, std::min(p.anchor->first, p.cursorX) * kCell,
          std::min(p.anchor->second, p.cursorY) * kCell,
          std::max(p.anchor->first, p.cursorX) * kCell + 9,
          std::max(p.anchor->second, p.cursorY) * kCell + 9, 10);
  }
  // One pixel outside the cell on each side, so the cursor does not cover a finding's frame: cell
  // (2,2) is framed from 19 to 30.
  Frame(g, p.cursorX * kCell - 1, p.cursorY * kCell - 1, p.cursorX * kCell + 10,
        p.cursorY * kCell + 10, 14);
  // The strips stand over the border rows, as in play, and step aside for the cursor.
  if (p.cursorY != 0) {
    const std::string message = Fit(p.message, kMessageColumns);
    Bar(g, 0, 0, 639, 9, 3);
    // Half a character is 4 pixels, so this centres the message; a full 80 characters start at 0.
    Text(g, 320 - 4 * static_cast<int>(message.size()), 1, message, 0);
  }
  if (p.cursorY != kMapRows - 1) {
    Bar(g, 0, 470, 639, 479, 0);
    if (p.tile.mapChar == kSamuraiStartChar) {
      DrawSprite(g, 1, 470, SpriteId::Samurai);
    } else if (p.tile.mapChar == '4') {
      DrawSprite(g, 1, 470, SpriteId::Player);
    } else if (const TileInfo* info = FindTile(p.tile.tile);
               info && info->sprite != SpriteId::None) {
      DrawSprite(g, 1, 470, info->sprite);
    }
    std::string status = Fit(PaletteName(p.tile), 24);
    // The name is cut to 24 and padded to 25, so a blank always follows it. The coordinates then
    // start at column 25 and the level at column 33, and the later parts do not shift as the
    // cursor moves.
    status.resize(25, ' ');
    status += std::to_string(p.cursorX) + "," + std::to_string(p.cursorY);
    status.resize(33, ' ');
    status += Tr("uroven ") + std::to_string(p.levelNumber) + "/" + std::to_string(p.levelCount);
    if (p.check && !p.check->findings.empty()) {
      status += "  " + Tr("nalezy ") + std::to_string(p.check->findings.size());
    }
    if (p.unsaved) status += "  " + Tr("neulozeno");
    if (p.won) status += "  " + Tr("vyhrano");
    // Two columns fewer than the message, to make room for the sprite: 14 + 78 * 8 = 638, still
    // inside the picture.
    Text(g, 14, 471, Fit(status, kMessageColumns - 2), 15);
  }
}

void DrawPaletteBox(Graphics& g, std::span<const PaletteEntry> palette, size_t selected) {
  // Rounds up, so a last row that is not full gets its space: 31 entries need 11 rows.
  const int rows = static_cast<int>((palette.size() + kPaletteColumns - 1) / kPaletteColumns);
  Box(g, kPaletteLeft, kPaletteTop, kPaletteLeft + kPaletteColumns * kPaletteWidth + 19,
      kPaletteTop + rows * kPaletteRow + 36, Tr("Paleta: sipky vyber, Enter vezmi, Esc zpet"));
  for (size_t i = 0; i < palette.size(); ++i) {
    // Entries run across before they run down: index 4 is column 1 of row 1, at x = 220 and y =
    // 146.
    const int x = kPaletteFirstX + static_cast<int>(i % kPaletteColumns) * kPaletteWidth;
    const int y = kPaletteFirstY + static_cast<int>(i / kPaletteColumns) * kPaletteRow;
    if (i == selected) Bar(g, x - 2, y - 2, x + kPaletteWidth - 4, y + 11, 1);
    const PaletteEntry& e = palette[i];
    if (e.mapChar == kSamuraiStartChar) {
      DrawSprite(g, x, y, SpriteId::Samurai);
    } else if (e.mapChar == '4') {
      DrawSprite(g, x, y, SpriteId::Player);
    } else if (const TileInfo* info = FindTile(e.tile); info && info->sprite != SpriteId::None) {
      DrawSprite(g, x, y, info->sprite);
    }
    // 22 characters after the sprite end at 14 + 22 * 8 = 190, short of the next column at 200.
    Text(g, x + 14, y + 1, Fit(PaletteName(e), 22), i == selected ? 15 : 7);
  }
}

// The reverse of the layout in DrawPaletteBox. The 2 pixels added are the margin of the highlight
// bar, so a hit area begins where the bar does.
std::optional<size_t> PaletteEntryAt(size_t entries, int x, int y) {
  // Needed before the divisions: they round toward zero, so a point just left of or above the
  // entries would count as column or row 0.
  if (x < kPaletteFirstX - 2 || y < kPaletteFirstY - 2) return std::nullopt;
  const int column = (x - kPaletteFirstX + 2) / kPaletteWidth;
  const int row = (y - kPaletteFirstY + 2) / kPaletteRow;
  if (column >= kPaletteColumns) return std::nullopt;
  const auto index = static_cast<size_t>(row * kPaletteColumns + column);
  // Catches both the gaps in a last row that is not full and any point below it.
  if (index >= entries) return std::nullopt;
  return index;
}

std::optional<size_t> FieldRowAt(int x, int y) {
  if (x < kFieldLeft || x > kFieldRight) return std::nullopt;
  const auto rows = EditorFieldRows();
  // Walks the rows instead of dividing, because the title of the mechanics breaks the even
  // spacing. A point on that title, y from 206 to 217, belongs to no row.
  for (size_t i = 0; i < rows.size(); ++i) {
    const int top = FieldRowY(i, rows[i].mechanic.has_value()) - 2;
    if (y >= top && y < top + kFieldRow) return i;
  }
  return std::nullopt;
}

// Built at the first call and kept, so the span stays valid. Fields must come before mechanics:
// FieldRowY and DrawFieldsBox count on one title between the two groups. The fields are not in
// file order (the bomb fuse stands before the text), so use a row's line, not its index, to reach
// the header.
std::span<const FieldRow> EditorFieldRows() {
  static const std::vector<FieldRow> rows = [] {
    std::vector<FieldRow> r = {
        {std::string(TrNoop("Diamantu k odletu")), HeaderLine::DiamondsNeeded, false, {}},
        {std::string(TrNoop("Kolo (1 ano, 0 ne)")), HeaderLine::Wheel, false, {}},
        {std::string(TrNoop("Prodleva tahu (ms)")), HeaderLine::TickDelay, false, {}},
        {std::string(TrNoop("Bomby")), HeaderLine::Bombs, false, {}},
        {std::string(TrNoop("Modre klice")), HeaderLine::BlueKeys, false, {}},
        {std::string(TrNoop("Hnede klice")), HeaderLine::BrownKeys, false, {}},
        {std::string(TrNoop("Zapalnice bomby (tahy)")), HeaderLine::BombFuse, false, {}},
        {std::string(TrNoop("Text urovne")), HeaderLine::Text, true, {}},
    };
    for (const MechanicInfo& m : AllMechanics()) {
      // The label is translated here, once, while field labels are stored as Czech and translated
      // at each drawing. Spare only fills the place: a row with a mechanic has no header line to
      // edit.
      r.push_back({MechanicName(m.mechanic), HeaderLine::Spare, false, m.mechanic});
    }
    return r;
  }();
  return rows;
}

void DrawFieldsBox(Graphics& g, const EditLevel& level, size_t selected) {
  constexpr int kLeft = kFieldLeft;
  const auto rows = EditorFieldRows();
  Box(g, kFieldLeft, kFieldTop, kFieldRight,
      kFieldTop + static_cast<int>(rows.size()) * kFieldRow + 48,
      Tr("Hlavicka urovne: sipky, psani, mezernik, Enter hotovo"));
  for (size_t i = 0; i < rows.size(); ++i) {
    const FieldRow& row = rows[i];
    const int y = FieldRowY(i, row.mechanic.has_value());
    // True for the first mechanic only. Looking at i - 1 is sound because row 0 is a header field.
    if (row.mechanic && !rows[i - 1].mechanic) {
      Text(g, kLeft + 10, y - kFieldRow, Tr("Uroven je o mechanikach:"), 14);
    }
    if (i == selected) Bar(g, kLeft + 8, y - 2, kFieldRight - 8, y + 9, 1);
    const int colour = i == selected ? 15 : 7;
    if (row.mechanic) {
      Text(g, kLeft + 10, y, HasMechanic(level, *row.mechanic) ? "[x]" : "[ ]", colour);
      Text(g, kLeft + 50, y, row.mechanic ? std::string(row.label) : Tr(row.label), colour);
      continue;
    }
    Text(g, kLeft + 10, y, Tr(row.label), colour);
    std::string value = level.Field(row.line);
    // Shows the last 44 characters, so the end of a long text, where the "_" stands, stays in
    // view.
    if (value.size() > 44) value = value.substr(value.size() - 44);
    Text(g, kLeft + 230, y, value + (i == selected ? "_" : ""), colour);
  }
}

std::string EditorHelpLine() {
  return Tr("F1 napoveda, Tab paleta, mezernik kresli, U zpet, P hrat, F2 ulozit, Esc konec");
}

std::vector<std::string> EditorHelpPages() {
  // Starts with one empty page, so back() has something to return from the first key on.
  std::vector<std::string> pages(1);
  for (const EditKey& key : AllEditKeys()) {
    if (key.help.empty()) continue;
    std::string& page = pages.back();
    const std::string help = Tr(key.help);
    // The 2 is for the ", " between entries: a page of 70 characters takes a help of 8 but not one
    // of 9. After emplace_back the page reference may point to moved memory, which is why the
    // lines below ask for back() again.
    if (!page.empty() && page.size() + 2 + help.size() > kMessageColumns) {
      pages.emplace_back();
    }
    if (!pages.back().empty()) pages.back() += ", ";
    pages.back() += help;
  }
  return pages;
}
