// Loading one level of the level file into the board and the play state.
#pragma once

class Game;

// Loads level game.state.level, its speed scaled by settings.speedMHz.
void LoadLevel(Game& game);
