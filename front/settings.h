// The settings screen.
#pragma once

class Game;

void RunSettingsScreen(Game& game);
