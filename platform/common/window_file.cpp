// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/common/window_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {
// Far above any real file of this kind; anything longer is not one.
constexpr size_t kMaxFileBytes = 64 * 1024;
// The least of a window that must lie on a display for the player to reach it.
constexpr int kGrabWidth = 64, kGrabHeight = 32;
constexpr int kLargestSide = 32768;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The carriage return goes too, so a file with CRLF line ends reads the same.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The whole value must be a number in range: "12px" fails because from_chars stops early, "+5"
// because it takes no plus sign. On failure out keeps its old value.
bool ReadInt(std::string_view value, int low, int high, int& out) {
  int n = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (error != std::errc() || end != value.data() + value.size() || n < low || n > high) {
    return false;
  }
  out = n;
  return true;
}

bool ReadFlag(std::string_view value, bool& out) {
  if (value != "0" && value != "1") return false;
  out = value == "1";
  return true;
}

// One key's value into the settings; false when the value is not one.
bool Apply(std::string_view key, std::string_view value, WindowSettings& s, bool& sawX,
           bool& sawY) {
  // The assignment is meant: sawX records that a valid x was read, and the same result tells the
  // caller whether the line was good.
  if (key == "x") return sawX = ReadInt(value, -kLargestSide, kLargestSide, s.x);
  if (key == "y") return sawY = ReadInt(value, -kLargestSide, kLargestSide, s.y);
  if (key == "width") return ReadInt(value, 1, kLargestSide, s.width);
  if (key == "height") return ReadInt(value, 1, kLargestSide, s.height);
  if (key == "fullscreen") return ReadFlag(value, s.fullScreen);
  if (key == "pause_on_focus_loss") return ReadFlag(value, s.pauseOnFocusLoss);
  if (key == "scaling") {
    if (value != "fit" && value != "whole") return false;
    s.scaling = value == "fit" ? ScalingChoice::Fit : ScalingChoice::Whole;
    return true;
  }
  return true;  // a key of a later version: left alone
}

// The length two spans share, or 0 when they are apart. A window from -100 of length 800 on a
// display from 0 of length 1920 shares 700.
int Overlap(int a, int aLength, int b, int bLength) {
  return std::max(0, std::min(a + aLength, b + bLength) - std::max(a, b));
}
}  // namespace

std::string WindowFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME, as the XDG rules ask.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/vant02/window.ini";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != 0) return std::string(home) + "/.config/vant02/window.ini";
  // With no folder known the path is empty, which ReadWindowFile answers with default settings and
  // WriteWindowFile with false.
  return "";
}

bool ParseWindowFile(std::string_view text, WindowSettings& settings, std::string& problem,
                     const WindowTexts& texts) {
  // Lines are gathered here and copied out only when all are good, so one bad line gives plain
  // defaults and never a mixture.
  WindowSettings read;
  bool sawX = false, sawY = false;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline takes all that is left, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank lines and comments are skipped, so the number in a problem matches what
    // an editor shows.
    ++number;
    if (line.empty() || line.front() == '#' || line.front() == ';' || line == "[window]") continue;
    const size_t equals = line.find('=');
    const bool ok =
        equals != std::string_view::npos &&
        Apply(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), read, sawX, sawY);
    if (!ok) {
      problem = texts.fileBadLine + std::to_string(number) + ": " + std::string(line.substr(0, 60));
      settings = WindowSettings{};
      return false;
    }
  }
  // One coordinate alone is no position, so both must have been read.
  read.placed = sawX && sawY;
  // A width or height alone is dropped as well; 0 makes PlaceOpeningWindow use the opening size.
  if ((read.width == 0) != (read.height == 0)) read.width = read.height = 0;
  settings = read;
  return true;
}

std::string FormatWindowFile(const WindowSettings& s) {
  std::ostringstream out;
  out << "# The window of VANT 02 as the player left it; the game rewrites it.\n[window]\n";
  // An unset position or size is left out, not written as 0: ParseWindowFile would take x=0 for a
  // real place and refuse width=0.
  if (s.placed) out << "x=" << s.x << "\ny=" << s.y << "\n";
  if (s.width > 0 && s.height > 0) out << "width=" << s.width << "\nheight=" << s.height << "\n";
  out << "fullscreen=" << (s.fullScreen ? 1 : 0) << "\n";
  out << "scaling=" << (s.scaling == ScalingChoice::Fit ? "fit" : "whole") << "\n";
  out << "# 0: the game plays on when another window takes the keyboard.\n";
  out << "pause_on_focus_loss=" << (s.pauseOnFocusLoss ? 1 : 0) << "\n";
  return out.str();
}

WindowSettings ReadWindowFile(const std::string& path, const WindowTexts& texts) {
  WindowSettings settings;
  if (path.empty()) return settings;
  auto ignored = [&](const std::string& why) {
    std::fprintf(stderr, "%s%s (%s)\n", texts.fileIgnored.c_str(), path.c_str(), why.c_str());
    return WindowSettings{};
  };
  // O_NONBLOCK keeps the open from hanging on a named pipe that nobody writes to; the check for a
  // regular file then turns it away.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // A file not yet there is the ordinary first start and gets no message.
  if (fd < 0) return errno == ENOENT ? settings : ignored(std::strerror(errno));
  struct stat info {};
  std::string text;
  // Asks about the open descriptor, not the path, so the file checked is the file read.
  bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (regular) {
    char buffer[4096];
    ssize_t n = 0;
    // Reading goes on until the text is over the limit, so a file that is too large can be told
    // from one that just fits, without loading it all.
    while (text.size() <= kMaxFileBytes && (n = read(fd, buffer, sizeof buffer)) > 0) {
      text.append(buffer, static_cast<size_t>(n));
    }
    if (n < 0) regular = false;
  }
  close(fd);
  if (!regular) return ignored(texts.fileNotAFile);
  if (text.size() > kMaxFileBytes) return ignored(texts.fileTooLarge);
  std::string problem;
  if (!ParseWindowFile(text, settings, problem, texts)) return ignored(problem);
  return settings;
}

bool WriteWindowFile(const std::string& path, const WindowSettings& settings,
                     const WindowTexts& texts) {
  if (path.empty()) return false;
  auto failed = [&](int error) {
    std::fprintf(stderr, "%s%s (%s)\n", texts.fileUnwritable.c_str(), path.c_str(),
                 std::strerror(error));
    return false;
  };
  // A link is followed (even to a file not yet there): the file it points to
  // is the one replaced.
  std::string target = path;
  struct stat link {};
  // The limit of hops ends the walk when links point at each other in a circle.
  for (int hops = 0; hops < 8 && lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
       ++hops) {
    char buffer[4096];
    const ssize_t n = readlink(target.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) break;
    const std::string to(buffer, static_cast<size_t>(n));
    target = to[0] == '/' ? to : target.substr(0, target.rfind('/') + 1) + to;
  }
  // The folders on the way, as a desktop makes them (private to the player).
  for (size_t slash = target.find('/', 1); slash != std::string::npos;
       slash = target.find('/', slash + 1)) {
    if (mkdir(target.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) return failed(errno);
  }
  // The new file lies beside the target because rename cannot cross file systems. The rename swaps
  // it in whole, so a reader finds the old settings or the new.
  std::string temp = target + ".new-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return failed(errno);
  // The mask can only be read by setting it, so it is put back at once. mkstemp makes files
  // private; with a mask of 022 the mode becomes 0644.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  const std::string text = FormatWindowFile(settings);
  // The data is synced before the rename, so the final name is not given to a file whose content
  // has yet to reach the disk.
  const bool written =
      write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
  // Saved now because close and unlink may change errno.
  const int writeError = errno;
  // close comes first in the condition so that the descriptor is released even when the write
  // failed.
  if (close(fd) != 0 || !written) {
    unlink(temp.c_str());
    return failed(written ? EIO : writeError);
  }
  if (rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    return failed(error);
  }
  return true;
}

OpeningPlace PlaceOpeningWindow(const WindowSettings& saved,
                                const std::vector<ScreenRect>& displays,
                                const ScreenRect& mainUsable, int openingWidth, int openingHeight) {
  OpeningPlace place;
  int w = saved.width > 0 ? saved.width : openingWidth;
  int h = saved.height > 0 ? saved.height : openingHeight;
  // A main display of unknown size, with 0 in either direction, limits nothing.
  if (mainUsable.w > 0 && mainUsable.h > 0) {
    w = std::min(w, mainUsable.w);
    h = std::min(h, mainUsable.h);
  }
  // Centred until a saved place proves reachable: 800 by 600 in a usable area of 1920 by 1040 at
  // 0,0 lands at 560,220.
  place.rect = ScreenRect{mainUsable.x + (mainUsable.w - w) / 2,
                          mainUsable.y + (mainUsable.h - h) / 2, w, h};
  if (!saved.placed) return place;
  for (const ScreenRect& d : displays) {
    // Enough of the window must lie on one single display, or all of it in a direction where it is
    // smaller than the grab size. Saved at x 1900 on a lone display 1920 wide, only 20 of the 64
    // needed show, so it stays centred.
    if (Overlap(saved.x, w, d.x, d.w) >= std::min(w, kGrabWidth) &&
        Overlap(saved.y, h, d.y, d.h) >= std::min(h, kGrabHeight)) {
      place.rect.x = saved.x;
      place.rect.y = saved.y;
      place.centred = false;
      break;
    }
  }
  return place;
}
