// SPDX-License-Identifier: GPL-2.0-or-later
#include "play/life_loss.h"

#include <gtest/gtest.h>

#include "board_kit.h"
#include "play/game_run.h"
#include "test_kit.h"
#include "trace_kit.h"
#include "view/png.h"

namespace {

// Checks what losing a life does to the game state and how the next level set-up completes it.
// LifeLoss takes a life, lowers state.level by one and sets restartLevel; LevelSetUp then adds the
// one back and clears the flag, so the same level starts again. While the flag is set, a further
// loss takes a life but leaves the level alone. The tests call these functions directly on a
// LossGame, except the last, which drives them through RunGame.
constexpr const char* kNextLife = "Nasazuji dalsi zivot! Snad vydrzi vic.";

// Cells are addressed column first, then row, both counted from 1: cell (35, 13) starts at pixel
// (34 * 8, 12 * 16) = (272, 192).
std::string TextRow(const Game& game, int row, int column, int length) {
  std::string out;
  for (int c = column; c < column + length; ++c)
    out += static_cast<char>(game.screen.text.At(c, row).character);
  return out;
}

struct LossGame {
  explicit LossGame(int sound = 0) : t(TracingOptions(1234)) {
    t.game->settings.sound = static_cast<int16_t>(sound);
    t.game->state.level = 7;
    t.game->state.lives = 2;
  }
  TestGame t;
};

TEST(LifeLoss, TakesALifeAndRestartsTheSameLevel) {
  LossGame g;
  GameState& s = g.t.game->state;
  s.lastKey = Key::Right;
  LifeLoss(*g.t.game);
  EXPECT_EQ(s.lives, 1);
  EXPECT_EQ(s.level, 6) << "the set-up adds one back";
  EXPECT_EQ(s.restartLevel, 1);
  EXPECT_EQ(s.runOver, 0);
  EXPECT_EQ(s.lastKey, Key::Tab) << "no direction for the rest of the tick";
  EXPECT_EQ(g.t.game->graphics.messageShown, kNextLife);
}

TEST(LifeLoss, SirenOnlyWithSound) {
  for (int sound : {1, 0}) {
    LossGame g(sound);
    const int64_t start = g.t.device->NowMs();
    LifeLoss(*g.t.game);
    const std::vector<int> tones = TonesHz(*g.t.device);
    if (sound == 1) {
      // Ten tones, the 0 among them being a step of silence inside the siren. Their waits add up
      // to 2600 ms.
      EXPECT_EQ(tones, (std::vector<int>{800, 700, 600, 500, 400, 300, 200, 100, 0, 100}));
      EXPECT_EQ(g.t.device->NowMs() - start, 9 * 200 + 800);
    } else {
      EXPECT_TRUE(tones.empty());
      EXPECT_EQ(g.t.device->NowMs() - start, 0) << "a silent loss takes no time";
    }
    EXPECT_EQ(g.t.device->SoundingHz(), 0) << "silence in either case";
  }
}

TEST(LifeLoss, ImmortalIsSparedExceptInHell) {
  // Level 50 is the one where immortality does not help; 49 checks that the boundary is not one
  // level too low.
  for (int level : {1, 49, 50}) {
    LossGame g;
    GameState& s = g.t.game->state;
    s.level = static_cast<int16_t>(level);
    s.immortal = 1;
    s.lastKey = Key::Right;
    LifeLoss(*g.t.game);
    const bool hell = level == 50;
    EXPECT_EQ(s.lives, hell ? 1 : 2) << level;
    EXPECT_EQ(s.restartLevel, hell ? 1 : 0) << level;
    EXPECT_EQ(s.level, hell ? 49 : level) << level;
    EXPECT_EQ(s.lastKey, hell ? Key::Tab : Key::Right) << level;
  }
}

TEST(LifeLoss, ImmortalsEscRestartsWithoutALoss) {
  LossGame g;
  GameState& s = g.t.game->state;
  s.immortal = 1;
  s.lastKey = Key::Esc;
  LifeLoss(*g.t.game);
  EXPECT_EQ(s.lives, 2);
  EXPECT_EQ(s.restartLevel, 1);
  EXPECT_EQ(s.level, 6);
  // restartLevel is still 1 from the first call, so the level must stay at 6 instead of dropping
  // to 5.
  LifeLoss(*g.t.game);
  EXPECT_EQ(s.level, 6) << "still the same level";
}

TEST(LifeLoss, TwoLossesBeforeTheRestartLowerTheLevelOnce) {
  for (int level : {7, 50}) {
    LossGame g;
    GameState& s = g.t.game->state;
    s.level = static_cast<int16_t>(level);
    LifeLoss(*g.t.game);
    // For level 7 the first loss gives 6 and sets restartLevel; the second takes only the life.
    // Lowering twice would give 5, and the set-up would then start level 6.
    LifeLoss(*g.t.game);
    EXPECT_EQ(s.lives, 0) << "both lives are taken";
    EXPECT_EQ(s.level, level - 1) << "the same level restarts, not the one before";
    EXPECT_EQ(s.restartLevel, 1);
  }
}

TEST(LifeLoss, ThirdLossOfANewGameIsGameOver) {
  LossGame g;
  Game& game = *g.t.game;
  GameState& s = game.state;
  game.graphics.EnterGraphics();
  NewGameSetUp(game);
  EXPECT_EQ(s.lives, 2) << "three lives: two spare and the one in play";
  s.level = 3;
  // Lives go 2, 1, 0, -1: the run is over when the count falls below zero, not when it reaches it.
  for (int loss = 1; loss <= 3; ++loss) {
    // The board on the screen, down to the status bar.
    game.graphics.SetFill(SolidPattern, 2);
    game.graphics.FillBar(0, 10, 639, 479);
    const int64_t start = g.t.device->NowMs();
    LifeLoss(game);
    EXPECT_EQ(s.runOver, loss == 3 ? 1 : 0) << "loss " << loss;
    EXPECT_EQ(s.restartLevel, 1);
    // With the sound off the first two losses take no time, so the 1111 ms belong to the game-over
    // screen alone.
    EXPECT_EQ(g.t.device->NowMs() - start, loss == 3 ? 1111 : 0) << "loss " << loss;
    // What the level set-up does to the two fields.
    s.level = static_cast<int16_t>(s.level + 1);
    // Without clearing the flag the next loss would leave the level at 3, and the line above would
    // then raise it to 4.
    s.restartLevel = 0;
    EXPECT_EQ(s.level, 3);
  }
  EXPECT_EQ(s.lives, -1);
  EXPECT_EQ(game.graphics.messageShown, kNextLife) << "shown after game over too";
  EXPECT_EQ(TextRow(game, 9, 32, 25), std::string(kCopyrightLine));
  EXPECT_EQ(TextRow(game, 11, 40, 1), "v");
  EXPECT_EQ(TextRow(game, 13, 35, 11), "Z A L V O R");
  EXPECT_EQ(game.screen.text.At(35, 13).attribute & 0x0F, 15) << "white";
  // Visible on the graphics screen too: text cell (35, 13) is at pixel (272, 192).
  int white = 0;
  // One text row is 16 pixels high, and the 11 characters of the spaced word are 8 pixels wide
  // each.
  for (int y = 192; y < 208; ++y) {
    for (int x = 272; x < 272 + 8 * 11; ++x) white += game.screen.surface.At(x, y) == 15;
  }
  EXPECT_GT(white, 30);
  // Nothing of the board is left around the lines, below the text rows included.
  int board = 0;
  // Colour 2 is the fill painted before each loss, so a single leftover pixel shows that the
  // game-over screen did not clear everything from y = 10 down.
  for (int y = 10; y < Surface::Height; ++y) {
    for (int x = 0; x < Surface::Width; ++x) board += game.screen.surface.At(x, y) == 2;
  }
  EXPECT_EQ(board, 0);
  WritePng(::testing::TempDir() + "game_over.png", game.screen.surface.pixels.data(),
           Surface::Width, Surface::Height);
}

TEST(LifeLoss, RestartReloadsTheLevelWithItsStocks) {
  LossGame g;
  Game& game = *g.t.game;
  game.settings.flights = 0;
  LevelBlock one;
  one.map = {"2222", "24 2", "2222"};
  LevelBlock two = one;
  two.bombs = 3;
  two.blueKeys = 4;
  two.brownKeys = 5;
  two.diamondsNeeded = 6;
  // The diamond takes the place of the right wall at (3, 1), a cell that tells level 2 from level
  // 1.
  two.map[1] = "24 5";
  g.t.folder.Write("KVOL2.DAT", LevelFileText({one, two}));
  NewGameSetUp(game);
  GameState& s = game.state;
  s.level = 1;
  LevelSetUp(game);
  ASSERT_EQ(s.level, 2);
  s.bombs = 0;
  s.blueKeys = 0;
  // 99 must come back as 5, which shows that the set-up overwrites the stocks and does not add to
  // them.
  s.brownKeys = 99;
  s.diamonds = 5;
  game.board.Set(3, 1, Tile::Empty);
  LifeLoss(game);
  // Two losses before one set-up: level 2 drops to 1 once and comes back as 2. Dropping to 0 would
  // load level 1, with its wall at (3, 1).
  LifeLoss(game);
  LevelSetUp(game);
  EXPECT_EQ(s.level, 2);
  EXPECT_EQ(s.lives, 0);
  EXPECT_EQ(s.bombs, 3);
  EXPECT_EQ(s.blueKeys, 4);
  EXPECT_EQ(s.brownKeys, 5);
  EXPECT_EQ(s.diamonds, 0);
  EXPECT_EQ(game.board.Get(3, 1), Tile::Diamond) << "the board comes afresh from the file";
}

TEST(LifeLoss, RestartComesWithoutTheHelicopter) {
  // The sound has to be on here, or the rotor tones would be missing from the first start as well.
  LossGame g(1);
  Game& game = *g.t.game;
  game.settings.flights = 1;
  game.settings.remarks = 1;
  LevelBlock one;
  one.map = {"2222", "24 2", "2222"};
  g.t.folder.Write("KVOL2.DAT", LevelFileText({one, one}));
  game.graphics.EnterGraphics();
  NewGameSetUp(game);
  GameState& s = game.state;
  s.level = 1;
  LevelSetUp(game);
  ASSERT_EQ(CountEvents(*g.t.device, "message Tak do akce!"), 1) << "the first start flies in";
  ASSERT_GT(CountEvents(*g.t.device, "tone 30"), 0) << "with its rotor";
  g.t.device->ClearTrace();
  LifeLoss(game);
  LevelSetUp(game);
  EXPECT_EQ(s.level, 2);
  EXPECT_EQ(CountEvents(*g.t.device, "message Tak do akce!"), 0) << "no landing after a loss";
  // The siren of the loss is in the same trace and includes 300 Hz, so the count has to match the
  // whole event and not just its beginning.
  EXPECT_EQ(CountEvents(*g.t.device, "tone 30"), 0) << "no rotor either";
  EXPECT_EQ(game.board.Get(s.startX, s.startY), Tile::Empty) << "the start cell is still cleared";
  // The set-up must clear the flag after using it; otherwise the next loss would not lower the
  // level and the player would move on to level 3.
  EXPECT_EQ(s.restartLevel, 0);
}

}  // namespace

namespace {

TEST(LifeLossInPlay, DoubleLossesRestartTheSameLevelUntilTheGameIsOver) {
  // Level 2: the samurai steps next to the player and the ward at once, so
  // every start of the level costs two lives in its first tick.
  TestGame t(TracingOptions(1234));
  Game& game = *t.game;
  game.settings.sound = 0;
  game.settings.flights = 0;
  LevelBlock quiet;
  quiet.map = {"2222222", "24    2", "2222222"};
  quiet.text = "Klid";
  LevelBlock deadly;
  deadly.map = {"22222222222", "2         2", "2         2", "2         2", "2         2",
                "2    4 B  2", "2    1    2", "2         2", "22222222222"};
  deadly.text = "Peklo";
  // The quiet level stands on both sides of the deadly one, so its text would show up whether a
  // restart slipped back to level 1 or ran on to level 3.
  t.folder.Write("KVOL2.DAT", LevelFileText({quiet, deadly, quiet}));
  game.graphics.EnterGraphics();
  NewGameSetUp(game);
  game.state.level = 1;  // the set-up brings level 2
  t.device->QueueKeys({}, 1000000);
  RunGame(game);
  const GameState& s = game.state;
  EXPECT_EQ(s.runOver, 1) << "the game run ends for the menu";
  // First start: lives 2 to 0, level 2 to 1, then the set-up brings 2 again. Second start: lives 0
  // to -2. The run is already over at -1, but the other loss of that tick is still counted.
  EXPECT_EQ(s.lives, -2) << "two starts, two lives each";
  EXPECT_EQ(CountEvents(*t.device, "message Peklo"), 2) << "level 2 was started twice";
  EXPECT_EQ(CountEvents(*t.device, "message Klid"), 0) << "and never level 1";
  EXPECT_EQ(s.level, 1) << "the last pair of losses lowered it once";
  EXPECT_EQ(
      CountEvents(*t.device, "message Do riti! Samuraj odkrabloval meho sverenece. Je po me!"), 2);
}

}  // namespace
