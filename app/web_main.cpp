// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a browser page: the program runs as in the window and, once it
// has ended, the page shows what it left and can start it again. Each run
// leaves its tape in the page's storage (tape_page.js offers it for download).
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/tape_session.h"
#include "base/program_exit.h"
#include "front/front_end.h"
#include "platform/common/farewell.h"
#include "platform/web/web_device.h"
#include "play/game.h"
#include "play/game_run.h"
#include "world/translate.h"

namespace {

constexpr const char* kTapeFolder = "/tapes";

// The tape for this run; the one before moves aside to last-1.tape.
std::string StartPageTape() {
  mkdir(kTapeFolder, 0777);
  const std::string last = std::string(kTapeFolder) + "/last.tape";
  struct stat entry;
  if (stat(last.c_str(), &entry) == 0 && S_ISREG(entry.st_mode)) {
    std::rename(last.c_str(), (std::string(kTapeFolder) + "/last-1.tape").c_str());
  }
  return last;
}

}  // namespace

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
    auto tape = std::make_unique<TapeRecording>(*device, StartPageTape(), "vant02");
    const bool taping = tape->Create();
    auto game = std::make_unique<Game>(taping ? tape->device() : *device, ".");
    auto front = std::make_unique<FrontEnd>(*game);
    if (taping) tape->Begin(*game);
    ProgramExit ending;
    try {
      RunProgram(*game);
    } catch (const ProgramExit& exit) {
      ending = exit;
    }
    if (taping) tape->End(*game, "exit " + std::to_string(ending.code));
    const std::string listing = ending.code == 0 ? TerminalText(game->screen.text) : "";
    front.reset();
    game.reset();
    tape.reset();
    device->EndAndWaitForPlayAgain(listing, ending.code, ending.report);
  }
}
