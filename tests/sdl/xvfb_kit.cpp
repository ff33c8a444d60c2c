// SPDX-License-Identifier: GPL-2.0-or-later
#include "xvfb_kit.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {
// An unset PATH is read as /usr/bin:/bin. Looking first lets a missing server be reported as such,
// since a failed exec in the child would only look like a server that did not start.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

void Sleep(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }
}  // namespace

// Each failure returns early with problem_ set and display_ empty, which is what makes Running()
// false even when a child was forked.
Xvfb::Xvfb() {
  if (!OnPath("Xvfb")) {
    problem_ = "Xvfb is not installed";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    problem_ = "no pipe";
    return;
  }
  // A failed fork needs no branch of its own: the parent closes the write end below, reads end of
  // file at once and reports that the server did not start.
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    // The write end stays open across exec, so its number can be handed to Xvfb as text.
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    // _exit skips the exit handlers and buffered output that the child copied from the test
    // program.
    _exit(127);
  }
  // While the parent held a write end, a server that died early would never give end of file, and
  // the poll below would run to its limit.
  close(fds[1]);
  // Xvfb writes its display number to the pipe once it accepts clients.
  pollfd p{fds[0], POLLIN, 0};
  std::string number;
  // The ten seconds apply to each byte, not to the whole number. Reading "99" and a newline makes
  // the display ":99"; end of file stops the loop too.
  while (poll(&p, 1, 10000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    problem_ = "Xvfb did not start";
    return;
  }
  display_ = ":" + number;
}

Xvfb::~Xvfb() {
  // The guard matters because kill with -1 signals every process the user may signal. A server
  // that started but never gave its number is ended here as well.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

// Nothing is reported from here when the start fails: it shows as exit code 126 (folder or output
// files) or 127 (exec). As execv does not search PATH, argv[0] must be a path, and argv must not
// be empty.
Process::Process(const std::vector<std::string>& argv, const std::string& folder,
                 const std::vector<std::string>& env) {
  out_ = folder + "/stdout.txt";
  err_ = folder + "/stderr.txt";
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    if (std::freopen(out_.c_str(), "w", stdout) == nullptr) _exit(126);
    if (std::freopen(err_.c_str(), "w", stderr) == nullptr) _exit(126);
    for (const std::string& e : env) {
      // Only the first "=" splits, so "A=b=c" sets A to "b=c".
      const size_t eq = e.find('=');
      if (eq == std::string::npos) {
        unsetenv(e.c_str());
      } else {
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
      }
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
}

Process::~Process() {
  // Ended() reaps a child that has already finished, so the signal goes only to one not yet waited
  // for, whose pid cannot have been reused.
  if (!Ended()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
}

// A child can be reaped only once, so its status is kept and later calls answer from status_,
// where -1 means not reaped yet. A failed fork counts as ended.
bool Process::Ended() {
  if (pid_ <= 0) return true;
  if (status_ != -1) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = status;
    return true;
  }
  return false;
}

int Process::WaitExit(int timeoutMs) {
  // Only the sleeps are counted, so the real wait can be somewhat longer than timeoutMs. With 0
  // the state is checked once.
  for (int waited = 0; !Ended(); waited += 10) {
    if (waited >= timeoutMs) return -1;
    Sleep(10);
  }
  if (pid_ <= 0) return -1;
  // Death by a signal is given as a shell does it: SIGKILL, number 9, becomes 137.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

std::string Shell(const std::string& display, const std::string& command, bool* ok) {
  // The text goes to the shell as it is, so callers must do their own quoting. The DISPLAY prefix
  // covers only the first simple command.
  const std::string full = "DISPLAY=" + display + " " + command + " 2>/dev/null";
  FILE* pipe = popen(full.c_str(), "r");
  std::string out;
  if (pipe == nullptr) {
    if (ok) *ok = false;
    return out;
  }
  char buffer[512];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  if (ok) *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

std::string FindGameWindow(const std::string& display, int timeoutSeconds) {
  bool ok = false;
  // With --sync, xdotool waits until a window matches, so it is timeout that ends a vain search,
  // with a non-zero code that clears ok.
  std::string id = Shell(display,
                         "timeout " + std::to_string(timeoutSeconds) +
                             " xdotool search --sync --onlyvisible --name '^VANT 02$'",
                         &ok);
  if (!ok) return "";
  // Several matches come one to a line; the first is taken.
  const size_t line = id.find('\n');
  return line == std::string::npos ? id : id.substr(0, line);
}

// Xlib is loaded when needed, so that the test program needs no more libraries.
bool RequestClose(const std::string& display, unsigned long window) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (x11 == nullptr) return false;
  auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto atom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
  auto send =
      reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(x11, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XFlush"));
  auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
  bool sent = false;
  if (open && atom && send && flush && closeDisplay) {
    if (Display* d = open(display.c_str())) {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = window;
      // Atom numbers belong to the server, so they are asked for over this connection.
      event.xclient.message_type = atom(d, "WM_PROTOCOLS", False);
      event.xclient.format = 32;
      event.xclient.data.l[0] = static_cast<long>(atom(d, "WM_DELETE_WINDOW", False));
      event.xclient.data.l[1] = CurrentTime;
      // A non-zero result means that the request could be encoded, not that the window obeyed;
      // callers must watch the program itself.
      sent = send(d, window, False, NoEventMask, &event) != 0;
      flush(d);
      closeDisplay(d);
    }
  }
  dlclose(x11);
  return sent;
}

// The connection stays open between grabs, which saves a reconnect each time. If the library or
// display cannot be opened, display_ stays null and each Grab returns false.
WindowGrabber::WindowGrabber(const std::string& display, unsigned long window) : window_(window) {
  library_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr) return;
  auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(library_, "XOpenDisplay"));
  if (open != nullptr) display_ = open(display.c_str());
}

WindowGrabber::~WindowGrabber() {
  if (display_ != nullptr) {
    // The display is closed before the library is unloaded, because the closing code lives in it.
    auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(library_, "XCloseDisplay"));
    if (closeDisplay != nullptr) closeDisplay(static_cast<Display*>(display_));
  }
  if (library_ != nullptr) dlclose(library_);
}

bool WindowGrabber::Grab(Image& image) {
  if (display_ == nullptr) return false;
  auto attributes = reinterpret_cast<Status (*)(Display*, Window, XWindowAttributes*)>(
      dlsym(library_, "XGetWindowAttributes"));
  XWindowAttributes a{};
  if (attributes == nullptr || attributes(static_cast<Display*>(display_), window_, &a) == 0) {
    return false;
  }
  // The size is asked for on each call, so a resized window is still taken whole.
  return Grab(image, 0, 0, a.width, a.height);
}

bool WindowGrabber::Grab(Image& image, int left, int top, int width, int height) {
  if (display_ == nullptr) return false;
  auto* d = static_cast<Display*>(display_);
  auto get = reinterpret_cast<XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned,
                                          unsigned long, int)>(dlsym(library_, "XGetImage"));
  if (get == nullptr) return false;
  // The rectangle must lie inside a viewable window: otherwise the server answers BadMatch, and
  // Xlib's default error handler ends the program.
  XImage* x = get(d, window_, left, top, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (x == nullptr) return false;
  const bool ok = x->bits_per_pixel == 32;
  if (ok) {
    image.width = x->width;
    image.height = x->height;
    image.rgb.resize(static_cast<size_t>(x->width) * x->height * 3);
    for (int y = 0; y < x->height; ++y) {
      // Rows are found by bytes_per_line, as they may be padded beyond their pixels.
      const auto* row = reinterpret_cast<const uint32_t*>(x->data + y * x->bytes_per_line);
      for (int i = 0; i < x->width; ++i) {
        const uint32_t p = row[i];
        uint8_t* out = &image.rgb[(static_cast<size_t>(y) * x->width + i) * 3];
        // Red is in bits 16 to 23, so 0x00123456 is stored as 0x12, 0x34, 0x56.
        out[0] = static_cast<uint8_t>(p >> 16);
        out[1] = static_cast<uint8_t>(p >> 8);
        out[2] = static_cast<uint8_t>(p);
      }
    }
  }
  // The image carries its own destroy function, so no symbol has to be looked up; it frees the
  // pixels too.
  x->f.destroy_image(x);
  return ok;
}

bool ReadPng(const std::string& path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  // Setting the format between the two calls makes libpng convert whatever the file holds to the
  // three bytes a pixel that Image::At expects.
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
  const bool ok = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

bool CaptureWindow(const std::string& display, const std::string& window, const std::string& path,
                   Image& image) {
  bool ok = false;
  Shell(display, "import -window " + window + " " + path, &ok);
  // The exit code is tested first, so that a failed capture does not pass off an earlier
  // screenshot at the same path as new.
  return ok && ReadPng(path, image);
}

// A file that cannot be opened gives "", just like an empty one. Binary mode keeps line ends as
// written.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool PointerShown(const std::string& display) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  void* fixes = dlopen("libXfixes.so.3", RTLD_NOW | RTLD_LOCAL);
  bool shown = false;
  if (x11 != nullptr && fixes != nullptr) {
    auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
    auto freeData = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFree"));
    auto image =
        reinterpret_cast<XFixesCursorImage* (*)(Display*)>(dlsym(fixes, "XFixesGetCursorImage"));
    if (open && closeDisplay && freeData && image) {
      if (Display* d = open(display.c_str())) {
        if (XFixesCursorImage* cursor = image(d)) {
          for (int i = 0; i < cursor->width * cursor->height; ++i) {
            // Each pixel holds its alpha in bits 24 to 31, so a single 0x01000000 counts as shown,
            // while a cursor of zeros does not.
            if ((cursor->pixels[i] >> 24) & 0xFF) shown = true;
          }
          freeData(cursor);
        }
        closeDisplay(d);
      }
    }
  }
  if (fixes != nullptr) dlclose(fixes);
  if (x11 != nullptr) dlclose(x11);
  return shown;
}
