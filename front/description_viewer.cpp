// SPDX-License-Identifier: GPL-2.0-or-later
#include "front/description_viewer.h"

#include "play/game.h"
#include "world/description_file.h"

namespace {

constexpr int kLinesPerPage = 23;
constexpr uint8_t kEsc = 27;

}  // namespace

// Writes the description line by line, letting the screen scroll, and waits
// for a key after every 23 lines; Esc at a pause ends the viewing.
void RunDescriptionViewer(Game& game) {
  Console& console = game.console;
  console.SetTextColour(15);
  int written = 0;
  for (const std::string& line : ReadDescriptionLines(game.files)) {
    ++written;
    console.PutLine(line);
    if (written == kLinesPerPage) {
      if (console.GetKey() == kEsc) return;
      written = 0;
    }
  }
}
