// SPDX-License-Identifier: GPL-2.0-or-later
// The passages: every passage with every arrow key, blocked exits, the
// bomb beyond a two-way passage and the return cell it clears.
#include "rules_fixture.h"

namespace {

struct PassageRow {
  char tile;
  std::string_view keys;
  std::string_view entered, refused;
};

const PassageRow kPassages[] = {
    {'U', "H", "Vida! Vlezl jsem do jednosmerneho jihoseverniho pruchodu.",
     "Timto pruchodem se dostanu leda z jihu na sever a nesmi to byt ucpany!"},
    {'D', "P", "Vida! Vlezl jsem do jednosmerneho severojizniho pruchodu.",
     "Timto pruchodem se dostanu leda ze severu na jih a nesmi to byt ucpany!"},
    {'L', "K", "Vida! Vlezl jsem do jednosmerneho vycodozapadniho pruchodu.",
     "Timto pruchodem se dostanu leda z vychodu na zapad a nesmi to byt ucpany!"},
    {'R', "M", "Vida! Vlezl jsem do jednosmerneho zapadovychodniho pruchodu.",
     "Timto pruchodem se dostanu leda ze zapadu na vychod a nesmi to byt ucpany!"},
    {'S', "HP", "Vida! Vlezl jsem do obousmerneho severojizniho pruchodu.",
     "Timto pruchodem se dostanu leda ze severu na jih a zpet a nesmi to byt ucpany!"},
    {'V', "KM", "Vida! Vlezl jsem do obousmerneho vychodozapadniho pruchodu.",
     "Timto pruchodem se dostanu jen z vychodu na zapad a zpet a nesmi to byt ucpany!"},
    {'O', "HPKM", "Vida! Vlezl jsem do ctyrsmerneho severojihozapadovychodniho pruchodu.",
     "Timto pruchodem se dostanu vsemi smery, ale nesmi to byt ucpany!"},
};

using Passages = RulesTest;

// Through in the passage's own directions onto every passable cell, back
// with its refusal for every other arrow key.
TEST_F(Passages, EveryPassageWithEveryArrowKey) {
  for (const PassageRow& p : kPassages) {
    for (char key : std::string_view("HPKM")) {
      for (char exit : std::string_view(" 4689")) {
        SCOPED_TRACE(std::string(1, p.tile) + " key " + key + " exit '" + exit + "'");
        g.board.Clear();
        StandAt(kX, kY);
        Line(key, std::string(" ") + p.tile + exit);
        Arrow(key);
        const bool through = p.keys.find(key) != std::string_view::npos;
        EXPECT_EQ(s.playerX, kX + (through ? 2 : 0) * Dx(key));
        EXPECT_EQ(s.playerY, kY + (through ? 2 : 0) * Dy(key));
        if (exit == ' ') {
          EXPECT_EQ(g.graphics.messageShown, through ? p.entered : p.refused);
        }
        EXPECT_EQ(LineAt(kX + Dx(key), kY + Dy(key), key, 1), std::string(1, p.tile));
      }
    }
  }
}

// A bomb beyond counts as blocked here: the first key of the two-way
// passages is up or left.
TEST_F(Passages, BlockedExitRefuses) {
  for (const PassageRow& p : kPassages) {
    for (char exit : std::string_view("20K5JB")) {
      SCOPED_TRACE(std::string(1, p.tile) + " exit " + exit);
      const char key = p.keys[0];
      g.board.Clear();
      StandAt(kX, kY);
      Line(key, std::string(" ") + p.tile + exit);
      Arrow(key);
      EXPECT_EQ(s.playerX, kX);
      EXPECT_EQ(s.playerY, kY);
      EXPECT_EQ(g.graphics.messageShown, p.refused);
    }
  }
}

// The lower and the right neighbour of a two-way passage may hold a bomb;
// the upper and the left one may not.
TEST_F(Passages, TwoWayPassageLandsOnABombOnlyDownOrRight) {
  struct Case {
    char tile, key;
    bool through;
  } cases[] = {{'S', 'P', true}, {'S', 'H', false}, {'V', 'M', true}, {'V', 'K', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.tile) + c.key);
    g.board.Clear();
    StandAt(kX, kY);
    Line(c.key, std::string(" ") + c.tile + "0");
    Arrow(c.key);
    EXPECT_EQ(s.playerX, kX + (c.through ? 2 : 0) * Dx(c.key));
    EXPECT_EQ(s.playerY, kY + (c.through ? 2 : 0) * Dy(c.key));
    EXPECT_EQ(LineAt(kX, kY, c.key, 3), std::string(" ") + c.tile + "0");
  }
  Call(0);  // the bomb is picked up at the next call
  EXPECT_EQ(s.bombs, 0);
  g.board.Clear();
  StandAt(kX, kY);
  Line('P', " S0");
  Arrow('P');
  Call(0);
  EXPECT_EQ(s.bombs, 1);
}

// Both neighbours are looked at whatever the direction: the cell the player
// came from is cleared first, whatever it held, so it is always free.
TEST_F(Passages, TwoWayPassageClearsTheCellThePlayerCameFrom) {
  struct Case {
    char from, tile, key;
    bool through;
  } cases[] = {
      {'6', 'S', 'P', true}, {'8', 'V', 'K', true}, {'9', 'S', 'M', false}, {'6', 'V', 'H', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.tile) + c.key);
    g.board.Clear();
    StandAt(kX, kY);
    Line(c.key, std::string(1, c.from) + c.tile + " ");
    Arrow(c.key);
    EXPECT_EQ(LineAt(kX, kY, c.key, 2), std::string(" ") + c.tile);
    EXPECT_EQ(s.playerX, kX + (c.through ? 2 : 0) * Dx(c.key));
    EXPECT_EQ(s.playerY, kY + (c.through ? 2 : 0) * Dy(c.key));
  }
}

// Typed without the zero character, the return cell is the one before the
// previous move: the passage clears it and it shows empty at once, since the
// game tick redraws only the cell just left.
TEST_F(Passages, ClearedReturnCellIsRedrawn) {
  Line('M', "6 V ");
  DrawCell(g, kX, kY);
  ASSERT_FALSE(CellBlack(g.graphics, kX, kY));
  Call('M');
  Call('M');
  EXPECT_EQ(s.playerX, kX + 3);
  EXPECT_EQ(g.board.Get(kX, kY), Tile::Empty);
  EXPECT_TRUE(CellBlack(g.graphics, kX, kY));
}

TEST_F(Passages, FourWayPassageIgnoresOtherKeys) {
  Put(kX, kY, 'O');
  Call(0);
  Call('x');
  EXPECT_EQ(s.playerX, kX);
  EXPECT_EQ(g.graphics.messageShown, "");
}

// No passage leads off the board: past its edge nothing is passable.
TEST_F(Passages, NoPassageLeadsOffTheBoard) {
  struct Case {
    char tile;
    int x, y;
    char key;
  } cases[] = {{'U', 10, 0, 'H'}, {'R', 65, 10, 'M'}, {'O', 0, 10, 'K'}, {'S', 10, 48, 'P'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.tile));
    g.board.Clear();
    StandAt(c.x - Dx(c.key), c.y - Dy(c.key));
    Put(c.x, c.y, c.tile);
    Arrow(c.key);
    EXPECT_EQ(s.playerX, c.x - Dx(c.key));
    EXPECT_EQ(s.playerY, c.y - Dy(c.key));
  }
}

}  // namespace
