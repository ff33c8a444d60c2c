// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "test_kit.h"

// The headless device plays keys from a script against a virtual clock, and these tests fix when
// each key may be read. KeyReady only looks, Wait moves the clock, and TakeKey moves it on to the
// next key if that one is not due yet. A group's delay runs from the read of the last key before
// it, so a slow reader pushes later keys back. A run that can't go on ends in a HeadlessStop whose
// cause is Script, Timeout or Stuck.
TEST(HeadlessDevice, KeysAfterAWaitAdvanceTheClockWhenRead) {
  HeadlessOptions options;
  options.script = {KeyGroup{0, {RawKey{'a', 0}}}, KeyGroup{500, {RawKey{'b', 0}}}};
  HeadlessDevice device(options);
  EXPECT_TRUE(device.KeyReady());
  EXPECT_EQ(device.TakeKey(), 'a');
  // 'b' is due at 500 and looking does not move the clock; the TakeKey below does.
  EXPECT_FALSE(device.KeyReady());
  EXPECT_EQ(device.TakeKey(), 'b');
  EXPECT_EQ(device.NowMs(), 500);
  // With the script used up this throws instead of answering false, so a program that polls for a
  // key can't go on forever.
  EXPECT_THROW(device.KeyReady(), HeadlessStop);
}

namespace {

RawKey K(char c) { return RawKey{static_cast<uint8_t>(c), 0}; }

// Runs f and returns the cause of the stop it ends in. If f returns normally, the failure is
// recorded first; the Script after it only gives the function a value, and could otherwise pass
// for a real stop.
HeadlessStop::Cause StopOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const HeadlessStop& stop) {
    return stop.cause;
  }
  ADD_FAILURE() << "no stop";
  return HeadlessStop::Cause::Script;
}

}  // namespace

TEST(HeadlessDevice, AWaitCountsFromTheReadOfTheLastKeyBeforeIt) {
  HeadlessOptions options;
  // Both first keys are released at 0 but read late. Counted from their release, 'c' would be due
  // at 500; counted from the read of 'b', it is due at 1800.
  options.script = {KeyGroup{0, {K('a'), K('b')}}, KeyGroup{500, {K('c')}}};
  HeadlessDevice device(options);
  device.Wait(1000);
  EXPECT_EQ(device.TakeKey(), 'a');
  device.Wait(300);
  EXPECT_EQ(device.TakeKey(), 'b');  // released with a, read at 1300
  device.Wait(499);
  EXPECT_FALSE(device.KeyReady());
  device.Wait(1);
  EXPECT_TRUE(device.KeyReady());  // 1300 + 500
  EXPECT_EQ(device.TakeKey(), 'c');
  EXPECT_EQ(device.NowMs(), 1800);
}

TEST(HeadlessDevice, AWaitAfterAnExtendedKeyCountsFromTheReadOfItsScanCode) {
  // The program reads one character a tick: the 0 at 100, the scan code at 110.
  HeadlessOptions options;
  options.script = {KeyGroup{0, {RawKey{0, 77}}}, KeyGroup{95, {RawKey{0, 72}}}};
  HeadlessDevice device(options);
  device.Wait(100);
  EXPECT_EQ(device.TakeKey(), 0);
  device.Wait(10);
  EXPECT_TRUE(device.KeyReady()) << "the scan code waits";
  EXPECT_EQ(device.TakeKey(), 77);
  // The clock now stands at 204, one short of 110 + 95 = 205.
  device.Wait(94);
  EXPECT_FALSE(device.KeyReady()) << "released 95 ms after 110, not after 100";
  device.Wait(1);
  EXPECT_TRUE(device.KeyReady());
  EXPECT_EQ(device.TakeKey(), 0);
  EXPECT_EQ(device.TakeKey(), 72);
  EXPECT_EQ(device.NowMs(), 205);
}

TEST(HeadlessDevice, ATrailingWaitRunsBeforeTheScriptIsUsedUp) {
  HeadlessOptions options;
  // A group without keys holds a wait at the end of a script.
  options.script = {KeyGroup{0, {K('a')}}, KeyGroup{400, {}}};
  HeadlessDevice device(options);
  EXPECT_EQ(device.TakeKey(), 'a');
  device.Wait(100);
  EXPECT_FALSE(device.KeyReady());
  EXPECT_TRUE(device.ScriptLeft());
  // Waiting for a key sits the wait out; then nothing is left.
  EXPECT_EQ(StopOf([&] { device.TakeKey(); }), HeadlessStop::Cause::Script);
  // 100 ms passed in Wait and the other 300 in TakeKey, before it stopped.
  EXPECT_EQ(device.NowMs(), 400);
}

TEST(HeadlessDevice, TheClockPassingTheLimitStopsTheRun) {
  HeadlessOptions options;
  options.maxMs = 1000;
  options.script = {KeyGroup{5000, {K('a')}}};
  {
    HeadlessDevice device(options);
    device.Wait(1000);  // reaching the limit is allowed
    EXPECT_EQ(StopOf([&] { device.Wait(1); }), HeadlessStop::Cause::Timeout);
  }
  {
    HeadlessDevice device(options);
    // Reaching the key would take the clock to 5000, past the limit of 1000, so the run stops and
    // the key is not delivered.
    EXPECT_EQ(StopOf([&] { device.TakeKey(); }), HeadlessStop::Cause::Timeout);
  }
}

TEST(HeadlessDevice, PollingWithoutTimePassingIsStoppedNotHung) {
  HeadlessOptions options;
  options.script = {KeyGroup{100, {K('a')}}};
  HeadlessDevice device(options);
  // A poll loop that waits sees the key; the spin count starts again with time.
  for (int i = 0; i < 99; ++i) {
    EXPECT_FALSE(device.KeyReady());
    device.Wait(1);
  }
  // The loop looked at 0 to 98 and left the clock at 99; this last millisecond makes the key due.
  device.Wait(1);
  EXPECT_TRUE(device.KeyReady());
  device.TakeKey();
  device.QueueKeys({K('b')}, 100);
  EXPECT_EQ(StopOf([&] {
              // Endless on purpose: time stands still, so the key 100 ms away never comes due and
              // only the device's stop ends the loop.
              for (;;) device.KeyReady();
            }),
            HeadlessStop::Cause::Stuck);
}

TEST(HeadlessDevice, KeysQueuedAfterTheScriptRanOutCountFromNow) {
  HeadlessDevice device;
  device.Wait(2000);
  device.QueueKeys({K('x'), K('y')}, 50);
  EXPECT_FALSE(device.KeyReady());
  EXPECT_EQ(device.TakeKey(), 'x');
  EXPECT_EQ(device.NowMs(), 2050);
  EXPECT_EQ(device.TakeKey(), 'y');
  // Both keys are in one group, so the delay is paid once and 'y' costs no time.
  EXPECT_EQ(device.NowMs(), 2050);
}

TEST(HeadlessDevice, ClockAndSeed) {
  HeadlessOptions options;
  // The weekday is given as 0 but read back as 4, so it is worked out from the date and not taken
  // from this field.
  options.startClock = LocalTime{1997, 3, 5, 0, 23, 59, 59, 0};
  HeadlessDevice device(options);
  device.Wait(1250);
  const LocalTime t = device.Clock();
  // Past midnight into Thursday the 6th.
  EXPECT_EQ(t.year, 1997);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 6);
  EXPECT_EQ(t.weekday, 4);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.hundredths, 25);
  EXPECT_EQ(device.RandomSeed(), 25u);  // the time of day in hundredths

  // A fixed seed takes the place of the one made from the clock.
  options.fixedSeed = true;
  options.seed = 4242;
  HeadlessDevice seeded(options);
  EXPECT_EQ(seeded.RandomSeed(), 4242u);
}

TEST(HeadlessDevice, TraceLinesCarryTheVirtualTime) {
  HeadlessOptions options;
  options.keepTrace = true;
  HeadlessDevice device(options);
  device.Record("tone 440");
  device.Wait(30);
  device.Record("exit 0");
  EXPECT_EQ(device.TraceLines(), (std::vector<std::string>{"0 tone 440", "30 exit 0"}));
  // Only Record was called, so the device knows of the exit from the recorded line itself.
  EXPECT_TRUE(device.ExitRecorded());
}
