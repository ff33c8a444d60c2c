// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/editor/editor_keys.h"

#include "world/game_state.h"
#include "world/translate.h"

namespace {

// Ctrl with a letter gives the letter's place in the alphabet, so Y is 25 and Z is 26.
constexpr uint8_t kCtrlY = 25;
constexpr uint8_t kCtrlZ = 26;
// Written as a character but used as a scan code: '?' is 63.
constexpr uint8_t kF5 = '?';

// Each row fills either character or scanCode and leaves the other 0. Letters must be in lower
// case, because CommandOfKey folds to that before it looks. The order of the rows is the order of
// the help pages, and a row with empty help is covered by the words of another row, as the four
// arrows are by the first.
constexpr EditKey kKeys[] = {
    {0, Key::Up, EditCommand::CursorUp, TrNoop("sipky kurzor")},
    {0, Key::Down, EditCommand::CursorDown, ""},
    {0, Key::Left, EditCommand::CursorLeft, ""},
    {0, Key::Right, EditCommand::CursorRight, ""},
    {' ', 0, EditCommand::Paint, TrNoop("mezernik kresli")},
    {'v', 0, EditCommand::Pick, TrNoop("V vezme dlazdici")},
    {'o', 0, EditCommand::Rectangle, TrNoop("O obdelnik")},
    {'z', 0, EditCommand::Fill, TrNoop("Z zaplavi")},
    {'[', 0, EditCommand::PreviousTile, TrNoop("[ ] dlazdice")},
    {']', 0, EditCommand::NextTile, ""},
    {Key::Tab, 0, EditCommand::Palette, TrNoop("Tab paleta")},
    {'h', 0, EditCommand::Fields, TrNoop("H hlavicka")},
    {'u', 0, EditCommand::Undo, TrNoop("U zpet")},
    {kCtrlZ, 0, EditCommand::Undo, ""},
    {'r', 0, EditCommand::Redo, TrNoop("R znovu")},
    {kCtrlY, 0, EditCommand::Redo, ""},
    {'n', 0, EditCommand::NextFinding, TrNoop("N dalsi nalez")},
    {'d', 0, EditCommand::ShowReach, TrNoop("D dosah")},
    {'p', 0, EditCommand::Play, TrNoop("P hrat")},
    {0, kF5, EditCommand::Play, ""},
    {'k', 0, EditCommand::KeepSolution, TrNoop("K ulozit reseni")},
    {'l', 0, EditCommand::ShareLink, TrNoop("L odkaz")},
    {0, Key::F2, EditCommand::Save, TrNoop("F2 ulozit")},
    {0, Key::PageUp, EditCommand::PreviousLevel, TrNoop("PgUp PgDn uroven")},
    {0, Key::PageDown, EditCommand::NextLevel, ""},
    {0, Key::Insert, EditCommand::AddLevel, TrNoop("Ins nova")},
    {'c', 0, EditCommand::CopyLevel, TrNoop("C kopie")},
    {0, Key::Delete, EditCommand::RemoveLevel, TrNoop("Del smazat")},
    {'<', 0, EditCommand::MoveLevelEarlier, TrNoop("< > poradi")},
    {'>', 0, EditCommand::MoveLevelLater, ""},
    {0, Key::F1, EditCommand::Help, TrNoop("F1 napoveda")},
    {Key::Esc, 0, EditCommand::Quit, TrNoop("Esc konec")},
};

}  // namespace

std::span<const EditKey> AllEditKeys() { return kKeys; }

// Both codes must match, so an extended key whose scan code equals some letter is not taken for
// that letter. A key not in the table gives no command.
std::optional<EditCommand> CommandOfKey(uint8_t character, uint8_t scanCode) {
  // Only A to Z are folded: 'Z' (90) becomes 'z' (122) and fills, while Ctrl+Z (26) stays as it is
  // and undoes.
  if (character >= 'A' && character <= 'Z') character = static_cast<uint8_t>(character - 'A' + 'a');
  for (const EditKey& key : kKeys) {
    if (key.character == character && key.scanCode == scanCode) return key.command;
  }
  return std::nullopt;
}
