// SPDX-License-Identifier: GPL-2.0-or-later
#include "front/main_menu.h"

#include <array>
#include <cctype>
#include <string>

#include "front/credits.h"
#include "front/description_viewer.h"
#include "front/front_end.h"
#include "front/logo_animation.h"
#include "front/save_load.h"
#include "front/screen_saver.h"
#include "front/settings.h"
#include "front/text_windows.h"
#include "world/description_file.h"
#include "world/settings_file.h"
#include "world/translate.h"

namespace {

// The menu key asks for a redraw with 0 and to start play with this value.
constexpr uint8_t kStartPlay = 231;

struct MenuEntry {
  int row;
  std::string_view label;  // centred in 39 columns from column 21
  char hotkey;
  int letterColumn;  // where the hotkey letter stands in the Czech label
};

constexpr int kLabelColumn = 21;
constexpr size_t kLabelWidth = 39;

// In the order of the bar, two rows apart; Konec stays the last. The menu box
// grows with them, two rows below the last.
constexpr auto kEntries = std::to_array<MenuEntry>({
    {5, TrNoop("Nova  hra"), 'R', 43},
    {7, TrNoop("Nastaveni"), 'A', 37},
    {9, TrNoop("Nacteni hry"), 'N', 35},
    {11, TrNoop("O hre VANT 02"), 'O', 34},
    {13, TrNoop("Titulky"), 'T', 37},
    {15, TrNoop("Navod"), 'V', 40},
    {17, TrNoop("Setric  obrazovky"), 'S', 32},
    {19, TrNoop("Konec"), 'K', 38},
});
constexpr int kEntryCount = static_cast<int>(kEntries.size());
constexpr int kMenuBoxBottom = kEntries.back().row + 2;
static_assert(kMenuBoxBottom < 25, "the menu box must end above the copyright line");
consteval bool EntriesTwoRowsApart() {
  for (size_t i = 0; i < kEntries.size(); ++i) {
    if (kEntries[i].row != 5 + 2 * static_cast<int>(i)) return false;
  }
  return true;
}
static_assert(EntriesTwoRowsApart(), "menu entries stand on rows 5, 7, 9 ...");

void DrawMenuScreen(Game& game) {
  game.console.SetBackground(0);
  game.console.ClearScreen();
  DrawMenuBox(game, 20, 3, 60, kMenuBoxBottom, 9, 3, 0, 1, ' ', Tr("M E N U"), Tr("Stiskni Enter"),
              0, 2, 15, 5);
}

void DrawEntries(FrontEnd& front) {
  Console& console = front.game.console;
  for (int i = 0; i < static_cast<int>(kEntries.size()); ++i) {
    const MenuEntry& entry = kEntries[i];
    console.SetTextColour(14);
    console.SetBackground(i + 1 == front.menuCursor ? 8 : 1);
    const std::string label = Tr(entry.label);
    std::string row = std::string((kLabelWidth - label.size()) / 2, ' ') + label;
    row.resize(kLabelWidth, ' ');
    console.MoveCursor(kLabelColumn, entry.row);
    console.PutText(row);
    // A translated label shows its hotkey where the letter first stands.
    size_t letter = static_cast<size_t>(entry.letterColumn - kLabelColumn);
    if (label != entry.label) {
      letter = 0;
      while (letter + 1 < row.size() && std::toupper(row[letter]) != entry.hotkey) ++letter;
    }
    console.SetTextColour(12);
    console.MoveCursor(kLabelColumn + static_cast<int>(letter), entry.row);
    console.PutText(row.substr(letter, 1));
  }
  console.SetTextColour(7);
  console.SetBackground(0);
  console.MoveCursor(38, 25);
  console.PutText(kCopyrightLine);
}

// The movement keys and Esc, read in the pass before.
void ApplyMovementKey(FrontEnd& front) {
  Game& game = front.game;
  switch (front.menuKey) {
    case Key::PageUp:
      front.menuCursor = 1;
      break;
    case Key::Up:
      --front.menuCursor;
      break;
    case Key::Esc:
      game.console.SetTextColour(15);
      game.console.SetBackground(0);
      QuitProgram(game, game.settings.sound, game.settings.remarks, game.settings.flights,
                  game.settings.speedMHz);
    case Key::Down:
      ++front.menuCursor;
      break;
    case Key::PageDown:
    case 'q':
      front.menuCursor = kEntryCount;
      break;
    default:
      break;
  }
  if (front.menuCursor > kEntryCount) front.menuCursor = 1;
  if (front.menuCursor <= 0) front.menuCursor = kEntryCount;
}

void NewGame(FrontEnd& front) {
  if (front.game.files.Exists(kLevelFileName)) {
    front.menuKey = kStartPlay;
  } else {
    ShowMessageBox(front, Tr("K tomuto prikazu je treba soubor KVOL2.DAT a ten nebzl nalezen"));
  }
}

void LoadGame(FrontEnd& front) {
  Game& game = front.game;
  if (game.graphics.EnterGraphics() != 0) game.console.EndProgram(1);
  // Zero is no entry: if nothing gets loaded, the wrap in ApplyMovementKey turns it into 8 and the
  // menu comes back on its last entry.
  front.menuCursor = 0;
  // Cleared first, since a 1 left over from an earlier load could pass the test below even when
  // the screen could not serve.
  game.state.loadedGame = 0;
  RunLoadScreen(front);
  // Play starts only with a game actually loaded: Esc leaves Tab, and a
  // screen that could not serve leaves the state as it was.
  if (game.state.lastKey != Key::Tab && game.state.loadedGame == 1) front.menuKey = kStartPlay;
  game.graphics.LeaveGraphics();
}

void Description(FrontEnd& front) {
  if (front.game.files.Exists(DescriptionFileName())) {
    RunDescriptionViewer(front.game);
  } else {
    ShowMessageBox(front, Tr("K tomuto prikazu je treba soubor VANT02.TXT a ten nebzl nalezen"));
  }
}

void RunEntry(FrontEnd& front, int entry) {
  Game& game = front.game;
  switch (entry) {
    case 1:
      NewGame(front);
      break;
    case 2:
      RunSettingsScreen(front);
      break;
    case 3:
      LoadGame(front);
      break;
    case 4:
      RunLogoAnimation(game);
      break;
    case 5:
      RunCredits(game);
      break;
    case 6:
      Description(front);
      break;
    case 7:
      RunScreenSaver(game);
      break;
    case kEntryCount:  // Konec, the last
      QuitProgram(game, game.settings.sound, game.settings.remarks, game.settings.flights,
                  game.settings.speedMHz);
    default:
      break;
  }
}

// The menu's key, read while the device knows the menu is up, so that it
// keeps quitting at one press off its reflex buttons.
uint8_t MenuKey(Game& game) {
  struct Up {
    Device& device;
    explicit Up(Device& d) : device(d) { device.MainMenuUp(true); }
    ~Up() { device.MainMenuUp(false); }
  } up(game.device);
  return game.console.GetKey();
}

}  // namespace

void RunMainMenu(FrontEnd& front) {
  Game& game = front.game;
  Console& console = game.console;
  front.menuCursor = 1;
  front.menuKey = 0;
  DrawMenuScreen(game);
  for (;;) {
    console.HideCursor();
    ApplyMovementKey(front);
    DrawEntries(front);

    uint8_t key = MenuKey(game);
    // A typed character of that code must not start play on its own.
    if (key == kStartPlay) key = ' ';
    for (int i = 0; i < static_cast<int>(kEntries.size()); ++i) {
      if (std::toupper(key) == kEntries[i].hotkey) {
        front.menuCursor = i + 1;
        key = Key::Enter;
        break;
      }
    }
    front.menuKey = key;

    if (front.menuKey == Key::Enter) {
      front.menuKey = 0;
      console.SetBackground(0);
      console.SetTextColour(15);
      console.ClearScreen();
      RunEntry(front, front.menuCursor);
      DrawMenuScreen(game);
    }
    if (front.menuKey == 0) DrawMenuScreen(game);
    if (front.menuKey == kStartPlay) return;
  }
}

// A text with a blank on either side, as titles stand in a frame.
static std::string Padded(std::string_view text) {
  std::string padded(1, ' ');
  padded.append(text);
  padded.push_back(' ');
  return padded;
}

// Paints in layers: the fill, then the frame over its edge, then title and footer over the frame
// rows; in another order the texts would be painted over. They are not shortened, so the caller
// must pass ones that fit.
void DrawMenuBox(Game& game, int left, int top, int right, int bottom, int frameColour,
                 int frameBackground, int fillColour, int fillBackground, char fillChar,
                 std::string_view title, std::string_view footer, int titleColour,
                 int titleBackground, int footerColour, int footerBackground) {
  // A box needs room for its two frame columns and rows.
  if (right <= left || bottom <= top) return;
  Console& console = game.console;
  // At least 2 after the check above, so the unsigned width - 2 below cannot wrap round; columns
  // 20 to 60 give 41.
  const size_t width = static_cast<size_t>(right - left + 1);
  console.SetTextColour(fillColour);
  console.SetBackground(fillBackground);
  for (int row = top; row <= bottom; ++row) {
    console.MoveCursor(left, row);
    console.PutText(std::string(width, fillChar));
  }

  const char fullBlock = static_cast<char>(219);
  console.SetTextColour(frameColour);
  console.SetBackground(frameBackground);
  console.MoveCursor(left, top);
  console.PutText(fullBlock + std::string(width - 2, static_cast<char>(223)) + fullBlock);
  console.MoveCursor(left, bottom);
  console.PutText(fullBlock + std::string(width - 2, static_cast<char>(220)) + fullBlock);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    console.MoveCursor(left, row);
    console.PutText(std::string(1, fullBlock));
    console.MoveCursor(right, row);
    console.PutText(std::string(1, fullBlock));
  }

  const std::string paddedTitle = Padded(title);
  const std::string paddedFooter = Padded(footer);
  console.SetTextColour(titleColour);
  console.SetBackground(titleBackground);
  console.MoveCursor(left + 2, top);
  console.PutText(paddedTitle);
  console.SetTextColour(footerColour);
  console.SetBackground(footerBackground);
  // "Stiskni Enter" has 15 characters once padded: 60 - 1 - 15 = 44, so it covers columns 44 to 58
  // and one frame character shows before the corner at 60.
  console.MoveCursor(right - 1 - static_cast<int>(paddedFooter.size()), bottom);
  console.PutText(paddedFooter);
}

void QuitProgram(Game& game, int16_t sound, int16_t remarks, int16_t flights, int16_t speedMHz) {
  WriteSettingsFile(game.files, Settings{sound, remarks, flights, speedMHz});
  Console& console = game.console;
  if (game.graphics.InGraphics()) game.graphics.LeaveGraphics();
  // A pop-up window may still be open (the game's window closed while it
  // waited); the listing belongs on the whole screen, white on black.
  console.SetTextArea(1, 1, TextScreen::Columns, TextScreen::Rows);
  console.SetTextColour(15);
  console.SetBackground(0);
  console.ClearScreen();
  if (game.files.Exists(DescriptionFileName())) {
    constexpr size_t kFarewellLines = 22;
    const auto lines = ReadDescriptionLines(game.files, kFarewellLines);
    console.PutLine(" ");
    for (size_t i = 0; i < kFarewellLines; ++i) {
      console.PutLine("   " + (i < lines.size() ? lines[i] : std::string()));
    }
  }
  console.EndProgram(0);
}
