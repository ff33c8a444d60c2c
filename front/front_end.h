// SPDX-License-Identifier: GPL-2.0-or-later
// The front end of one game: the screen state its screens share (the main
// menu's key and cursor, the open pop-up windows, the settings screen's
// words) and the screens it opens for play. Made once beside the game, it
// hands itself to the game for as long as it lives.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "play/front_screens.h"
#include "play/game.h"

// A pop-up window of the text screen: the inner area and the screen it covered.
struct TextWindow {
  std::array<TextCell, TextScreen::Columns * TextScreen::Rows> savedScreen{};
  uint8_t left = 0, top = 0, right = 0, bottom = 0;
};

struct TextWindowState {
  std::vector<std::unique_ptr<TextWindow>> open;  // most recent last
  bool shadow = true;
};

class FrontEnd final : public FrontScreens {
 public:
  explicit FrontEnd(Game& game) : game(game) { game.frontScreens = this; }
  ~FrontEnd() override {
    if (game.frontScreens == this) game.frontScreens = nullptr;
  }
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  void RunMainMenu() override;
  void RunSaveScreen() override;
  void RunLoadScreen() override;

  Game& game;
  // The main menu's state that other screens set.
  uint8_t menuKey = 0;
  int menuCursor = 1;
  TextWindowState windows;
  // The words the settings screen shows for the on/off rows, kept between visits.
  std::array<std::string, 3> settingsWords;
};
