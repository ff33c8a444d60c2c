#include "front/description_viewer.h"

#include "play/game.h"

namespace {

constexpr int kLinesPerPage = 23;
constexpr size_t kLongestLine = 255;
constexpr uint8_t kEsc = 27;

}  // namespace

// Writes the description line by line, letting the screen scroll, and waits
// for a key after every 23 lines; Esc at a pause ends the viewing.
void RunDescriptionViewer(Game& game) {
  Console& console = game.console;
  console.SetTextColour(15);
  TextFile file = game.files.Read(kDescriptionFileName);
  int written = 0;
  bool stop = false;
  while (!file.AtEnd() && !stop) {
    ++written;
    console.PutLine(file.ReadTextLine(kLongestLine));
    if (written == kLinesPerPage) {
      if (console.GetKey() == kEsc) stop = true;
      written = 0;
    }
  }
}
