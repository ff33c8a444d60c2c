// SPDX-License-Identifier: GPL-2.0-or-later
// Typing in the window: a Czech player's letters with diacritics arrive as
// their base letters.
#include <gtest/gtest.h>
#include <unistd.h>

#include "game_window.h"

TEST_F(WindowTest, ASaveNameTypedWithDiacriticsIsStoredInBaseLetters) {
  LevelBlock block;
  block.map = {std::string(64, 'P'), "P4" + std::string(61, ' ') + "P", std::string(64, 'P')};
  std::unique_ptr<Process> game;
  const std::string window = StartPlay(game, LevelFileText({block}), "0\r\n1\r\n0\r\n66\r\n");
  ASSERT_FALSE(window.empty()) << "the level never showed";
  Keys("F2");  // the save window; slot 1, then the name
  usleep(500000);
  Keys("1");
  usleep(300000);
  bool ok = false;
  Shell(server_->Display(), "xdotool type --delay 80 'Hráč ěšč'", &ok);
  ASSERT_TRUE(ok);
  Keys("Return");
  usleep(800000);
  ASSERT_TRUE(RequestClose(server_->Display(), std::stoul(window)));
  EXPECT_EQ(game->WaitExit(5000), 0) << ReadText(game->StderrFile());
  const std::string saved = folder_.Read("kvol2.sav");
  EXPECT_NE(saved.find("Hrac esc"), std::string::npos) << saved.substr(0, 200);
}
