// SPDX-License-Identifier: GPL-2.0-or-later
// The game in a browser page: the program runs as in the window and, once it
// has ended, the page shows what it left and can start it again. Each run
// leaves its tape in the page's storage (tape_page.js offers it for download).
// "--link TEXT" plays the level a shared link holds; "--edit" runs the level
// editor on the page's own level set (or on the link's level).
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/tape_session.h"
#include "app/web_link.h"
#include "base/program_exit.h"
#include "front/front_end.h"
#include "platform/common/farewell.h"
#include "platform/web/web_device.h"
#include "play/game.h"
#include "play/game_run.h"
#ifdef VANT02_PAGE_EDITOR
#include "tools/editor/editor.h"
#endif
#include "world/file_names.h"
#include "world/translate.h"

namespace {

constexpr const char* kTapeFolder = "/tapes";
// The link's level lives in memory only: the page's storage keeps /game.
constexpr const char* kLinkFolder = "/link";
#ifdef VANT02_PAGE_EDITOR
// The page's own level set, kept in the game folder with the saves.
constexpr const char* kOwnSetName = "VLASTNI.DAT";
#endif

struct PageOptions {
  std::string link;  // "" for none
  bool edit = false;
};

PageOptions ReadPageOptions(const std::vector<std::string>& args) {
  PageOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--edit") options.edit = true;
    if (args[i] == "--link" && i + 1 < args.size()) options.link = args[++i];
  }
  return options;
}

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
    std::fputs(("vant02: " + report + "\n").c_str(), stderr);
    UseLanguage(kOwnLanguage);
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  const PageOptions options = ReadPageOptions(args);
  auto device = std::make_unique<WebDevice>();
  device->SetPauseWord(Tr("PAUZA"));
  device->PrepareFolder();
  // A bad link is named on the page and the program goes on without it.
  std::optional<EditLevel> linkLevel;
  std::string linkSet;
  if (!options.link.empty()) {
    auto read = ReadLinkLevel(options.link);
    if (auto* refused = std::get_if<LinkRefused>(&read)) {
      device->RefuseLink(refused->report);
    } else {
      linkLevel = std::get<EditLevel>(std::move(read));
      mkdir(kLinkFolder, 0755);
      auto written = WriteLinkSet(*linkLevel, kLinkFolder);
      if (auto* failed = std::get_if<LinkRefused>(&written)) {
        device->RefuseLink(failed->report);
        linkLevel.reset();
      } else {
        linkSet = std::get<std::string>(written);
      }
    }
  }
  for (;;) {
    auto tape = std::make_unique<TapeRecording>(*device, StartPageTape(), "vant02");
    const bool taping = tape->Create();
    auto game = std::make_unique<Game>(taping ? tape->device() : *device, ".");
    if (!linkSet.empty() && !options.edit) game->files.PlaceFile(kLevelFileName, linkSet);
    auto front = std::make_unique<FrontEnd>(*game);
    if (taping) tape->Begin(*game);
    ProgramExit ending;
    try {
#ifdef VANT02_PAGE_EDITOR
      // The editor is a program of its own for the page (vant02-edit), which
      // the page loads only for ?edit: a visitor who plays downloads no editor.
      if (options.edit) {
        auto editor = linkLevel ? std::make_unique<Editor>(*game, std::string(kLinkSetName),
                                                           LevelSet{{*linkLevel}})
                                : std::make_unique<Editor>(*game, kOwnSetName);
        throw ProgramExit{editor->Run(), ""};
      }
#endif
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
