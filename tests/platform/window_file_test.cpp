// SPDX-License-Identifier: GPL-2.0-or-later
// The window's own file: what it keeps, what a damaged one gives, how it is
// replaced, and where a window opens from it.
#include "platform/common/window_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "test_kit.h"

namespace {
// A write followed by a read must give equal settings. The negative x is what a window on a
// display left of the main one has, so the sign must survive too.
TEST(WindowFile, KeepsEveryChoiceAcrossAWriteAndARead) {
  TempFolder folder;
  const std::string path = folder.File("config/vant02/window.ini");
  WindowSettings set;
  set.placed = true;
  set.x = -40;
  set.y = 1200;
  set.width = 1000;
  set.height = 700;
  set.fullScreen = true;
  set.scaling = ScalingChoice::Whole;
  set.pauseOnFocusLoss = false;
  ASSERT_TRUE(WriteWindowFile(path, set)) << "the folders are made on the way";
  EXPECT_EQ(ReadWindowFile(path), set);
  // Replaced in one step: nothing of the write stays beside it.
  set.fullScreen = false;
  // The first write had to create the file; this one meets an existing file and takes its place.
  ASSERT_TRUE(WriteWindowFile(path, set));
  EXPECT_EQ(ReadWindowFile(path), set);
  int entries = 0;
  // The whole folder is listed, so a leftover under another name fails both the name check and the
  // count.
  for (const auto& e : std::filesystem::directory_iterator(folder.File("config/vant02"))) {
    EXPECT_EQ(e.path().filename(), "window.ini");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

// Having no file yet is an ordinary state, so unlike a damaged file it must not print anything.
TEST(WindowFile, AMissingFileGivesTheDefaultsSilently) {
  TempFolder folder;
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReadWindowFile(folder.File("none/window.ini")), WindowSettings{});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// One bad line costs the whole file: in the first case the good x=10 ahead of the nonsense must
// not survive either.
TEST(WindowFile, ADamagedFileGivesTheDefaultsAndOneLine) {
  const struct {
    const char* what;
    // A std::string with an explicit length, since the binary case holds zero bytes that would end
    // a C string: 1 + 3 + 3 + 3 = 10 bytes. Its literal is split after \x7f because the E of ELF
    // would otherwise be read as another hex digit.
    std::string text;
  } cases[] = {
      {"not a key and value", "x=10\nnonsense\n"},
      {"a number that is none", "width=wide\n"},
      {"a number beyond any screen", "height=99999999999\n"},
      {"a size of nothing", "width=0\nheight=0\n"},
      {"an unknown scaling", "scaling=blurry\n"},
      {"a flag that is no flag", "fullscreen=yes\n"},
      {"binary", std::string("\x7f"
                             "ELF\x02\x01\x01\0\0\0",
                             10)},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write("window.ini", c.text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReadWindowFile(folder.File("window.ini")), WindowSettings{});
    const std::string err = testing::internal::GetCapturedStderr();
    // Exactly one newline means one line of complaint, however many lines of the file are bad, and
    // the next check wants the path in it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(folder.File("window.ini")), std::string::npos) << err;
  }
  // A folder in its place is no file either.
  std::filesystem::create_directory(folder.File("folder.ini"));
  // On Linux a folder can be opened for reading and fails only at the read itself, so a successful
  // open does not prove there is a file.
  testing::internal::CaptureStderr();
  EXPECT_EQ(ReadWindowFile(folder.File("folder.ini")), WindowSettings{});
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

TEST(WindowFile, ReadsWhatAPlayerWritesByHandAndLeavesLaterKeysAlone) {
  WindowSettings s;
  std::string problem;
  // Windows line ends, a comment, a section heading, blanks around the equals sign and the unknown
  // key vsync must all pass without a problem being reported.
  ASSERT_TRUE(
      ParseWindowFile("# mine\r\n[window]\r\n  scaling = whole \r\n\r\nvsync=1\r\n"
                      "pause_on_focus_loss=0\r\nx=5\r\n",
                      s, problem))
      << problem;
  EXPECT_EQ(s.scaling, ScalingChoice::Whole);
  EXPECT_FALSE(s.pauseOnFocusLoss);
  EXPECT_FALSE(s.placed) << "x without y is no place";
  // A width of 0 means that no size was given; the last case of the placement test below shows the
  // default size being used then.
  EXPECT_EQ(s.width, 0);
}

// Renaming a new file onto the link's own path would replace the link, so the writer has to find
// the target first and replace that.
TEST(WindowFile, ALinkIsFollowedAndTheFileItPointsToReplaced) {
  TempFolder folder;
  mkdir(folder.File("real").c_str(), 0700);
  ASSERT_EQ(symlink(folder.File("real/kept.ini").c_str(), folder.File("window.ini").c_str()), 0);
  WindowSettings set;
  set.scaling = ScalingChoice::Whole;
  ASSERT_TRUE(WriteWindowFile(folder.File("window.ini"), set));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("window.ini")));
  EXPECT_EQ(ReadWindowFile(folder.File("real/kept.ini")), set);
}

// Taking away write permission does not stop root, so the failure is brought about in a different
// way for each kind of user.
TEST(WindowFile, AWriteThatCannotBeDoneSaysSoInOneLineAndLeavesTheOldFile) {
  if (geteuid() == 0) {
    // Root writes into any folder; a file where the folder should be stops it.
    TempFolder folder;
    folder.Write("vant02", "a file, not a folder");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WriteWindowFile(folder.File("vant02/window.ini"), WindowSettings{}));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(folder.Read("vant02"), "a file, not a folder");
    return;
  }
  TempFolder folder;
  folder.Write("window.ini", "scaling=whole\n");
  // The old file itself stays writable; it is making a new file beside it that needs write
  // permission on the folder.
  chmod(folder.Path().c_str(), 0500);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteWindowFile(folder.File("window.ini"), WindowSettings{}));
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
  // The permission comes back before the test ends, as entries cannot be removed from a folder
  // without it.
  chmod(folder.Path().c_str(), 0700);
  EXPECT_EQ(folder.Read("window.ini"), "scaling=whole\n");
}

// A centred place is worked out in the usable area: 1000 by 700 in 1920 by 1040 gives (1920 -
// 1000) / 2 = 460 and (1040 - 700) / 2 = 170. At (1800, 1000) a piece of 120 by 80 is still on
// screen and the place is kept; at (1900, 1070) only 20 by 10 is left and the window is centred.
TEST(WindowFile, AWindowOpensWhereItStoodOnlyIfAPlayerCanReachIt) {
  const std::vector<ScreenRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  // The main display less 40 rows, which is why the oversized window is cut to 1040 high and not
  // 1080.
  const ScreenRect usable{0, 0, 1920, 1040};
  auto saved = [](int x, int y, int w, int h) {
    WindowSettings s;
    s.placed = true;
    s.x = x;
    s.y = y;
    s.width = w;
    s.height = h;
    return s;
  };
  const struct {
    const char* what;
    WindowSettings saved;
    std::vector<ScreenRect> displays;
    ScreenRect rect;
    bool centred;
  } cases[] = {
      {"on the main display", saved(50, 50, 1000, 700), two, {50, 50, 1000, 700}, false},
      {"on the second display", saved(2000, 100, 1000, 700), two, {2000, 100, 1000, 700}, false},
      {"the second display unplugged",
       saved(2000, 100, 1000, 700),
       {two[0]},
       {460, 170, 1000, 700},
       true},
      {"mostly off, but its corner reachable",
       saved(1800, 1000, 1000, 700),
       {two[0]},
       {1800, 1000, 1000, 700},
       false},
      {"only a sliver on screen",
       saved(1900, 1070, 1000, 700),
       {two[0]},
       {460, 170, 1000, 700},
       true},
      {"larger than the display", saved(0, 0, 4000, 3000), two, {0, 0, 1920, 1040}, false},
      {"no place kept", WindowSettings{}, two, {320, 40, 1280, 960}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // 1280 by 960 is the size for a window with none saved; centred, it lands at (320, 40).
    const OpeningPlace place = PlaceOpeningWindow(c.saved, c.displays, usable, 1280, 960);
    EXPECT_EQ(place.centred, c.centred);
    EXPECT_EQ(place.rect.x, c.rect.x);
    EXPECT_EQ(place.rect.y, c.rect.y);
    EXPECT_EQ(place.rect.w, c.rect.w);
    EXPECT_EQ(place.rect.h, c.rect.h);
  }
}
}  // namespace
