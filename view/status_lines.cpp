#include "view/status_lines.h"

#include "play/game.h"

void ShowMessage(Game& game, std::string_view text) { if (game.settings.remarks == 1) game.messageShown = std::string(text); }
void ShowCountMessage(Game&, std::string_view, int16_t, int16_t, std::string_view) {}
void DrawStatusBar(Game&, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void DrawStatusBar(Game&) {}
void ShowBombCountdown(Game&, int16_t) {}
