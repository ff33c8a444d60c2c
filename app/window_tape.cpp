// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/window_tape.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/tape_session.h"
#include "world/translate.h"

namespace fs = std::filesystem;

namespace {

// $VARIABLE when set to an absolute path, else $HOME/fallback.
std::string BaseFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == 0) return "";
  return std::string(home) + "/" + fallback;
}

// Strips "\r" too: std::getline cuts only at "\n", so a line ending in CRLF would otherwise leave
// "off\r", which never equals "off".
std::string Trimmed(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r");
  if (start == std::string::npos) return "";
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(start, end - start + 1);
}

}  // namespace

bool LastTapeTurnedOff() {
  const std::string base = BaseFolder("XDG_CONFIG_HOME", ".config");
  if (base.empty()) return false;
  // A missing file leaves the stream failed, so the loop ends at once and the tape stays on.
  std::ifstream in(base + "/vant02/window.ini");
  std::string line;
  // A settings file of a few lines; a long one is read no further than this.
  for (int n = 0; n < 1000 && std::getline(in, line); ++n) {
    const std::string text = Trimmed(line);
    const size_t equals = text.find('=');
    if (equals == std::string::npos) continue;
    // " tape = off " matches, since both halves are trimmed again; "tape=Off" does not. The first
    // match decides, and a later "tape=on" cannot undo it.
    if (Trimmed(text.substr(0, equals)) == "tape" && Trimmed(text.substr(equals + 1)) == "off") {
      return true;
    }
  }
  return false;
}

std::string StartLastTape(std::string& error) {
  if (LastTapeTurnedOff()) return "";
  const std::string base = BaseFolder("XDG_STATE_HOME", ".local/state");
  if (base.empty()) return "";
  const fs::path folder = fs::path(base) / "vant02";
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The folder itself is tested rather than create_directories' result, so one that already
  // existed passes.
  if (!fs::is_directory(folder, ec)) {
    error = "vant02: " + Tr(kTapeNotWrittenText) + Tr(kTapeFolderText) + folder.string();
    return "";
  }
  const fs::path last = folder / "last.tape";
  // The rename replaces an older last-1.tape, so at most two tapes remain. Its failure lands in ec
  // and does not stop the recording path from being returned.
  if (fs::is_regular_file(last, ec)) fs::rename(last, folder / "last-1.tape", ec);
  return last.string();
}
