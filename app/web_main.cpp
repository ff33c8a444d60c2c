// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a browser page: the program runs as in the window and, once it
// has ended, the page shows what it left and can start it again.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/program_exit.h"
#include "front/front_end.h"
#include "platform/common/farewell.h"
#include "platform/web/web_device.h"
#include "play/game.h"
#include "play/game_run.h"
#include "world/translate.h"

// The page passes the language it chose as "--lang xx"; the page's program
// reads no locale of its own.
int main(int argc, char** argv) {
  std::string report;
  if (!ChooseLanguage(std::vector<std::string>(argv + 1, argv + argc), {}, report)) {
    std::fprintf(stderr, "vant02: %s\n", report.c_str());
    UseLanguage(kOwnLanguage);
  }
  auto device = std::make_unique<WebDevice>();
  device->SetPauseWord(Tr("PAUZA"));
  device->PrepareFolder();
  for (;;) {
    auto game = std::make_unique<Game>(*device, ".");
    auto front = std::make_unique<FrontEnd>(*game);
    ProgramExit ending;
    try {
      RunProgram(*game);
    } catch (const ProgramExit& exit) {
      ending = exit;
    }
    const std::string listing = ending.code == 0 ? TerminalText(game->screen.text) : "";
    front.reset();
    game.reset();
    device->EndAndWaitForPlayAgain(listing, ending.code, ending.report);
  }
}
