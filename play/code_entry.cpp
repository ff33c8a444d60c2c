// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/code_entry.h"

#include "play/game.h"
#include "play/game_view.h"
#include "play/samurai.h"
#include "view/framed_box.h"
#include "world/translate.h"

namespace {

// Turns one line typed over the board into changes of the game state. CodeEntry draws the box,
// stores the line in capitals, redraws the board and hands the line to ApplyCode, which matches it
// exactly except for the jump code, whose number ReadCodeNumber reads. A change of level is only
// noted here, as a level number and a flag for the set-up to act on. A toggled field becomes 0
// from 1 and 1 from anything else.
void Toggle(int16_t& field) { field = field == 1 ? 0 : 1; }
void Toggle(int32_t& field) { field = field == 1 ? 0 : 1; }

void FillStocks(GameState& s) {
  s.lives = 990;
  s.bombs = 1000;
  // Exactly enough for AirportRemarks, which asks for diamonds >= diamondsNeeded.
  s.diamonds = s.diamondsNeeded;
  s.blueKeys = 1000;
  s.brownKeys = 1000;
}

constexpr FramedBox kCodeBox{.top = 243,
                             .bottom = 309,
                             .frameColour = 14,
                             .middleColour = 12,
                             .titleCentre = 320,
                             .titleY = 250};

void DrawBox(Game& game) { DrawFramedBox(game.graphics, kCodeBox, Tr("Zadej kod")); }

// The board cells under the box and its echo.
void WipeBox(Game& game) {
  for (int y = 20; y <= 40; ++y) {
    for (int x = 10; x <= 64; ++x) DrawCell(game, x, y);
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void ApplyCode(Game& game, const std::string& code) {
  GameState& s = game.state;
  static constexpr std::string_view kJump = "QX7 LOBSTERS ";
  if (code == "QX7 OTTER") {
    // Wipe its picture first: a dead samurai is drawn no more.
    if (Board::OnBoard(s.samuraiX, s.samuraiY)) DrawCell(game, s.samuraiX, s.samuraiY);
    SamuraiDies(game);
  } else if (code == "QX7 PURPLE CAMEL") {
    Toggle(s.hasWheel);
  } else if (code == "QX7 BRASS LANTERN WALK") {
    s.level = 0;
    s.previewRun = 1;
  } else if (code == "QX7 J") {
    s.ghost = 0;
    s.immortal = 0;
  } else if (code == "QX7 OLD Z BARNS") {
    s.ghost = 1;
    s.immortal = 1;
    FillStocks(s);
  } else if (code == "QX7 FERN") {
    // Two less, as the set-up adds one: from level 7 this leaves 5, and level 6 follows.
    s.level = static_cast<int16_t>(s.level - 2);
    s.restartLevel = 1;
  } else if (code == "QX7 RED WINDOW GLOBE") {
    Toggle(s.ghost);
  } else if (code == "QX7 CLOCKTOWER") {
    Toggle(s.immortal);
  } else if (code == "QX7 PINEWOOD") {
    FillStocks(s);
  } else if (code.compare(0, kJump.size(), kJump) == 0 && code.size() >= kJump.size()) {
    // Only the two characters after the prefix are read.
    int n = ReadCodeNumber(std::string_view(code).substr(kJump.size(), 2));
    // 50 and above lead to level 1, so this code does not reach level 50.
    if (n >= 50) n = 1;
    // One less for the set-up to add: 12 is stored as 11.
    s.level = static_cast<int16_t>(n - 1);
    s.restartLevel = 1;
  } else if (code == "QX7 TOUCAN") {
    // The set-up adds one to the level: the next level follows.
    s.restartLevel = 1;
  }
}

}  // namespace

std::string UpperCased(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

int ReadCodeNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i >= text.size()) return 0;
  long value = 0;
  for (; i < text.size(); ++i) {
    const int d = HexDigit(text[i]);
    // One wrong character spoils the whole number, trailing blanks included: 1A gives 0 because A
    // is no decimal digit, while $1A gives 26.
    if (d < 0 || d >= base) return 0;
    value = value * base + d;
    if (value > 0x7FFFFFFF) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

void CodeEntry(Game& game) {
  GameState& s = game.state;
  DrawBox(game);
  ShowMessage(game, Tr("Kdyz svindlovat, tak svindlovat, ale poctive to neni."));
  game.console.SetTextColour(8);
  game.console.SetBackground(0);
  game.console.MoveCursor(23, 18);
  s.codeText = game.console.GetLine();
  s.codeText = UpperCased(s.codeText);
  // The box goes before the code acts, so what a code draws lands on the bare board.
  WipeBox(game);
  ApplyCode(game, s.codeText);
  // Last, so that it shows the stocks the code has just changed.
  DrawStatusBar(game);
}
