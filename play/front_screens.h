// SPDX-License-Identifier: GPL-2.0-or-later
// The front end's screens that play opens: the main menu between games, and
// the save box (F2) and the load box (F3) during play. The front end
// implements them and the program hands them to the game, so play never
// reaches up into the front end itself.
#pragma once

class FrontScreens {
 public:
  virtual ~FrontScreens() = default;
  // Returns when play is to begin (a new game, or a game just loaded); ends
  // the program itself when the user quits.
  virtual void RunMainMenu() = 0;
  virtual void RunSaveScreen() = 0;
  virtual void RunLoadScreen() = 0;
};
