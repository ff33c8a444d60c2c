// SPDX-License-Identifier: GPL-2.0-or-later
// The one game: it owns the board, the play state and the settings, the
// screen with its graphics and console operations, and reaches the device and
// the game folder. Every routine of play takes it.
#pragma once

#include <functional>
#include <string>

#include "base/device.h"
#include "view/console.h"
#include "view/graphics.h"
#include "view/screen.h"
#include "world/data_file.h"
#include "world/game_state.h"

class FrontScreens;

// The points of play where a recording checks the play state.
enum class PlayPoint { LevelStart, TickEnd };

class Game {
 public:
  Game(Device& device, std::string folder)
      : device(device),
        graphics(device, screen),
        console(device, screen),
        files(std::move(folder)) {
    files.afterWrite = [this] { return this->device.Persist(); };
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

  // The front end's screens, for the menu between games and for F2 and F3;
  // none in a game run on play alone.
  FrontScreens* frontScreens = nullptr;
  // Told at each level's start and after each tick; empty unless a tape is kept.
  std::function<void(PlayPoint)> watchPlay;
};

// The copyright line: 25 characters, ending in the author's 13-character name.
inline constexpr std::string_view kCopyrightLine = "(c) 1996 by Tovi Kvasmarn";
