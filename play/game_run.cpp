#include "play/game_run.h"

#include "play/game.h"

#include "platform/program_exit.h"
#include "front/main_menu.h"
#include "front/text_windows.h"
void ReadSettingsOrDefaults(Game& game) { game.settings = Settings{}; }
void NewGameSetUp(Game&) {}
void LevelSetUp(Game&) {}
[[noreturn]] void RunProgram(Game& game) {
  InitTextWindows(game);
  if (game.graphics.EnterGraphics() != 0) game.console.EndProgram(1);
  for (;;) {
    game.graphics.LeaveGraphics();
    ReadSettingsOrDefaults(game);
    RunMainMenu(game);
  }
}
