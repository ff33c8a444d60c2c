// The program's outer frame: start, the menu loop, a new game and the level
// set-up that runs level after level.
#pragma once

class Game;

// Runs the whole program; it ends only by throwing ProgramExit.
[[noreturn]] void RunProgram(Game& game);

// Reads the settings file into the settings, or the defaults when it is missing.
void ReadSettingsOrDefaults(Game& game);
void NewGameSetUp(Game& game);
// Prepares and draws the next level (level + 1), ready for the tick loop.
void LevelSetUp(Game& game);
