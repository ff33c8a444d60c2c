// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "base/key_buffer.h"
#include "base/program_exit.h"
#include "test_kit.h"

namespace {

// Keys, tones, time and random numbers are checked as the program meets them through Console, and
// KeyBuffer is checked on its own. The Console tests build a TestGame and compare what the console
// returns with what its headless device reports or records. The KeyBuffer tests press, repeat,
// release and take keys, and mostly compare what Drain finds left. In both, an extended key is
// read in two steps, 0 and then its scan code, so one key may need two reads.
constexpr RawKey Ext(uint8_t scan) { return RawKey{0, scan}; }
constexpr RawKey Chr(char c) { return RawKey{static_cast<uint8_t>(c), 0}; }

}  // namespace

TEST(ConsoleKeys, AnExtendedKeyArrivesAsZeroThenItsScanCode) {
  TestGame t;
  t.Keys({Ext(72), Chr('x'), Ext(59)});
  Console& c = t.game->console;
  // Three keys make five reads, since each extended key counts twice.
  const int expected[] = {0, 72, 'x', 0, 59};
  for (int e : expected) {
    EXPECT_TRUE(c.KeyWaiting());
    EXPECT_EQ(c.GetKey(), e);
  }
}

TEST(ConsoleKeys, TheScanCodeWaitsEvenWhenNothingElseIsQueued) {
  TestGame t;
  t.Keys({Ext(75)});
  Console& c = t.game->console;
  EXPECT_EQ(c.GetKey(), 0);
  // The device has nothing left; asking it would end the run.
  EXPECT_TRUE(c.KeyWaiting());
  // 'K' is 75, the scan code queued above: without the 0 before it, the second half of Left can't
  // be told from a typed K.
  EXPECT_EQ(c.GetKey(), 'K');
  EXPECT_THROW(c.KeyWaiting(), HeadlessStop);
}

// Empties the buffer and writes each 0 as '^', so Ext(77) shows as "^M", 77 being 'M'. The loop
// asks Empty and not Size, because Size is already 0 while a last scan code still waits.
std::string Drain(KeyBuffer& buffer) {
  std::string order;
  while (!buffer.Empty()) {
    const uint8_t c = buffer.Take();
    order += c == 0 ? '^' : static_cast<char>(c);
  }
  return order;
}

TEST(KeyBuffer, HoldsFifteenKeysAndDropsFurtherPresses) {
  KeyBuffer buffer;
  // Presses 'a' to 't'. The first fifteen, 'a' to 'o', stay, and the five later ones are lost; the
  // oldest keys are not pushed out.
  for (int i = 0; i < 20; ++i) buffer.Press(Chr(static_cast<char>('a' + i)));
  EXPECT_EQ(buffer.Size(), 15u);
  EXPECT_EQ(buffer.Take(), 'a');
  buffer.Press(Ext(80));  // room for one again
  EXPECT_EQ(buffer.Size(), 15u);
  // The buffer is full again, so 'z' is dropped and the drained text ends with "^P", where 'P' is
  // scan code 80.
  buffer.Press(Chr('z'));
  EXPECT_EQ(Drain(buffer), "bcdefghijklmno^P");
}

TEST(KeyBuffer, AnExtendedKeyIsTakenAsZeroThenItsScanCode) {
  KeyBuffer buffer;
  buffer.Press(Ext(72));
  EXPECT_EQ(buffer.Take(), 0);
  EXPECT_EQ(buffer.Size(), 0u);
  EXPECT_FALSE(buffer.Empty()) << "the scan code still waits";
  // A release between the two reads must not take the scan code away, or the reader would have a 0
  // with nothing after it.
  buffer.Release(1);
  EXPECT_EQ(buffer.Take(), 72);
  EXPECT_TRUE(buffer.Empty());
}

TEST(KeyBuffer, OneAutoRepeatWaitsAtATimeAndReleaseDropsAKeysRepeats) {
  constexpr int kRight = 1, kSpace = 2;
  struct Event {
    char kind;  // p press, r repeat, u release, t take
    // Tells which held key an event belongs to, so that a release drops only that key's repeats. A
    // take ignores it.
    int source;
    RawKey key;
  };
  // In the second case a press and one repeat wait. Three takes read 0, 77 and 0, which leaves the
  // repeat's 77; the next repeat may then queue behind it, giving "M^M". In the fifth case the
  // second repeat of space is dropped because the first one still waits.
  const struct {
    const char* name;
    std::vector<Event> events;
    std::string left;
  } cases[] = {
      {"a held key: one repeat waits behind its press",
       {{'p', kRight, Ext(77)}, {'r', kRight, Ext(77)}, {'r', kRight, Ext(77)}},
       "^M^M"},
      {"a repeat is queued again once the waiting one was taken",
       {{'p', kRight, Ext(77)},
        {'r', kRight, Ext(77)},
        {'t', 0, {}},
        {'t', 0, {}},
        {'t', 0, {}},
        {'r', kRight, Ext(77)}},
       "M^M"},
      {"release drops the waiting repeat, not the press",
       {{'p', kRight, Ext(77)}, {'r', kRight, Ext(77)}, {'u', kRight, {}}},
       "^M"},
      {"release of another key leaves the repeat",
       {{'p', kRight, Ext(77)}, {'r', kRight, Ext(77)}, {'u', kSpace, {}}},
       "^M^M"},
      {"presses are never limited by repeats",
       {{'r', kSpace, Chr(' ')},
        {'p', kRight, Ext(77)},
        {'p', kRight, Ext(77)},
        {'r', kSpace, Chr(' ')}},
       " ^M^M"},
      {"a repeat whose 0 was taken keeps its scan code after release",
       {{'r', kRight, Ext(77)}, {'t', 0, {}}, {'u', kRight, {}}},
       "M"},
  };
  for (const auto& c : cases) {
    KeyBuffer buffer;
    std::string taken;
    for (const Event& e : c.events) {
      if (e.kind == 'p') buffer.Press(e.key, e.source);
      if (e.kind == 'r') buffer.Repeat(e.key, e.source);
      if (e.kind == 'u') buffer.Release(e.source);
      if (e.kind == 't') buffer.Take();
    }
    EXPECT_EQ(Drain(buffer), c.left) << c.name;
  }
}

struct ToneCase {
  std::vector<int> calls;  // a frequency, or -1 for Silence
  // What both the console and the device must report after the calls; 0 means silence.
  int sounding;
};

TEST(ConsoleSpeaker, ATooLowToneChangesNothing) {
  // 19 sounds and 18 does not, so the limit lies between them. A tone of 0 is too low as well and
  // does not silence: after 19, 0, 7 the 19 still sounds.
  const ToneCase cases[] = {
      {{19, 15}, 19}, {{440}, 440},       {{15}, 0},           {{18}, 0},
      {{440, -1}, 0}, {{440, -1, 15}, 0}, {{440, 1000}, 1000}, {{19, 0, 7}, 19},
  };
  for (const ToneCase& tc : cases) {
    TestGame t;
    Console& c = t.game->console;
    for (int hz : tc.calls) hz < 0 ? c.Silence() : c.Tone(hz);
    EXPECT_EQ(c.SoundingHz(), tc.sounding) << ::testing::PrintToString(tc.calls);
    EXPECT_EQ(t.device->SoundingHz(), tc.sounding) << ::testing::PrintToString(tc.calls);
  }
}

TEST(ConsoleTrace, EveryToneWaitKeyAndTheExitAreRecorded) {
  HeadlessOptions options;
  options.keepTrace = true;
  TestGame t(options);
  Console& c = t.game->console;
  t.Keys({Ext(77)});
  c.Tone(19);
  // Too low to change the sound, yet it gets its line, because the trace lists the calls made and
  // not only the changes heard.
  c.Tone(15);
  c.WaitMs(40);
  c.Silence();
  // One key, two reads, two trace lines: "40 key 0" and "40 key 77".
  c.GetKey();
  c.GetKey();
  // EndProgram leaves by throwing ProgramExit with the code, and the exit line is in the trace by
  // the time the exception is caught.
  try {
    c.EndProgram(3);
    ADD_FAILURE() << "EndProgram returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 3);
  }
  EXPECT_EQ(t.device->TraceLines(),
            (std::vector<std::string>{"0 tone 19", "0 tone 15", "0 wait 40", "40 silence",
                                      "40 key 0", "40 key 77", "40 exit 3"}));
}

TEST(ConsoleTime, TodayAndTimeOfDayReadTheVirtualClock) {
  HeadlessOptions options;
  options.startClock = LocalTime{1997, 3, 5, 3, 9, 4, 5, 0};
  TestGame t(options);
  Console& c = t.game->console;
  // 9:04:05.00 plus 1500 ms is 9:04:06.50, hence the 50 hundredths below.
  c.WaitMs(1500);
  const DateValue d = c.Today();
  const TimeValue tm = c.TimeOfDay();
  EXPECT_EQ((std::vector<int>{d.year, d.month, d.day, d.weekday}),
            (std::vector<int>{1997, 3, 5, 3}));
  EXPECT_EQ((std::vector<int>{tm.hour, tm.minute, tm.second, tm.hundredths}),
            (std::vector<int>{9, 4, 6, 50}));
}

TEST(ConsoleRandom, ASeedGivesOneSequenceInRange) {
  HeadlessOptions options;
  options.fixedSeed = true;
  options.seed = 7;
  // Each draw builds a new game, so a sequence depends on its seed alone and not on numbers drawn
  // before.
  auto draw = [&](uint32_t seed) {
    options.seed = seed;
    TestGame t(options);
    t.game->console.SeedRandom();
    std::vector<int> v;
    for (int i = 0; i < 200; ++i) v.push_back(t.game->console.RandomBelow(6));
    return v;
  };
  const auto a = draw(7);
  EXPECT_EQ(a, draw(7));
  EXPECT_NE(a, draw(8));
  std::vector<int> seen(6, 0);
  for (int v : a) {
    // These must stop the test, since v is the index into seen below.
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
    ++seen[v];
  }
  // 200 draws over six values average about 33 each, so 10 is a loose bound, and the fixed seed
  // keeps the counts the same from run to run.
  for (int n : seen) EXPECT_GT(n, 10);  // every face turns up

  TestGame t;
  // A range with no numbers in it gives 0 instead of failing.
  EXPECT_EQ(t.game->console.RandomBelow(0), 0);
  EXPECT_EQ(t.game->console.RandomBelow(-3), 0);
  EXPECT_EQ(t.game->console.RandomBelow(1), 0);
}
