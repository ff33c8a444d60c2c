// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/dump_writer.h"

#include "play/game.h"
#include "world/translate.h"

// The tile's level-file character, or the dump's own for a tile without one.
char DumpCharForTile(TileCode value) {
  // An unknown code still gives one character, so a row of the board dump keeps its columns in
  // place.
  const TileInfo* t = FindTile(value);
  if (t == nullptr) return '?';
  return t->levelChar != '\0' ? t->levelChar : t->dumpChar;
}

namespace {

void Line(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out += ": ";
  out += value;
  out += '\n';
}

// Numbers become decimal text and go through the text overload, so a value of 12 named "x" gives
// "x: 12".
void Line(std::string& out, std::string_view name, int64_t value) {
  Line(out, name, std::to_string(value));
}

}  // namespace

std::string DumpText(const Game& game, std::string_view ended) {
  std::string out;
  Line(out, "ended", ended);
  Line(out, "mode", game.screen.graphicsMode ? "graphics" : "text");
  // The line is left out in the game's own language, so a reader of the dump must take its absence
  // as kOwnLanguage.
  if (CurrentLanguage() != kOwnLanguage) Line(out, "language", CurrentLanguage());
  // The generic lambda lets the field's type pick the Line overload at compile time.
  ForEachField(game.state, [&](const char* name, const auto& value) { Line(out, name, value); });
  Line(out, "sound", game.settings.sound);
  Line(out, "remarks", game.settings.remarks);
  Line(out, "flights", game.settings.flights);
  Line(out, "speedMHz", game.settings.speedMHz);
  Line(out, "message", game.graphics.messageShown);
  out += "board:\n";
  for (int y = 0; y < Board::Rows; ++y) {
    for (int x = 0; x < Board::Columns; ++x) out += DumpCharForTile(game.board.Get(x, y));
    out += '\n';
  }
  out += "text:\n";
  // Text cells are addressed from 1 and column first, while the board above counts from 0.
  for (int row = 1; row <= TextScreen::Rows; ++row) {
    for (int column = 1; column <= TextScreen::Columns; ++column) {
      out += static_cast<char>(game.screen.text.At(column, row).character);
    }
    out += '\n';
  }
  return out;
}
