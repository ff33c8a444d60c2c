// SPDX-License-Identifier: GPL-2.0-or-later
// The save and load boxes: choosing a slot, typing its name, Esc at either
// point, and the play screen given back around the box.
#include "front/save_load.h"

#include <gtest/gtest.h>

#include "front_kit.h"
#include "play/game_view.h"
#include "world/saved_game.h"

namespace {

// Drives the save and load boxes with scripted keys over a small drawn level, then checks the game
// state, the board, the pixels and the save file. SetUp enters graphics, fills board and state and
// draws the cells, so a test can compare the picture before and after a box. Run queues keys and
// calls a screen, and the tests then read the shared machine t through game and s. Loading brings
// the level back one lower than it was saved: 3 goes into the file and 2 comes out.
struct SaveLoad : ::testing::Test {
  // Must stay declared before game and s: members are initialised in declaration order, and both
  // references are taken from it.
  TestGame t;
  Game& game = *t.game;
  GameState& s = game.state;

  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test goes on without graphics
    // mode.
    ASSERT_EQ(game.graphics.EnterGraphics(), 0);
    // A small level in play: walls round, stones and diamonds under the box.
    for (int x = 0; x < 64; ++x) {
      game.board.Set(x, 0, Tile::Armour);
      game.board.Set(x, 46, Tile::Armour);
    }
    for (int x = 12; x < 48; x += 3) game.board.Set(x, 20, Tile::Stone);
    for (int y = 15; y < 35; y += 4) game.board.Set(30, y, Tile::Diamond);
    game.board.Set(40, 25, Tile::TeleporterA);
    game.board.Set(20, 30, Tile::TeleporterB);
    s.playerX = s.startX = 5;
    s.playerY = s.startY = 5;
    s.samuraiAlive = 1;
    s.samuraiX = 50;
    s.samuraiY = 40;
    s.level = 3;
    s.lives = 2;
    s.diamonds = 2;
    s.levelText = "Treti";
    // '=' is none of the values the tests expect in lastKey (Tab, '5' and 0), so a screen that
    // left it alone would be noticed.
    s.lastKey = '=';
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 66; ++x) DrawCell(game, x, y);
    }
  }

  // Returned means the screen ended by itself; KeysUsedUp means it still waited for a key when the
  // queued ones ran out.
  Outcome Run(void (*screen)(FrontEnd&), const std::vector<RawKey>& keys) {
    t.Keys(keys);
    return RunScreen([&] { screen(*t.front); });
  }
};

TEST_F(SaveLoad, EscOnTheLoadScreenChangesNothing) {
  WriteFreshSaveFile(game.files);
  const auto surface = game.screen.surface.pixels;
  const Board board = game.board;
  // The box is up while the keys are read.
  TestGame shown;
  ASSERT_EQ(shown.game->graphics.EnterGraphics(), 0);
  // 'x' picks no slot, so the keys run out with the box still on this second machine's screen,
  // while t keeps its picture for the comparison below.
  shown.Keys({Ch('x')});
  EXPECT_EQ(RunScreen([&] { RunLoadScreen(*shown.front); }).kind, Outcome::Kind::KeysUsedUp);
  EXPECT_EQ(shown.game->graphics.GetPixel(159, 200), 15);
  EXPECT_EQ(shown.game->graphics.GetPixel(160, 200), 7);

  EXPECT_EQ(Run(RunLoadScreen, {Ch('a'), Ch('?'), kRight, kEsc}).kind, Outcome::Kind::Returned);
  EXPECT_EQ(s.lastKey, Key::Tab);
  EXPECT_EQ(s.loadedGame, 0);
  EXPECT_EQ(s.restartLevel, 0);
  EXPECT_EQ(s.level, 3);
  EXPECT_EQ(s.samuraiX, 50);
  // SetUp puts TeleporterA at column 40 but does not set teleAX, so 100 is what the state already
  // held. A load would have changed it, as the 40 in the next test shows.
  EXPECT_EQ(s.teleAX, 100);
  for (int y = 0; y < 49; ++y) {
    // ASSERT stops at the first differing cell instead of reporting up to 49 * 66 = 3234 of them.
    for (int x = 0; x < 66; ++x) ASSERT_EQ(game.board.Get(x, y), board.Get(x, y));
  }
  EXPECT_TRUE(game.screen.surface.pixels == surface) << "the screen differs around the box";
}

TEST_F(SaveLoad, DigitLoadsItsSlotAndLettersAreIgnored) {
  WriteFreshSaveFile(game.files);
  SaveSlot(game.files, game.board, game.state, 5, "Pata");
  // Changed after the save, so that level 2 and "Treti" can have come only from slot 5.
  s.level = 9;
  s.levelText = "Jina";
  EXPECT_EQ(Run(RunLoadScreen, {Ch('q'), Ch('5')}).kind, Outcome::Kind::Returned);
  EXPECT_EQ(s.lastKey, '5');
  EXPECT_EQ(s.loadedGame, 1);
  EXPECT_EQ(s.restartLevel, 1);
  EXPECT_EQ(s.level, 2);
  EXPECT_EQ(s.levelText, "Treti");
  EXPECT_EQ(s.teleAX, 40);
  EXPECT_EQ(s.teleBY, 30);
  EXPECT_EQ(s.samuraiAlive, 1);
}

TEST_F(SaveLoad, SlotWithoutSamuraiOrTeleportersLoadsNone) {
  // No file yet: the load screen makes it, and every slot is empty.
  EXPECT_EQ(Run(RunLoadScreen, {Ch('0')}).kind, Outcome::Kind::Returned);
  // Ten slots of 60 lines each: slot n starts at index 60 * n with its name.
  EXPECT_EQ(CrLfLines(t.folder.Read("kvol2.sav")).size(), 600u);
  // SetUp left a living samurai at 50,40, so these values show that an empty slot overwrites him
  // instead of leaving the old figure in play.
  EXPECT_EQ(s.samuraiAlive, 0);
  EXPECT_EQ(s.samuraiX, 100);
  EXPECT_EQ(s.samuraiY, 100);
  EXPECT_EQ(s.teleAX, 103);
  EXPECT_EQ(s.teleBX, 103);
  EXPECT_EQ(s.level + 1, 0);
}

TEST_F(SaveLoad, SavingTypesTheNameIntoTheChosenSlot) {
  // 'x' is no digit and is passed over, 7 picks the slot, and code 8 (backspace) takes back the x
  // typed after "Mu". The Right arrow adds nothing to the name.
  EXPECT_EQ(Run(RunSaveScreen, {Ch('x'), Ch('7'), Ch('M'), Ch('u'), Ch('x'), RawKey{8, 0}, Ch('j'),
                                kRight, Ch(' '), Ch('1'), kEnter})
                .kind,
            Outcome::Kind::Returned);
  EXPECT_EQ(s.lastKey, 0);
  const auto lines = CrLfLines(t.folder.Read("kvol2.sav"));
  ASSERT_EQ(lines.size(), 600u);
  EXPECT_EQ(lines[420], "Muj 1");
  // The level is stored as it stands in play; the step down by one happens on loading.
  EXPECT_EQ(lines[420 + 12], "3");
  EXPECT_EQ(ReadSlotNames(game.files)[7], "Muj 1");
  EXPECT_EQ(ReadSlotNames(game.files)[6], "Nic");
}

TEST_F(SaveLoad, NameStopsAt33CharactersAndAnEmptyNameIsNotTaken) {
  std::vector<RawKey> keys = {Ch('2'), kEnter};  // Enter on no name does nothing
  for (int i = 0; i < 40; ++i) keys.push_back(Ch(static_cast<char>('a' + i % 26)));
  keys.push_back(kEnter);
  EXPECT_EQ(Run(RunSaveScreen, keys).kind, Outcome::Kind::Returned);
  const std::string name = CrLfLines(t.folder.Read("kvol2.sav"))[120];
  // 33 letters are one alphabet of 26 and then a to g; the last 7 of the 40 typed are dropped.
  EXPECT_EQ(name, "abcdefghijklmnopqrstuvwxyzabcdefg");
}

TEST_F(SaveLoad, EscAtEitherPointOfSavingChangesNothing) {
  WriteFreshSaveFile(game.files);
  const std::string file = t.folder.Read("kvol2.sav");
  const auto surface = game.screen.surface.pixels;
  const Board board = game.board;
  // The first list leaves while the slot is being chosen, the second after slot 4 is picked and
  // two letters are typed.
  for (const std::vector<RawKey>& keys :
       {std::vector<RawKey>{kEsc}, {Ch('4'), Ch('a'), Ch('b'), kEsc}}) {
    EXPECT_EQ(Run(RunSaveScreen, keys).kind, Outcome::Kind::Returned);
    EXPECT_EQ(s.lastKey, 0);
    EXPECT_EQ(t.folder.Read("kvol2.sav"), file);
    for (int y = 0; y < 49; ++y) {
      for (int x = 0; x < 66; ++x) ASSERT_EQ(game.board.Get(x, y), board.Get(x, y));
    }
    EXPECT_TRUE(game.screen.surface.pixels == surface);
  }
}

TEST_F(SaveLoad, SavingClearsTheFiguresCellsAsTheLoadedGameWillHaveThem) {
  game.board.Set(5, 5, Tile::Empty);
  game.board.Set(50, 40, Tile::Diamond);  // under the samurai: not stored
  const Board board = game.board;
  EXPECT_EQ(Run(RunSaveScreen, {Ch('1'), Ch('a'), kEnter}).kind, Outcome::Kind::Returned);
  EXPECT_EQ(game.board.Get(5, 5), Tile::Empty);
  // The save changes the live board too: the diamond under the samurai is gone from the game being
  // played, not just from the file.
  EXPECT_EQ(game.board.Get(50, 40), Tile::Empty);
  for (int y = 0; y < 49; ++y) {
    for (int x = 0; x < 66; ++x) {
      if (x == 50 && y == 40) continue;
      ASSERT_EQ(game.board.Get(x, y), board.Get(x, y)) << x << "," << y;
    }
  }
}

TEST_F(SaveLoad, SavedGameLoadsBackWhereItWasLeft) {
  EXPECT_EQ(Run(RunSaveScreen, {Ch('9'), Ch('z'), kEnter}).kind, Outcome::Kind::Returned);
  // Copied after the save, because saving may empty the cells under the figures.
  const Board board = game.board;
  TestGame other;
  Game& g = *other.game;
  other.folder.Write("kvol2.sav", t.folder.Read("kvol2.sav"));
  ASSERT_EQ(g.graphics.EnterGraphics(), 0);
  other.Keys({Ch('9')});
  EXPECT_EQ(RunScreen([&] { RunLoadScreen(*other.front); }).kind, Outcome::Kind::Returned);
  EXPECT_EQ(g.state.level, 2);
  EXPECT_EQ(g.state.lives, 2);
  EXPECT_EQ(g.state.diamonds, 2);
  EXPECT_EQ(g.state.playerX, 5);
  EXPECT_EQ(g.state.samuraiX, 50);
  EXPECT_EQ(g.state.samuraiY, 40);
  for (int y = 0; y < 47; ++y) {
    for (int x = 0; x < 65; ++x) {
      // The loaded board marks the player's cell with PlayerStart; the other compared cells must
      // equal the saved ones.
      const TileCode expected = (x == 5 && y == 5) ? Tile::PlayerStart : board.Get(x, y);
      ASSERT_EQ(g.board.Get(x, y), expected) << x << "," << y;
    }
  }
}

}  // namespace
