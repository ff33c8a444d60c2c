// SPDX-License-Identifier: GPL-2.0-or-later
// The level editor in a real window: a drag of the mouse paints as the brush
// does, and F2 saves the set as the file the editor shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include "test_kit.h"
#include "tools/editor/level_set.h"
#include "xvfb_kit.h"

namespace {

TEST(EditorWindow, AMouseDragPaintsAndF2SavesTheSet) {
  Xvfb server;
  ASSERT_TRUE(server.Running()) << server.Problem();
  TempFolder folder, config;
  Process editor(
      {VANT02_EDIT, "SET.DAT"}, folder.Path(),
      {"DISPLAY=" + server.Display(), "SDL_AUDIODRIVER=dummy", "XMODIFIERS", "GTK_IM_MODULE",
       "SDL_IM_MODULE", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_CONFIG_HOME=" + config.Path()});
  const std::string window = FindGameWindow(server.Display(), 10);
  ASSERT_FALSE(window.empty()) << "the editor's window never showed";
  bool ok = false;
  Shell(server.Display(), "xdotool windowfocus --sync " + window, &ok);
  usleep(400000);
  // The window's picture scale: its width over the picture's 640.
  const std::string geometry =
      Shell(server.Display(), "xdotool getwindowgeometry --shell " + window, &ok);
  const size_t at = geometry.find("WIDTH=");
  ASSERT_NE(at, std::string::npos) << geometry;
  const int width = std::stoi(geometry.substr(at + 6));
  const double scale = width / 640.0;
  const auto px = [&](int picture) {
    return std::to_string(static_cast<int>(picture * scale + scale / 2));
  };
  // The palette's second entry (a bomb), then a drag along row 20 from column 10 to 14.
  Shell(server.Display(), "xdotool key --delay 80 Tab Home Right Return", &ok);
  std::string drag =
      "xdotool mousemove --window " + window + " " + px(105) + " " + px(205) + " mousedown 1";
  for (int x = 115; x <= 145; x += 10) {
    drag += " sleep 0.05 mousemove --window " + window + " " + px(x) + " " + px(205);
  }
  drag += " sleep 0.05 mouseup 1";
  Shell(server.Display(), drag, &ok);
  ASSERT_TRUE(ok) << drag;
  usleep(300000);
  Shell(server.Display(), "xdotool key --delay 100 F2 Escape", &ok);
  EXPECT_EQ(editor.WaitExit(10000), 0);

  EditLevel expected = EmptyLevel();
  for (int x = 10; x <= 14; ++x) expected.Set(x, 20, '0');
  EXPECT_EQ(folder.Read("SET.DAT"), LevelBlockText(expected));
}

}  // namespace
