// SPDX-License-Identifier: GPL-2.0-or-later
// What the window keeps and does for the player, used through real events on
// an X server with and without a window manager: place, size and full screen
// across a restart, the two scalings, screenshots, pauses by click and focus.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

#include "game_window.h"
#include "test_kit.h"
#include "view/screen.h"

namespace {

// Where a window really stands on the screen, and its size.
struct Placed {
  // -1 is also what Where gives for a value it cannot find, so an unread window never equals a
  // real place.
  int x = -1, y = -1, w = -1, h = -1;
  bool operator==(const Placed&) const = default;
};
// GoogleTest prints a failed comparison through this, for example as "1000x700 at 50,50".
std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << p.w << "x" << p.h << " at " << p.x << "," << p.y;
}

// A walled room, nothing moves by itself: the picture depends on the keys alone.
std::string RoomLevel() {
  LevelBlock block;
  block.map = {"PPPPPPPPPPPPPPPPPPPP", "P                  P", "P  4 555  K        P",
               "P                  P", "PPPPPPPPPPPPPPPPPPPP"};
  block.diamondsNeeded = 3;
  block.tickDelay = 30;
  block.text = "Zkusebni mistnost";
  return LevelFileText({block});
}
constexpr const char* kQuietSettings = "0\r\n1\r\n0\r\n33\r\n";  // silent, no flights

// Colours are packed as 0xRRGGBB and must match a palette entry exactly, so a blend of two entries
// normally fails.
bool InPalette(uint32_t rgb) {
  return std::find(kPalette.begin(), kPalette.end(), rgb) != kPalette.end();
}

// Counts the pixels that smoothing has blended: pixel-exact scaling must give 0, smooth scaling
// only a few when hardly enlarged.
int OffPalette(const Image& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) n += !InPalette(image.At(x, y));
  }
  return n;
}

// The picture enlarged by the largest whole multiple k that fits the area
// (nearest), then each window pixel the mean of the enlarged pixels it
// covers: computed here in floating point, apart from the game's code.
Image FitReference(const Image& source, int areaW, int areaH) {
  // An area of 1440 x 1080 gives k = 2 for a 640 x 480 picture, and 933 x 700 gives 1. The lower
  // limit keeps k from becoming 0 in an area smaller than the picture.
  const int k = std::max(1, std::min(areaW / source.width, areaH / source.height));
  // Enlarged pixels per window pixel: 1280 / 1440, about 0.889, for the 1440-wide area. It is
  // never far above 1 unless the area is smaller than the picture.
  const double sx = static_cast<double>(source.width) * k / areaW;
  const double sy = static_cast<double>(source.height) * k / areaH;
  Image out;
  out.width = areaW;
  out.height = areaH;
  out.rgb.resize(static_cast<size_t>(areaW) * areaH * 3);
  for (int y = 0; y < areaH; ++y) {
    for (int x = 0; x < areaW; ++x) {
      double sum[3] = {0, 0, 0};
      double total = 0;
      // The span this window pixel covers in the enlarged picture. At 0.889 per pixel, pixel 1
      // covers 0.889 to 1.778: 0.111 of enlarged pixel 0 and 0.778 of pixel 1.
      const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
      for (int ey = static_cast<int>(y0); ey < std::ceil(y1); ++ey) {
        // The height of the overlap between this enlarged row and the window pixel; wx below is
        // its width, and their product is the weight.
        const double wy = std::min(y1, ey + 1.0) - std::max(y0, double(ey));
        for (int ex = static_cast<int>(x0); ex < std::ceil(x1); ++ex) {
          const double wx = std::min(x1, ex + 1.0) - std::max(x0, double(ex));
          // Dividing by k leads back to the source pixel, so the enlarged picture never has to be
          // stored.
          const uint32_t p = source.At(ex / k, ey / k);
          // Channel 0 is red, from the top bits, and channel 2 is blue, in the order the output
          // bytes are written.
          for (int c = 0; c < 3; ++c) sum[c] += wx * wy * ((p >> (16 - 8 * c)) & 0xFF);
          total += wx * wy;
        }
      }
      // The weights add up to the area covered, so dividing by their total gives the mean, rounded
      // to the nearest value.
      for (int c = 0; c < 3; ++c) {
        out.rgb[(static_cast<size_t>(y) * areaW + x) * 3 + c] =
            static_cast<uint8_t>(std::lround(sum[c] / total));
      }
    }
  }
  return out;
}

// Steps shared by the tests with and without a window manager. Events and window changes take
// effect some time after the tool that sends them returns, hence the pauses after them.
class WindowChoices : public WindowTest {
 protected:
  // Reads the place from what xwininfo prints. The "Absolute" labels give the position on the
  // screen rather than within a parent window, which differs once a window manager adds a frame.
  Placed Where(const std::string& window) {
    const std::string info = Shell(server_->Display(), "xwininfo -id " + window);
    // atoi skips the blanks after the label and stops at the end of the number. A missing label
    // gives -1.
    auto field = [&](const std::string& name) {
      const size_t at = info.find(name);
      return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + name.size());
    };
    return Placed{field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                  field("Height:")};
  }
  // Only asks for the size; whether the window got it is for the caller to check, once the pause
  // has let the game redraw.
  void Resize(const std::string& window, int w, int h) {
    Shell(server_->Display(),
          "xdotool windowsize " + window + " " + std::to_string(w) + " " + std::to_string(h));
    usleep(600000);
  }
  // Must come before the game starts, as the tests rely on the settings being read then. The
  // result of mkdir is ignored because a test may call this several times and find the folder
  // there.
  void WriteWindowSettings(const std::string& text) {
    mkdir(config_.File("vant02").c_str(), 0700);
    config_.Write("vant02/window.ini", text);
  }
  // Quits from the menu with "k", as a player does; the exit code.
  int QuitFromMenu(Process& game) {
    // Works from the menu only, so a test that is in play presses "q" first.
    Keys("k");
    return game.WaitExit(5000);
  }
  // The picture once it has stopped changing.
  Image Settled(const std::string& window) {
    // Two equal shots 250 ms apart count as settled. After 20 tries, some 5 seconds and the time
    // of the shots, the last one is returned without a failure, and the caller's comparison has to
    // catch it.
    Image last = Shot(window, "settled.png");
    for (int tries = 0; tries < 20; ++tries) {
      usleep(250000);
      Image next = Shot(window, "settled.png");
      if (next.rgb == last.rgb) return next;
      last = next;
    }
    return last;
  }
  // The reference picture: the game run without a window in a folder of its own, with the given
  // keys. An empty level means that no level file is written.
  Image HeadlessShot(const std::string& level, const std::string& keys) {
    TempFolder headless;
    if (!level.empty()) headless.Write("KVOL2.DAT", level);
    headless.Write("NAS.DAT", kQuietSettings);
    const std::string shot = headless.File("shot.png");
    const HeadlessRun run = RunHeadless(headless.Path(), keys, {"--shot", shot});
    Image image;
    // An ASSERT cannot stand in a function that returns a value. After a failed read the caller
    // gets an image that should fail its own checks.
    EXPECT_TRUE(ReadPng(shot, image)) << run.standardError;
    return image;
  }
  std::vector<std::string> Pictures() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pictures_.Path())) {
      names.push_back(entry.path().string());
    }
    // A directory is listed in no particular order. The tests take index 0 for the first
    // screenshot and 1 for the second, so the names must sort in the order they were made.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Resized, moved, quit, started again: the same place and size; full
  // screen, quit, started again: full screen; and back to the same window.
  void KeepsPlaceSizeAndFullScreen() {
    auto game = StartGame();
    // Goes through the virtual Activated, which lets the same steps run on a bare display and
    // under a window manager.
    std::string window = Activated(GameWindow());
    ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
    Resize(window, 1000, 700);
    Shell(server_->Display(), "xdotool windowmove " + window + " 50 50");
    usleep(600000);
    // The place is read back instead of taken to be 50, 50, since a window manager may shift it by
    // its frame. The size is asserted to be as asked.
    const Placed set = Where(window);
    ASSERT_EQ(set.w, 1000);
    ASSERT_EQ(set.h, 700);
    ASSERT_EQ(QuitFromMenu(*game), 0);

    // The new process starts before the assignment releases the old one. The awaited exit above
    // keeps two games from sharing the settings file.
    game = StartGame();
    window = Activated(GameWindow());
    ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
    EXPECT_EQ(Where(window), set) << "the window opens where it was left";
    Keys("F11");
    usleep(800000);
    // The whole virtual display, 1920 x 1080 from its corner.
    const Placed full{0, 0, 1920, 1080};
    EXPECT_EQ(Where(window), full) << "full screen covers the display";
    ASSERT_EQ(QuitFromMenu(*game), 0);
    EXPECT_NE(ReadText(WindowFile()).find("fullscreen=1"), std::string::npos);

    game = StartGame();
    window = Activated(GameWindow());
    ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
    usleep(500000);
    EXPECT_EQ(Where(window), full) << "full screen is kept";
    Keys("F11");
    usleep(800000);
    // The run before ended in full screen and this one began in it, so the window's own place must
    // have been stored apart from the full-screen one.
    EXPECT_EQ(Where(window), set) << "and leaving it gives the window back its place";
    ASSERT_EQ(QuitFromMenu(*game), 0);
  }
  // The window found, raised and given the keyboard (a window manager
  // decides about focus itself).
  virtual std::string Activated(const std::string& window) { return window; }
};

// The same, with a window manager (openbox) deciding where windows go.
class ManagedWindowChoices : public WindowChoices {
 protected:
  void SetUp() override {
    WindowChoices::SetUp();
    // A skip in the base's SetUp leaves only that function, so it has to be asked about here
    // before the display is used.
    if (IsSkipped()) return;
    const std::string openbox = Shell(server_->Display(), "command -v openbox");
    // A missing openbox fails the test rather than skipping it, and a fatal failure in SetUp keeps
    // the test body from running.
    ASSERT_FALSE(openbox.empty()) << "openbox is missing (tools/deps.sh installs it)";
    // The process is given the test's own display, so openbox manages the windows there and not
    // those of the desktop running the tests.
    manager_ = std::make_unique<Process>(std::vector<std::string>{openbox, "--sm-disable"},
                                         managerFolder_.Path(),
                                         std::vector<std::string>{"DISPLAY=" + server_->Display()});
    // Up once it has announced itself on the root window.
    bool up = false;
    // Up to 100 looks with 50 ms between them. A game started before the manager is ready would be
    // placed as on a bare display.
    for (int tries = 0; tries < 100 && !up; ++tries) {
      Shell(server_->Display(), "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'", &up);
      if (!up) usleep(50000);
    }
    ASSERT_TRUE(up) << "openbox did not start: " << ReadText(manager_->StderrFile());
  }
  // Ends openbox while the folder it runs in and the display it is connected to still exist.
  void TearDown() override { manager_.reset(); }
  std::string Activated(const std::string& window) override {
    // With --sync xdotool returns once the window is active. An empty name is passed back
    // untouched, for the caller's own check to report.
    if (!window.empty()) Shell(server_->Display(), "xdotool windowactivate --sync " + window);
    usleep(300000);
    return window;
  }
  // Another program's window, which takes the keyboard when activated.
  std::unique_ptr<Process> OtherWindow(std::string& id) {
    // The caller has to hold on to the returned process for as long as it needs the window. The id
    // stays empty if no window shows up.
    auto other = std::make_unique<Process>(
        std::vector<std::string>{Shell(server_->Display(), "command -v xmessage"), "-geometry",
                                 "+1500+100", "another window"},
        otherFolder_.Path(), std::vector<std::string>{"DISPLAY=" + server_->Display()});
    // With --sync the search would wait without end for a window that never comes, so it is cut
    // off after 5 seconds; head keeps a single id.
    id = Shell(server_->Display(),
               "timeout 5 xdotool search --sync --onlyvisible --class xmessage | head -1");
    return other;
  }
  TempFolder managerFolder_;
  TempFolder otherFolder_;
  // Declared after its folder, so even without TearDown it would be destroyed first.
  std::unique_ptr<Process> manager_;
};
}  // namespace

TEST_F(WindowChoices, PlaceSizeAndFullScreenAreKeptWithoutAWindowManager) {
  KeepsPlaceSizeAndFullScreen();
}

TEST_F(ManagedWindowChoices, PlaceSizeAndFullScreenAreKeptUnderAWindowManager) {
  KeepsPlaceSizeAndFullScreen();
}

TEST_F(WindowChoices, FullScreenOnABareDisplayLaysThePictureOutForTheDisplay) {
  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Keys("F11");
  usleep(800000);
  const Image shot = Settled(window);
  ASSERT_EQ(shot.width, 1920);
  ASSERT_EQ(shot.height, 1080);
  // The menu's blue box where the 640 x 400 screen, filling 1440 x 1080 at
  // (240, 0), puts it; nothing lit outside that area.
  const Image menu = HeadlessShot("", "wait:100");
  // The starting values lie beyond any real pixel, so the first blue one replaces them. If none is
  // found they stay, and the comparisons below fail.
  int left = 1 << 30, right = -1, bottom = -1, litOutside = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t p = shot.At(x, y);
      if (p == kPalette[1]) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
      // The 1440-wide picture leaves (1920 - 1440) / 2 = 240 columns on each side, which must be
      // pure black.
      if (p != 0 && (x < 240 || x >= 1680)) ++litOutside;
    }
  }
  // The same edges in the headless picture, at 640 x 400, to be scaled up for the comparison.
  int mLeft = 1 << 30, mRight = -1, mBottom = -1;
  for (int y = 0; y < menu.height; ++y) {
    for (int x = 0; x < menu.width; ++x) {
      if (menu.At(x, y) == kPalette[1]) {
        mLeft = std::min(mLeft, x);
        mRight = std::max(mRight, x);
        mBottom = std::max(mBottom, y);
      }
    }
  }
  // One picture pixel becomes 2.25 wide and 2.7 high: a left edge at column 100 would be expected
  // at 240 + 225 = 465. The 2 pixels of tolerance cover edges that smoothing has blended away from
  // the exact blue.
  EXPECT_NEAR(left, 240 + mLeft * 1440.0 / 640, 2);
  // Adding 1 turns the last blue column into the edge after it, and it is edges that scale.
  EXPECT_NEAR(right + 1, 240 + (mRight + 1) * 1440.0 / 640, 2);
  EXPECT_NEAR(bottom + 1, (mBottom + 1) * 1080.0 / 400, 2);
  EXPECT_EQ(litOutside, 0);
  EXPECT_EQ(QuitFromMenu(*game), 0);
}

TEST_F(WindowChoices, WholeIsPixelExactAndFitIsTheLargestWholeMultipleSmoothedUp) {
  // One reference serves both scalings and all sizes: the level is still after the same start, so
  // only the enlargement differs.
  const Image reference = HeadlessShot(RoomLevel(), "Enter wait:1500");
  ASSERT_EQ(reference.width, Surface::Width);
  struct Size {
    int w, h;
  };
  for (const char* scaling : {"whole", "fit"}) {
    SCOPED_TRACE(scaling);
    WriteWindowSettings(std::string("scaling=") + scaling + "\n");
    std::unique_ptr<Process> game;
    const std::string window = StartPlay(game, RoomLevel(), kQuietSettings);
    ASSERT_FALSE(window.empty()) << "the level never showed";
    // One pixel more than the picture each way, a size between two multiples, and the whole
    // display, which is wider than 4:3.
    for (const Size size : {Size{641, 481}, Size{1000, 700}, Size{1920, 1080}}) {
      SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
      // From the corner, even the 1920 x 1080 window lies wholly on the display and can be
      // captured in full.
      Shell(server_->Display(), "xdotool windowmove " + window + " 0 0");
      Resize(window, size.w, size.h);
      const Image shot = Settled(window);
      ASSERT_EQ(shot.width, size.w);
      ASSERT_EQ(shot.height, size.h);
      if (std::string(scaling) == "whole") {
        EXPECT_EQ(OffPalette(shot), 0);
        // The largest multiple, centred, each pixel a k x k block.
        const int k = std::min(size.w / 640, size.h / 480);
        // At 1000 x 700 k is 1 and the picture starts at 180, 110; at 1920 x 1080 k is 2 and it
        // starts at 320, 60.
        const int x0 = (size.w - 640 * k) / 2, y0 = (size.h - 480 * k) / 2;
        int wrong = 0;
        for (int y = 0; y < size.h; ++y) {
          for (int x = 0; x < size.w; ++x) {
            const bool inside = x >= x0 && x < x0 + 640 * k && y >= y0 && y < y0 + 480 * k;
            // Inside, the division by k gives a block of k x k window pixels the same source
            // pixel; outside, the border must be black.
            const uint32_t want = inside ? reference.At((x - x0) / k, (y - y0) / k) : 0;
            wrong += shot.At(x, y) != want;
          }
        }
        EXPECT_EQ(wrong, 0);
        continue;
      }
      // The 4:3 area of the window, filled.
      int areaW = size.w, areaH = size.w * 3 / 4;
      // Multiplied crosswise to compare with 4:3 in whole numbers. 1000 x 700 gives 3000 > 2800,
      // so the height limits the area to 933 x 700, with 33 columns before it. 641 x 481 gives
      // 1923 against 1924, so there the width limits it, to 641 x 480.
      if (size.w * 3 > size.h * 4) {
        areaH = size.h;
        areaW = size.h * 4 / 3;
      }
      const int ax = (size.w - areaW) / 2, ay = (size.h - areaH) / 2;
      const Image want = FitReference(reference, areaW, areaH);
      int far = 0;
      for (int y = 0; y < areaH; ++y) {
        for (int x = 0; x < areaW; ++x) {
          const uint32_t got = shot.At(ax + x, ay + y), expected = want.At(x, y);
          for (int c = 0; c < 3; ++c) {
            const int a = (got >> (8 * c)) & 0xFF, b = (expected >> (8 * c)) & 0xFF;
            // A difference of 1 is let through, as the game and the floating-point reference may
            // round differently.
            far += std::abs(a - b) > 1;
          }
        }
      }
      EXPECT_EQ(far, 0) << "channels more than 1 from the reference";
      if (size.w == 641) {
        // Just above the picture's own size it stays sharp: the blends are
        // only where a window pixel straddles two picture pixels of
        // different colours (enlarging to 1280 and reducing blended 2.8%).
        EXPECT_LT(OffPalette(shot), size.w * size.h / 100);
      }
    }
    Keys("q");  // back to the menu
    usleep(500000);
    EXPECT_EQ(QuitFromMenu(*game), 0);
  }
}

TEST_F(WindowChoices, AltSSwitchesTheScalingSaysSoAndNeverReachesTheGame) {
  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  // Taken in the fit scaling, to be compared again once Alt+S has been pressed twice.
  const Image before = Settled(window);
  Keys("alt+s");
  usleep(300000);
  const Image switched = Shot(window, "switched.png");
  // 640 x 400 at twice its size, centred in 1280 x 960: bars above and below.
  for (int x = 0; x < 1280; x += 7) {
    // The picture is 800 rows high, which leaves 80 above and below, so rows 40 and 920 run
    // through the middle of the bars.
    EXPECT_EQ(switched.At(x, 40), 0u) << x;
    EXPECT_EQ(switched.At(x, 920), 0u) << x;
  }
  // The notice stands near the foot of the picture for a moment, then goes.
  int noticeInk = 0;
  // Rows 780 to 879 are the last hundred of the picture, which ends where the lower bar begins at
  // 880.
  for (int y = 780; y < 880; ++y) {
    for (int x = 0; x < 1280; ++x) noticeInk += switched.At(x, y) == kPalette[14];
  }
  EXPECT_GT(noticeInk, 200) << "the choice is shown";
  usleep(3000000);
  const Image later = Shot(window, "later.png");
  int laterInk = 0;
  for (int y = 780; y < 880; ++y) {
    for (int x = 0; x < 1280; ++x) laterInk += later.At(x, y) == kPalette[14];
  }
  EXPECT_EQ(laterInk, 0) << "for a moment only";
  // Had "s" reached the menu, the screen saver would run now.
  EXPECT_TRUE(std::count(later.rgb.begin(), later.rgb.end(), 0xAA) > 1000) << "the menu's blue";
  Keys("alt+s");
  // The second switch shows a notice too. It has to be gone before the picture can equal the first
  // one.
  usleep(3000000);
  EXPECT_EQ(Settled(window).rgb, before.rgb) << "back to fit";
  // A third press leaves the scaling at whole, so the settings file must hold a choice that
  // differs from the one the test began with.
  Keys("alt+s");
  usleep(200000);
  EXPECT_EQ(QuitFromMenu(*game), 0);
  EXPECT_NE(ReadText(WindowFile()).find("scaling=whole"), std::string::npos);
}

TEST_F(WindowChoices, PrintScreenWritesTheGamesOwnPictureAndTheGameNeverSeesIt) {
  folder_.Write("KVOL2.DAT", RoomLevel());
  folder_.Write("NAS.DAT", kQuietSettings);
  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Settled(window);
  Keys("Print");
  usleep(400000);
  ASSERT_EQ(Pictures().size(), 1u);
  Image menuShot;
  ASSERT_TRUE(ReadPng(Pictures()[0], menuShot));
  // Run with the same level and settings as the window, so that the menu has the same contents in
  // both.
  const Image menuWant = HeadlessShot(RoomLevel(), "wait:100");
  // The window is larger than this, so the size alone shows that the file holds the game's picture
  // and not a copy of the window.
  EXPECT_EQ(menuShot.width, 640);
  EXPECT_EQ(menuShot.height, 400);
  EXPECT_EQ(menuShot.rgb, menuWant.rgb) << "the text screen as --shot renders it";
  EXPECT_NE(Pictures()[0].find("/vant02-"), std::string::npos) << Pictures()[0];

  Keys("Return");
  usleep(1500000);
  // Waits until the level stands still; the headless picture it is compared with was also taken
  // after the level came to rest.
  Settled(window);
  Keys("Print");
  usleep(400000);
  ASSERT_EQ(Pictures().size(), 2u) << "a second shot, never over the first";
  Image playShot;
  ASSERT_TRUE(ReadPng(Pictures()[1], playShot));
  const Image playWant = HeadlessShot(RoomLevel(), "Enter wait:1500");
  EXPECT_EQ(playShot.width, 640);
  EXPECT_EQ(playShot.height, 480);
  EXPECT_EQ(playShot.rgb, playWant.rgb) << "the graphics surface, notice and all left out";
  Keys("q");
  usleep(500000);
  EXPECT_EQ(QuitFromMenu(*game), 0);
}

TEST_F(WindowChoices, AClickEndsAPause) {
  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  const Image before = Settled(window);
  Keys("Pause");
  usleep(300000);
  EXPECT_NE(Shot(window, "paused.png").rgb, before.rgb) << "PAUZA shows";
  // The coordinates count from the window's corner, so the click lands on the picture wherever the
  // window stands.
  Shell(server_->Display(), "xdotool mousemove --window " + window + " 600 500 click 1");
  usleep(400000);
  // An equal picture also shows that the click changed nothing in the menu behind the pause.
  EXPECT_EQ(Shot(window, "resumed.png").rgb, before.rgb) << "the click ended the pause";
  EXPECT_EQ(QuitFromMenu(*game), 0) << "and the keys reach the game again";
}

TEST_F(ManagedWindowChoices, LosingFocusPausesAndOnlyAKeyGoesOn) {
  auto game = StartGame();
  const std::string window = Activated(GameWindow());
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  const Image before = Settled(window);
  std::string otherWindow;
  // Held to the end of the test: its window is what takes the focus away.
  const auto other = OtherWindow(otherWindow);
  ASSERT_FALSE(otherWindow.empty());
  Activated(otherWindow);
  usleep(300000);
  EXPECT_NE(Shot(window, "paused.png").rgb, before.rgb) << "PAUZA shows";
  // Focus returns without a key being pressed, which must not be enough to go on.
  Activated(window);
  usleep(500000);
  EXPECT_NE(Shot(window, "returned.png").rgb, before.rgb) << "focus back, still paused";
  // Down would move the menu's bar if it reached the game, so the unchanged picture shows that it
  // was used up in ending the pause.
  Keys("Down");
  usleep(400000);
  EXPECT_EQ(Shot(window, "resumed.png").rgb, before.rgb) << "the key went on, the bar stayed";
  EXPECT_EQ(QuitFromMenu(*game), 0);
}

TEST_F(ManagedWindowChoices, WithPauseOnFocusLossOffTheGamePlaysOnBesideAnotherWindow) {
  WriteWindowSettings("pause_on_focus_loss=0\n");
  auto game = StartGame();
  const std::string window = Activated(GameWindow());
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  const Image before = Settled(window);
  std::string otherWindow;
  const auto other = OtherWindow(otherWindow);
  ASSERT_FALSE(otherWindow.empty());
  Activated(otherWindow);
  usleep(500000);
  // Shot while the other window still has the focus. The menu stands still by itself, so a pause
  // notice would be the difference.
  EXPECT_EQ(Shot(window, "unpaused.png").rgb, before.rgb) << "no pause";
  Activated(window);
  EXPECT_EQ(QuitFromMenu(*game), 0);
}

TEST_F(WindowChoices, ADamagedFileIsIgnoredWithOneLineAndAnOffScreenPlaceIsCentred) {
  const struct {
    const char* what;
    std::string file;
    // Centred on 1920 x 1080, a window of 1280 x 960 starts at 320, 60 and one of 1000 x 700 at
    // 460, 190. The damaged file's readable x=50 is dropped with the rest, while the place off the
    // screen keeps its size.
    Placed expected;
    bool reported;
  } cases[] = {
      {"damaged", std::string("x=50\ny=fifty\n\x01\x02garbage"), {320, 60, 1280, 960}, true},
      {"off every screen (a monitor unplugged)",
       "x=2500\ny=1400\nwidth=1000\nheight=700\n",
       {460, 190, 1000, 700},
       false},
      {"larger than the display", "x=0\ny=0\nwidth=3000\nheight=2000\n", {0, 0, 1920, 1080}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, so that nothing the previous run saved on quitting carries over.
    WriteWindowSettings(c.file);
    auto game = StartGame();
    const std::string window = GameWindow();
    ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
    EXPECT_EQ(Where(window), c.expected);
    ASSERT_EQ(QuitFromMenu(*game), 0);
    const std::string err = ReadText(game->StderrFile());
    // A place that does not fit the display is corrected silently; only the damaged file earns a
    // line, and that line must name it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.reported ? 1 : 0) << err;
    if (c.reported) {
      EXPECT_NE(err.find(WindowFile()), std::string::npos) << err;
    }
  }
}

TEST_F(WindowChoices, ThePointerStandsAsideWhileTheKeysPlay) {
  auto game = StartGame();
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(game->StderrFile());
  Shell(server_->Display(), "xdotool mousemove --window " + window + " 600 500");
  usleep(300000);
  EXPECT_TRUE(PointerShown(server_->Display())) << "over the picture, before any key";
  Keys("Down");
  usleep(300000);
  EXPECT_FALSE(PointerShown(server_->Display())) << "hidden once a key is used";
  // A different point from the first, because moving the pointer to where it already stands would
  // be no movement.
  Shell(server_->Display(), "xdotool mousemove --window " + window + " 650 520");
  usleep(300000);
  EXPECT_TRUE(PointerShown(server_->Display())) << "back when the mouse moves";
  Keys("Up");
  EXPECT_EQ(QuitFromMenu(*game), 0);
}
