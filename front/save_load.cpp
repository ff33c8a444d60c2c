// SPDX-License-Identifier: GPL-2.0-or-later
#include "front/save_load.h"

#include <cctype>
#include <string>

#include "front/front_end.h"
#include "front/text_windows.h"
#include "play/game_view.h"
#include "view/framed_box.h"
#include "world/data_file.h"
#include "world/file_names.h"
#include "world/saved_game.h"
#include "world/translate.h"

namespace {

constexpr std::string_view kNoFile =
    TrNoop("Nemohu slouzit, nebot nemam k dispozici soubor KVOL2.SAV");
// A save that could not be written; the old saved games stay as they were.
constexpr std::string_view kSaveFailed =
    TrNoop("Nemohu slouzit, hru se nepodarilo ulozit do KVOL2.SAV");
constexpr int kListX = 176;
constexpr int kListY = 181;
// Slot i stands at 181 + 16 * i, so slot 9 is at 325, still above the inner frame line at 342.
constexpr int kLineStep = 16;

// A missing file is created with ten empty slots; false when it still is not
// there. Saving goes on without it when it cannot be created; loading ends.
bool SaveFileReady(Game& game, bool saving) {
  if (!game.files.Exists(kSaveFileName)) {
    try {
      WriteFreshSaveFile(game.files);
    } catch (const FileWriteFailed&) {
      if (!saving) throw;
    }
  }
  if (game.files.Exists(kSaveFileName)) return true;
  ShowMessage(game, Tr(kNoFile));
  return false;
}

constexpr FramedBox kSlotBox{.top = 143,
                             .bottom = 349,
                             .frameColour = 15,
                             .middleColour = 7,
                             .titleCentre = 323,
                             .titleY = 153};

// Shown whatever the remarks setting: the player must know the game is not kept.
void ShowSaveFailed(Game& game) {
  Settings shown = game.settings;
  shown.remarks = 1;
  ShowMessage(game.graphics, shown, game.state, Tr(kSaveFailed));
}

void DrawBox(Game& game, std::string_view title) {
  DrawFramedBox(game.graphics, kSlotBox, title);
  game.graphics.SetFont(0, 0, 1);
}

void DrawSlotList(Game& game) {
  const auto names = ReadSlotNames(game.files);
  for (int i = 0; i < kSaveSlots; ++i) {
    game.graphics.DrawText(
        kListX, kListY + kLineStep * i,
        std::to_string(i) + ". " + TrIn(kSlotNameContext, names[static_cast<size_t>(i)]));
  }
}

// The board cells the box covers, painted again.
void RedrawUnderBox(Game& game) {
  for (int y = 14; y <= 35; ++y) {
    for (int x = 10; x <= 50; ++x) DrawCell(game, x, y, CellMode::Normal);
  }
}

// Waits for a digit (its slot) or Esc (-1); other keys are ignored.
int ChooseSlot(Game& game, uint8_t& digit) {
  for (;;) {
    const auto key = static_cast<uint8_t>(std::toupper(game.console.GetKey()));
    if (key >= '0' && key <= '9') {
      digit = key;
      return key - '0';
    }
    if (key == Key::Esc) return -1;
  }
}

// The slot's line while its new name is typed: yellow, with an underline
// cursor while there is room for another character.
void DrawNameLine(Game& game, int slot, const std::string& name) {
  Graphics& g = game.graphics;
  const int y = kListY + kLineStep * slot;
  g.SetFill(SolidPattern, 0);
  // The old line is wiped first, or a deleted letter and the earlier underline would stay visible
  // under the new text.
  g.FillBar(kListX, y, 466, y + 7);
  g.SetPenColour(14);
  std::string line = std::to_string(slot) + ". " + name;
  if (name.size() < kSlotNameLength) line += '_';
  g.DrawText(kListX, y, line);
  g.SetPenColour(15);
}

// The name typed for the slot; false when Esc cancels.
bool TypeName(Game& game, int slot, std::string& name) {
  TypingLine typing(game.device);
  name.clear();
  for (;;) {
    DrawNameLine(game, slot, name);
    const int code = ReadKeyCode(game);
    if (code == Key::Esc) return false;
    if (code == Key::Enter && !name.empty()) return true;
    if (code == Key::Backspace && !name.empty()) name.pop_back();
    if (code >= ' ' && code <= '~' && name.size() < kSlotNameLength) {
      name += static_cast<char>(code);
    }
  }
}

}  // namespace

void RunLoadScreen(FrontEnd& front) {
  Game& game = front.game;
  if (!SaveFileReady(game, false)) {
    front.menuKey = 0;
    return;
  }
  DrawBox(game, Tr("Nacteni"));
  DrawSlotList(game);
  uint8_t digit = 0;
  const int slot = ChooseSlot(game, digit);
  if (slot < 0) {
    RedrawUnderBox(game);
    game.state.lastKey = Key::Tab;
    return;
  }
  GameState& s = game.state;
  s.samuraiAlive = 0;
  s.samuraiX = s.samuraiY = 100;
  s.teleAX = s.teleAY = s.teleBX = s.teleBY = 103;
  s.loadedGame = 1;
  s.restartLevel = 1;
  LoadSlot(game.files, game.board, game.state, slot);
  s.lastKey = digit;
}

void RunSaveScreen(FrontEnd& front) {
  Game& game = front.game;
  // A file that cannot be written ends the save, not the game.
  if (!SaveFileReady(game, true)) {
    game.state.lastKey = 0;
    return;
  }
  DrawBox(game, Tr("Ulozeni"));
  DrawSlotList(game);
  uint8_t digit = 0;
  const int slot = ChooseSlot(game, digit);
  std::string name;
  const bool save = slot >= 0 && TypeName(game, slot, name);
  bool saved = false;
  if (save) {
    try {
      SaveSlot(game.files, game.board, game.state, slot, name);
      saved = true;
    } catch (const FileWriteFailed&) {
    }
  }
  RedrawUnderBox(game);
  if (saved) {
    GameState& s = game.state;
    game.board.Set(s.playerX, s.playerY, Tile::Empty);
    if (s.samuraiAlive == 1) game.board.Set(s.samuraiX, s.samuraiY, Tile::Empty);
    DrawCell(game, s.startX, s.startY, CellMode::Normal);
  } else if (save) {
    ShowSaveFailed(game);
  }
  game.state.lastKey = 0;
}
