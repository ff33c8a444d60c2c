// SPDX-License-Identifier: GPL-2.0-or-later
// The program's outer frame: start, the menu loop, a new game and the level
// set-up that runs level after level, as plain loops. The tick loop returns
// where the game run goes on; nothing jumps back.
#pragma once

class Game;

// Runs the whole program on the front end's screens the game has been given
// (game.frontScreens); it ends only by throwing ProgramExit.
[[noreturn]] void RunProgram(Game& game);

// Resets the per-game fields; a game just loaded keeps its level and lives.
void NewGameSetUp(Game& game);
// Prepares and draws the next level (level + 1), ready for the tick loop.
void LevelSetUp(Game& game);
// True when the level file holds a block after the current level. A file that
// cannot be read counts as holding one, so the level set-up raises the level
// and its load reports the error.
bool NextLevelExists(Game& game);
// Runs level set-ups and tick loops until the game run goes back to the menu.
void RunGame(Game& game);
// Shown when the player has flown out of the last level of the level file.
void ShowGameEnding(Game& game);
