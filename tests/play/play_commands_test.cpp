// SPDX-License-Identifier: GPL-2.0-or-later
// The save, load and suicide keys and where they are refused.
#include "rules_fixture.h"

namespace {

class Commands : public RulesTest {
 protected:
  // Whether the save screen opened: it reads keys, and it leaves the key at 0.
  bool SaveScreenOpened() {
    try {
      Call(Key::F2);
    } catch (const HeadlessStop&) {
      return true;
    }
    return s.lastKey == 0;
  }
};

TEST_F(Commands, SaveIsRefusedOnEveryUnsuitableCell) {
  for (char cell : std::string_view("2689JM")) {
    SCOPED_TRACE(std::string(1, cell));
    Put(kX, kY, cell);
    Call(Key::F2);
    EXPECT_EQ(g.graphics.messageShown, "Kdyz na necem stojim, tak nemohu ukladat.");
    EXPECT_EQ(s.lastKey, Key::F2);
  }
}

// Saving would lose what the samurai stands on: the slot holds only his mark.
TEST_F(Commands, SaveWaitsWhileTheSamuraiStandsOnATile) {
  s.level = 23;
  s.samuraiAlive = 1;
  s.samuraiX = kX + 5;
  s.samuraiY = kY;
  Put(kX + 5, kY, '5');
  Call(Key::F2);
  EXPECT_EQ(g.graphics.messageShown, "Samuraj na necem stoji, ted nemohu ukladat.");
  EXPECT_EQ(g.board.Get(kX + 5, kY), Tile::Diamond);
  EXPECT_EQ(s.lastKey, Key::F2);

  Put(kX + 5, kY, ' ');
  Device().QueueKeys({RawKey{Key::Esc, 0}});
  EXPECT_TRUE(SaveScreenOpened());
}

TEST_F(Commands, SaveIsRefusedInHellAndBeforeIt) {
  for (int level : {49, 50}) {
    s.level = static_cast<int16_t>(level);
    Call(Key::F2);
    EXPECT_EQ(g.graphics.messageShown, "V pekle a prednim nelze ukladat.");
    EXPECT_EQ(s.lastKey, Key::F2);
  }
}

TEST_F(Commands, SaveOpensTheSaveScreenOnAnEmptyCell) {
  s.level = 48;
  Device().QueueKeys({RawKey{Key::Esc, 0}});
  EXPECT_TRUE(SaveScreenOpened());
  EXPECT_NE(g.graphics.messageShown, "Kdyz na necem stojim, tak nemohu ukladat.");
}

// The load screen left with Esc has turned the key into a tab: no suicide.
TEST_F(Commands, LoadLeftWithEscIsNoSuicide) {
  Device().QueueKeys({RawKey{Key::Esc, 0}});
  Call(Key::F3);
  EXPECT_EQ(s.lastKey, Key::Tab);
  EXPECT_EQ(s.lives, 2);
  EXPECT_EQ(s.restartLevel, 0);
}

TEST_F(Commands, LoadIsRefusedSilentlyInHell) {
  s.level = 50;
  Device().QueueKeys({RawKey{Key::Esc, 0}});
  Call(Key::F3);
  EXPECT_EQ(s.lastKey, Key::F3);
  EXPECT_EQ(g.graphics.messageShown, kLevelText);
  EXPECT_TRUE(g.console.KeyWaiting());  // the screen never read its key
}

TEST_F(Commands, EscIsSuicideEvenForTheImmortal) {
  s.immortal = 1;
  Call(Key::Esc);
  EXPECT_EQ(s.immortal, 0);
  EXPECT_EQ(s.lives, 1);
  EXPECT_TRUE(LifeTaken());
}

}  // namespace
