// The one game: it owns the board, the play state and the settings, the
// screen with its graphics and console operations, and reaches the device and
// the game folder. Every routine of play and of the front end takes it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "view/console.h"
#include "view/graphics.h"
#include "view/screen.h"
#include "world/data_file.h"
#include "world/game_state.h"

// A pop-up window of the text screen: the inner area and the screen it covered.
struct TextWindow {
  std::array<TextCell, TextScreen::Columns * TextScreen::Rows> savedScreen{};
  uint8_t left = 0, top = 0, right = 0, bottom = 0;
};

struct TextWindowState {
  std::vector<std::unique_ptr<TextWindow>> open;  // most recent last
  bool shadow = true;
};

class Game {
 public:
  Game(Device& device, std::string folder)
      : device(device), graphics(device, screen), console(device, screen),
        files(std::move(folder)) {
    files.afterWrite = [this] { this->device.Persist(); };
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Device& device;
  Board board;
  GameState state;
  Settings settings;
  Screen screen;
  Graphics graphics;
  Console console;
  DataFolder files;

  // Sprites are drawn in a yellow frame while this is on (the cast page).
  bool framedMode = false;
  // The text last painted on the message line (empty when none yet).
  std::string messageShown;
  // The main menu's state that other screens set.
  uint8_t menuKey = 0;
  int menuCursor = 1;
  TextWindowState windows;
  // The words the settings screen shows for the on/off rows, kept between visits.
  std::array<std::string, 3> settingsWords;
};

// The copyright line: 25 characters, ending in the author's 13-character name.
inline constexpr std::string_view kCopyrightLine = "(c) 1996 by Tovi Kvasmarn";
