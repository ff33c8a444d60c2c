#include <gtest/gtest.h>

#include "platform/key_buffer.h"
#include "platform/program_exit.h"
#include "test_kit.h"

namespace {

constexpr RawKey Ext(uint8_t scan) { return RawKey{0, scan}; }
constexpr RawKey Chr(char c) { return RawKey{static_cast<uint8_t>(c), 0}; }

}  // namespace

TEST(ConsoleKeys, AnExtendedKeyArrivesAsZeroThenItsScanCode) {
  TestGame t;
  t.Keys({Ext(72), Chr('x'), Ext(59)});
  Console& c = t.game->console;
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
  EXPECT_EQ(c.GetKey(), 'K');
  EXPECT_THROW(c.KeyWaiting(), HeadlessStop);
}

TEST(KeyBuffer, HoldsFifteenKeysAndDropsFurtherPresses) {
  KeyBuffer buffer;
  for (int i = 0; i < 20; ++i) buffer.Push(Chr(static_cast<char>('a' + i)));
  EXPECT_EQ(buffer.Size(), 15u);
  EXPECT_EQ(buffer.Pop().character, 'a');
  buffer.Push(Ext(80));  // room for one again
  EXPECT_EQ(buffer.Size(), 15u);
  buffer.Push(Chr('z'));
  std::string order;
  while (!buffer.Empty()) {
    const RawKey k = buffer.Pop();
    order += k.character == 0 ? '^' : static_cast<char>(k.character);
  }
  EXPECT_EQ(order, "bcdefghijklmno^");
}

struct ToneCase {
  std::vector<int> calls;  // a frequency, or -1 for Silence
  int sounding;
};

TEST(ConsoleSpeaker, ATooLowToneChangesNothing) {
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
  c.Tone(15);
  c.WaitMs(40);
  c.Silence();
  c.GetKey();
  c.GetKey();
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
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
    ++seen[v];
  }
  for (int n : seen) EXPECT_GT(n, 10);  // every face turns up

  TestGame t;
  EXPECT_EQ(t.game->console.RandomBelow(0), 0);
  EXPECT_EQ(t.game->console.RandomBelow(-3), 0);
  EXPECT_EQ(t.game->console.RandomBelow(1), 0);
}
