// The save and load boxes of the saved-game file.
#pragma once

class Game;

void RunLoadScreen(Game& game);
void RunSaveScreen(Game& game);
