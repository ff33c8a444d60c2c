// The two strips of the play screen: the message line over board row 0 and
// the status bar with the stocks over row 47, and the bomb countdown field.
#pragma once

#include <cstdint>
#include <string_view>

class Game;

void ShowMessage(Game& game, std::string_view text);
void ShowCountMessage(Game& game, std::string_view prefix, int16_t count, int16_t enabled,
                      std::string_view suffix);
void DrawStatusBar(Game& game, int16_t brownKeys, int16_t blueKeys, int16_t bombs, int16_t diamonds,
                   int16_t lives, int16_t immortal, int16_t diamondsNeeded, int16_t hasWheel);
// The status bar from the current GameState.
void DrawStatusBar(Game& game);
void ShowBombCountdown(Game& game, int16_t n);
