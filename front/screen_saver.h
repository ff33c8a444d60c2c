// The screen saver: bouncing text boxes or drifting dots.
#pragma once

class Game;

void RunScreenSaver(Game& game);
