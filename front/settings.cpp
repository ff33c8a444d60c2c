// SPDX-License-Identifier: GPL-2.0-or-later
#include "front/settings.h"

#include <string>

#include "front/front_end.h"
#include "world/settings_file.h"
#include "world/translate.h"

namespace {

// Indexed by the selection, which runs from 1 to 4; entry 0 only fills the place before the first
// row.
constexpr int kRowOfSelection[] = {0, 9, 11, 13, 15};

// The word of an on/off row follows its value only while that is 0 or 1; any
// other value keeps the word shown last.
void UpdateWord(std::string& word, int16_t value) {
  if (value == 1) word = Tr("ano");
  if (value == 0) word = Tr("ne");
}

// The screen is not cleared between keys, so each row is written over its old text. The five
// blanks of lead cover columns 20 to 24 and so wipe the old marker in column 23; the new marker
// must be drawn after the rows.
void DrawRows(FrontEnd& front, int selected) {
  Game& game = front.game;
  Console& console = game.console;
  auto& words = front.settingsWords;
  const Settings& s = game.settings;
  console.SetTextColour(14);
  UpdateWord(words[0], s.sound);
  UpdateWord(words[1], s.remarks);
  UpdateWord(words[2], s.flights);
  const std::string lead = "     ";
  console.MoveCursor(20, 9);
  // The space at the end removes the last letter left over when a three-letter word gives way to a
  // two-letter one.
  console.PutText(lead + Tr("Zvuk: ") + words[0] + " ");
  console.MoveCursor(20, 11);
  console.PutText(lead + Tr("Peprne poznamky agenta: ") + words[1] + " ");
  console.MoveCursor(20, 13);
  console.PutText(lead + Tr("Prilety a odlety vrtulnikem: ") + words[2] + " ");
  console.MoveCursor(20, 15);
  // The blanks after the unit cover what is left of a longer number, as when 9999 wraps to 1.
  console.PutText(lead + Tr("Turbo vaseho pocitace je: ") + std::to_string(s.speedMHz) +
                  " MHz         ");
  console.SetTextColour(10);
  console.MoveCursor(23, kRowOfSelection[selected]);
  console.PutText(std::string(1, static_cast<char>(175)));
}

// Any value other than 1 becomes 1, so an odd value from the file is back to 0 or 1 after one
// toggle.
int16_t Toggled(int16_t value) { return value == 1 ? 0 : 1; }

// One key of the screen; returns true when it leaves the screen.
bool ApplyKey(Game& game, uint8_t key, int& selected) {
  // The selection moves first, and the rest of the key's work applies to the row selected after
  // that.
  Settings& s = game.settings;
  if (key == Key::Up) --selected;
  if (key == Key::Down) ++selected;
  const bool leave = key == 'q' || key == Key::Esc || key == Key::Enter;
  // The selection wraps: Down on row 4 gives 5 and then 1, Up on row 1 gives 0 and then 4.
  if (selected >= 5) selected = 1;
  if (selected <= 0) selected = 4;

  int speed = s.speedMHz;
  if (selected == 4) {
    switch (key) {
      case Key::Right:
      case '+':
        speed += 1;
        break;
      case Key::Left:
      case '-':
        speed -= 1;
        break;
      case Key::PageUp:
        speed += 10;
        break;
      case Key::PageDown:
        speed -= 10;
        break;
      case Key::Home:
        speed = 1;
        break;
      case Key::End:
        speed = 9999;
        break;
      default:
        break;
    }
  }
  // Leaving the range at either end enters it at the other: 5 less 10 is -5 and becomes 9999, 9995
  // plus 10 is 10005 and becomes 1. This runs for every key on any row, so a speed out of range in
  // the file is also brought into range by the first key.
  if (speed < 1) speed = 9999;
  if (speed > 9999) speed = 1;
  s.speedMHz = static_cast<int16_t>(speed);

  // Left and Right toggle rows 1 to 3, while on row 4 they have already changed the speed above.
  const bool toggle = key == ' ' || key == Key::Right || key == Key::Left || key == Key::Tab;
  if (toggle && selected == 1) s.sound = Toggled(s.sound);
  if (toggle && selected == 2) s.remarks = Toggled(s.remarks);
  if (toggle && selected == 3) s.flights = Toggled(s.flights);
  return leave;
}

}  // namespace

void RunSettingsScreen(FrontEnd& front) {
  Game& game = front.game;
  // A missing file is first written with the default settings, so the read that follows finds one.
  if (!game.files.Exists(kSettingsFileName)) WriteSettingsFile(game.files, Settings{});
  game.settings = ReadSettingsOrDefaults(game.files);

  Console& console = game.console;
  int selected = 1;
  console.SetBackground(0);
  console.ClearScreen();
  console.HideCursor();
  for (bool leave = false; !leave;) {
    DrawRows(front, selected);
    leave = ApplyKey(game, console.GetKey(), selected);
  }

  // Esc, Enter and q all arrive here, so none of them discards the changes.
  WriteSettingsFile(game.files, game.settings);
  front.menuKey = 0;
}
