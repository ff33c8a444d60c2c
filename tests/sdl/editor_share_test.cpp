// SPDX-License-Identifier: GPL-2.0-or-later
// The editor in its window passes a level on: L prints the level's link on
// standard output and puts it on the clipboard, ready to paste.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <variant>

#include "game_window.h"
#include "tools/editor/level_set.h"
#include "world/level_link.h"

namespace {

using EditorShareTest = WindowTest;

// The clipboard of the display, as another program pasting from it sees it.
std::string Clipboard(const std::string& display) {
  setenv("DISPLAY", display.c_str(), 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "(no video)";
  char* text = SDL_GetClipboardText();
  std::string pasted = text != nullptr ? text : "";
  SDL_free(text);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return pasted;
}

TEST_F(EditorShareTest, TheShareKeyPrintsTheLinkAndPutsItOnTheClipboard) {
  EditLevel level = EmptyLevel();
  level.Set(20, 10, '5');
  level.Field(HeaderLine::Text) = "Pro kamarada";
  folder_.Write("SET.DAT", LevelBlockText(level));
  auto editor = std::make_unique<Process>(
      std::vector<std::string>{VANT02_EDIT, "SET.DAT"}, folder_.Path(),
      std::vector<std::string>{"DISPLAY=" + server_->Display(), "SDL_AUDIODRIVER=dummy",
                               "XMODIFIERS", "GTK_IM_MODULE", "SDL_IM_MODULE", "WAYLAND_DISPLAY",
                               "SDL_VIDEODRIVER", "XDG_CONFIG_HOME=" + config_.Path()});
  const std::string window = GameWindow();
  ASSERT_FALSE(window.empty()) << ReadText(editor->StderrFile());
  Keys("l");
  usleep(500000);
  const std::string pasted = Clipboard(server_->Display());
  Keys("Escape");
  EXPECT_EQ(editor->WaitExit(5000), 0) << ReadText(editor->StderrFile());

  std::string printed = ReadText(editor->StdoutFile());
  ASSERT_FALSE(printed.empty());
  ASSERT_EQ(printed.back(), '\n');
  printed.pop_back();
  const auto decoded = DecodeLevelLink(printed);
  ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << printed;
  EXPECT_EQ(std::get<std::string>(decoded), LevelBlockText(level));
  EXPECT_EQ(pasted, printed);
}

}  // namespace
