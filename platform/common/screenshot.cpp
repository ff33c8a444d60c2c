// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "view/png.h"
#include "view/screen.h"
#include "view/text_render.h"

namespace {
// stat follows symbolic links, so a link to a folder counts. The empty path, which
// DesktopPicturesFolder returns when it finds nothing, is no folder.
bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The pictures folder of user-dirs.dirs: a line XDG_PICTURES_DIR="$HOME/...".
std::string DesktopPicturesFolder() {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string dirs;
  // A relative XDG_CONFIG_HOME is passed over, and the file is then looked for under
  // $HOME/.config.
  if (config != nullptr && config[0] == '/') {
    dirs = std::string(config) + "/user-dirs.dirs";
  } else if (home != nullptr && home[0] != 0) {
    dirs = std::string(home) + "/.config/user-dirs.dirs";
  } else {
    return "";
  }
  std::ifstream in(dirs);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(in, line)) {
    // The key must stand at the very start of the line, so a commented-out entry does not match.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    const size_t quote = value.find('"');
    if (quote == std::string::npos) return "";
    value.resize(quote);
    if (value.rfind("$HOME", 0) != 0) return value;
    // The five characters of "$HOME" give way to its value: with HOME=/home/p, "$HOME/Pictures"
    // becomes "/home/p/Pictures".
    std::string expanded = home != nullptr ? home : "";
    expanded.append(value, 5, std::string::npos);
    return expanded;
  }
  return "";
}

// An absolute path stays as written, links and all. A relative one is resolved against the current
// directory, and comes back unchanged when realpath fails.
std::string Absolute(const std::string& folder) {
  if (!folder.empty() && folder[0] == '/') return folder;
  if (char* real = realpath(folder.c_str(), nullptr)) {
    std::string path = real;
    std::free(real);
    return path;
  }
  return folder;
}
}  // namespace

std::string ShotFolder(const std::string& gameFolder) {
  const char* pictures = std::getenv("XDG_PICTURES_DIR");
  if (pictures != nullptr && IsFolder(pictures)) return Absolute(pictures);
  if (const std::string desktop = DesktopPicturesFolder(); IsFolder(desktop)) {
    return Absolute(desktop);
  }
  return Absolute(gameFolder);
}

std::string ShotName(const LocalTime& t, int number) {
  char name[64];
  std::snprintf(name, sizeof name, "vant02-%04d-%02d-%02d-%02d%02d%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  std::string result = name;
  if (number > 1) {
    result += '-';
    result += std::to_string(number);
  }
  result += ".png";
  return result;
}

std::string SaveShot(const Screen& screen, const std::string& folder, const LocalTime& time) {
  // The name is taken first (a new, empty file of the game's own), then the
  // picture written beside it replaces it in one step.
  std::string path;
  for (int number = 1; number <= 100 && path.empty(); ++number) {
    const std::string candidate = folder + "/" + ShotName(time, number);
    // O_EXCL makes the check and the creation one step, so an existing file is left alone and the
    // next number is tried. Another error ends the attempt.
    const int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      path = candidate;
    } else if (errno != EEXIST) {
      return "";
    }
  }
  if (path.empty()) return "";
  // The temporary file lies in the same folder because rename replaces a file in one step just
  // within one file system.
  std::string temp = path + ".new-XXXXXX";
  // mkstemp puts the real name into temp in place of the X's, so the later calls use the right
  // file.
  const int fd = mkstemp(temp.data());
  bool written = fd >= 0;
  if (fd >= 0) close(fd);
  if (written) {
    if (screen.graphicsMode) {
      written = WritePng(temp, screen.surface.pixels.data(), Surface::Width, Surface::Height);
    } else {
      auto pixels = std::make_unique<TextPixels>();
      RenderTextScreen(screen.text, *pixels, true);
      written = WritePng(temp, pixels->data(), kTextPixelWidth, kTextPixelHeight);
    }
    // mkstemp makes it private; a picture is the player's to share.
    const mode_t mask = umask(0);
    // The mask can be read just by setting it, so it is put back at once. A mask of 022 gives the
    // picture mode 0644.
    umask(mask);
    written = written && chmod(temp.c_str(), 0666 & ~mask) == 0 &&
              rename(temp.c_str(), path.c_str()) == 0;
  }
  // On failure both files go, or the empty one that holds the name would stay behind as a broken
  // picture.
  if (!written) {
    if (fd >= 0) unlink(temp.c_str());
    unlink(path.c_str());
    return "";
  }
  return path;
}
