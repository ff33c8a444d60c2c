// SPDX-License-Identifier: GPL-2.0-or-later
// What the window tests share: a private X server (Xvfb), the game started on
// it as a person would start it, xdotool to type, and screenshots read back.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// A virtual X server of its own, 1920 x 1080, for as long as the object lives.
class Xvfb {
 public:
  Xvfb();
  ~Xvfb();
  bool Running() const { return pid_ > 0 && !display_.empty(); }
  const std::string& Display() const { return display_; }
  // Why it could not start, when it did not.
  const std::string& Problem() const { return problem_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string problem_;
};

// The game (or any program) started in a folder, its output kept in files.
class Process {
 public:
  // env entries "NAME=value" are set, "NAME" alone is removed.
  Process(const std::vector<std::string>& argv, const std::string& folder,
          const std::vector<std::string>& env);
  ~Process();
  // The exit code, or -1 when it has not ended within timeoutMs.
  int WaitExit(int timeoutMs);
  bool Ended();
  pid_t Pid() const { return pid_; }
  const std::string& StdoutFile() const { return out_; }
  const std::string& StderrFile() const { return err_; }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::string out_, err_;
};

// Runs a shell command with DISPLAY set; returns its standard output (trimmed)
// and sets ok to whether it exited with 0.
std::string Shell(const std::string& display, const std::string& command, bool* ok = nullptr);

// The id of the window titled "VANT 02", or "" when none appears in time.
std::string FindGameWindow(const std::string& display, int timeoutSeconds);

// Asks the window to close as a window manager's close button does.
bool RequestClose(const std::string& display, unsigned long window);

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
  uint32_t At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return (uint32_t(rgb[i]) << 16) | (uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
  }
};
bool ReadPng(const std::string& path, Image& image);
// A screenshot of the window (ImageMagick's import).
bool CaptureWindow(const std::string& display, const std::string& window, const std::string& path,
                   Image& image);

// Reads a window's pixels straight from the X server, fast enough to poll.
class WindowGrabber {
 public:
  WindowGrabber(const std::string& display, unsigned long window);
  ~WindowGrabber();
  WindowGrabber(const WindowGrabber&) = delete;
  WindowGrabber& operator=(const WindowGrabber&) = delete;
  bool Grab(Image& image);
  // Only the given rectangle of the window, which is quicker.
  bool Grab(Image& image, int x, int y, int width, int height);

 private:
  void* library_ = nullptr;
  void* display_ = nullptr;
  unsigned long window_ = 0;
};

// Whether the pointer the X server shows now has any pixel that is not
// transparent (a program hides it by an empty cursor); false when unknown.
bool PointerShown(const std::string& display);

std::string ReadText(const std::string& path);
