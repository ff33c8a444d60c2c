// SPDX-License-Identifier: GPL-2.0-or-later
// Diamonds, the two teleporters with their locks, and the airport remarks.
#include "rules_fixture.h"

namespace {

constexpr std::string_view kTeleported =
    "No nazdar! Vlezl jsem do teleporteru, to jsem zvedavy kam me to premistilo.";

// A lies one cell right of (kX, kY), so a single step right from there enters it, while B is far
// away at (40, 30). A test that lands on B therefore cannot be mistaken for one that merely
// walked.
class Teleporters : public RulesTest {
 protected:
  static constexpr int kAX = kX + 1, kAY = kY, kBX = 40, kBY = 30;
  Teleporters() { SetPair(kAX, kAY, kBX, kBY); }
  // The pair lives in two places, as coordinates in the state and as tiles on the board, and both
  // are set here so that they agree.
  void SetPair(int ax, int ay, int bx, int by) {
    s.teleAX = static_cast<int16_t>(ax);
    s.teleAY = static_cast<int16_t>(ay);
    s.teleBX = static_cast<int16_t>(bx);
    s.teleBY = static_cast<int16_t>(by);
    g.board.Set(ax, ay, Tile::TeleporterA);
    g.board.Set(bx, by, Tile::TeleporterB);
  }
};

TEST_F(Teleporters, AThereAndStillUntilSteppingOff) {
  Call(0);
  // Drops what the first call traced, so the tones counted below belong to the teleporting step
  // alone.
  ClearTrace();
  Call('M');
  EXPECT_EQ(s.playerX, kBX);
  EXPECT_EQ(s.playerY, kBY);
  // One passage locks both ends, not just the one the player lands on. Otherwise standing on B
  // would send him straight back.
  EXPECT_EQ(s.teleLockA, 1);
  EXPECT_EQ(s.teleLockB, 1);
  EXPECT_EQ(g.graphics.messageShown, kTeleported);
  // The falling glide: 9999 Hz down to 0 Hz, then silence.
  const std::vector<int> tones = TonesHz(Device());
  // 9999 down to 0 with both ends included makes 10000 tones. The assertion also guards front()
  // and back(), which must not be called on an empty vector.
  ASSERT_EQ(tones.size(), 10000u);
  EXPECT_EQ(tones.front(), 9999);
  EXPECT_EQ(tones.back(), 0);
  EXPECT_EQ(SoundEvents(Device()).back(), "silence");

  Call(0);  // standing on B, locked: nothing happens
  EXPECT_EQ(s.playerX, kBX);
  EXPECT_EQ(s.playerY, kBY);

  // Stepping off is what clears the locks and writes both tiles back, so the emptied A has to
  // reappear after the step down from (40, 30) to (40, 31).
  g.board.Set(kAX, kAY, Tile::Empty);  // wiped while the player was away
  Call('P');
  EXPECT_EQ(s.playerY, kBY + 1);
  EXPECT_EQ(s.teleLockA + s.teleLockB, 0);
  EXPECT_EQ(g.board.Get(kAX, kAY), Tile::TeleporterA);
  EXPECT_EQ(g.board.Get(kBX, kBY), Tile::TeleporterB);
}

TEST_F(Teleporters, BBackToAWithTheRisingGlideFirst) {
  // The start is (39, 30), left of B, so the same step right now enters B. This way the glide
  // climbs from 1 to 10000 Hz, again 10000 tones.
  StandAt(kBX - 1, kBY);
  Call(0);
  ClearTrace();
  Call('M');
  EXPECT_EQ(s.playerX, kAX);
  EXPECT_EQ(s.playerY, kAY);
  EXPECT_EQ(g.graphics.messageShown, kTeleported);
  const std::vector<int> tones = TonesHz(Device());
  ASSERT_EQ(tones.size(), 10000u);
  EXPECT_EQ(tones.front(), 1);
  EXPECT_EQ(tones.back(), 10000);
}

TEST_F(Teleporters, SilentWithSoundOff) {
  g.settings.sound = 0;
  Call(0);
  ClearTrace();
  Call('M');
  EXPECT_EQ(s.playerX, kBX);
  // The whole list is compared: no tone may sound, yet the one closing silence is still sent.
  EXPECT_EQ(SoundEvents(Device()), (std::vector<std::string>{"silence"}));
}

TEST_F(Teleporters, InHellTheLandingIsRandomInTheTopRows) {
  s.level = 50;
  // Twenty rounds, because the landing is random. The usual landing on B, in row 30, would fail
  // the row check at once.
  for (int i = 0; i < 20; ++i) {
    StandAt(kX, kY);
    // Opens the teleporters again, since a lock left over from the round before would keep the
    // player where he steps.
    s.teleLockA = s.teleLockB = 0;
    Call(0);
    Call('M');
    EXPECT_GE(s.playerX, 1);
    EXPECT_LE(s.playerX, 50);
    EXPECT_GE(s.playerY, 1);
    EXPECT_LE(s.playerY, 2);
  }
}

// A level with one teleporter only: its partner's place is outside the board.
TEST_F(Teleporters, AloneItDoesNotTeleportAndWritesNothingOutside) {
  // Both values lie beyond the last column, 65, and the last row, 48.
  for (int placeholder : {100, 103}) {
    SCOPED_TRACE(placeholder);
    g.board.Clear();
    StandAt(kX, kY);
    s.teleLockA = s.teleLockB = 0;
    SetPair(kAX, kAY, placeholder, placeholder);
    g.board.Set(kAX, kAY, Tile::TeleporterA);
    // Copied after A is placed, so any difference found later was written by the two steps.
    const Board before = g.board;
    Call(0);
    ClearTrace();
    Call('M');
    EXPECT_EQ(s.playerX, kAX);
    EXPECT_EQ(s.playerY, kAY);
    EXPECT_TRUE(TonesHz(Device()).empty());
    // Leaving is the step that puts both tiles back in a full pair, so this is where a write to
    // the absent partner's place would happen.
    Arrow('M');  // off it again
    EXPECT_EQ(s.playerX, kAX + 1);
    EXPECT_TRUE(ChangedCells(before, g.board).empty());
  }
}

using Diamonds = RulesTest;

TEST_F(Diamonds, EachDiamondIsCountedAndRemarked) {
  // Five are needed, so eating two does not complete the set.
  s.diamondsNeeded = 5;
  Line('M', " 55");
  Arrow('M');
  EXPECT_EQ(g.graphics.messageShown, "Hura! Sezral jsem diamant cislo 1!");
  Arrow('M');
  EXPECT_EQ(s.diamonds, 2);
  EXPECT_EQ(g.graphics.messageShown, "Hura! Sezral jsem diamant cislo 2!");
  EXPECT_EQ(LineAt(kX, kY, 'M', 3), "   ");
}

using Airport = RulesTest;

TEST_F(Airport, RemarkDependsOnDiamondsAndLevel) {
  // The first two rows show that having exactly enough diamonds and having more count the same. On
  // level 50 a full set brings a complaint while the Satan lives and no new remark once he is
  // defeated, but the last row shows that missing diamonds are remarked on even then.
  struct Case {
    int level, diamonds, needed;
    bool satanDefeated;
    std::string_view remark;
  } cases[] = {
      {1, 3, 3, false,
       "Slava! Sebral vsechny diamanty a jsem na letisti. Za chvili je tady vrtulnik."},
      {1, 4, 3, false,
       "Slava! Sebral vsechny diamanty a jsem na letisti. Za chvili je tady vrtulnik."},
      {7, 2, 12, false, "Je! Jsem na letisti a nevyzvednou me dokud nesezbyram vsech 12 diamantu."},
      {50, 9, 9, false, "Doparoma! Kde se ten vrtulnik flaka? No jo! Do pekla preci nelita..."},
      {50, 9, 9, true, kLevelText},
      {50, 1, 9, true, "Je! Jsem na letisti a nevyzvednou me dokud nesezbyram vsech 9 diamantu."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Also removes the SatanDefeated tile of an earlier row, which would otherwise carry over to
    // the next one.
    g.board.Clear();
    StandAt(kX, kY);
    s.level = static_cast<int16_t>(c.level);
    s.diamonds = static_cast<int16_t>(c.diamonds);
    s.diamondsNeeded = static_cast<int16_t>(c.needed);
    // The Satan's end is recorded as a tile at (28, 16) and not as a field of the state, so the
    // test sets it on the board.
    if (c.satanDefeated) g.board.Set(28, 16, Tile::SatanDefeated);
    Put(kX + 1, kY, '6');
    Arrow('M');
    EXPECT_EQ(s.playerX, kX + 1);
    EXPECT_EQ(g.graphics.messageShown, c.remark);
    Call(0);  // the zero character of the next key repeats it
    EXPECT_EQ(g.graphics.messageShown, c.remark);
  }
}

}  // namespace
