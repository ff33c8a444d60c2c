// SPDX-License-Identifier: GPL-2.0-or-later
// The program clock and the present gate that the window and the page share.
#include "platform/common/pacing.h"

#include <gtest/gtest.h>

#include <memory>

#include "view/screen.h"

namespace {
constexpr int64_t kSlackNs = 2 * kNsPerMs;

TEST(ProgramClock, KeepsItsOwnTimeWhenSlightlyLateAndGoesOnFromNowWhenFarBehind) {
  const struct {
    const char* what;
    int64_t programNs, nowNs;  // where the clock stands, and real time
    int64_t startsAt;          // where a wait of 10 ms starts
  } cases[] = {
      {"ahead of now", 50 * kNsPerMs, 40 * kNsPerMs, 50 * kNsPerMs},
      {"on time", 50 * kNsPerMs, 50 * kNsPerMs, 50 * kNsPerMs},
      {"late within the slack: no drift", 50 * kNsPerMs, 50 * kNsPerMs + kSlackNs, 50 * kNsPerMs},
      {"late beyond the slack: no ticks to catch up", 50 * kNsPerMs, 50 * kNsPerMs + kSlackNs + 1,
       50 * kNsPerMs + kSlackNs + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramClock clock(kSlackNs);
    clock.Restart(c.programNs);
    EXPECT_EQ(clock.Advance(c.nowNs, 10 * kNsPerMs), c.startsAt);
    EXPECT_EQ(clock.Ns(), c.startsAt + 10 * kNsPerMs);
  }
}

TEST(ProgramClock, WaitsEndOnAGridAndNegativeWaitsTakeNoTime) {
  ProgramClock clock(kSlackNs);
  clock.Restart(0);
  int64_t now = 0;
  for (int k = 1; k <= 100; ++k) {
    now = clock.Wait(now, 100) + kNsPerMs;  // each wait wakes a millisecond late
    EXPECT_EQ(clock.Ns(), k * 100 * kNsPerMs);
  }
  EXPECT_EQ(clock.Wait(clock.Ns(), -5), 100 * 100 * kNsPerMs);
}

TEST(ProgramClock, TonesCostTheirTimeAndWaitForTheSoundOnlyFarAhead) {
  ProgramClock clock(kSlackNs);
  clock.Restart(0);
  // Two thousand changes at one real moment: 15 ms of program time.
  int64_t lastAt = -1;
  int changes = 0;
  while (!clock.CatchUpUntil(0)) {
    const int64_t at = clock.Tone(0);
    EXPECT_EQ(at, lastAt < 0 ? 0 : lastAt + ProgramClock::ToneCostNs);
    lastAt = at;
    ++changes;
  }
  EXPECT_EQ(changes, ProgramClock::ToneLeadNs / ProgramClock::ToneCostNs + 1);
  // Then it sleeps until the sound is half the lead behind it.
  EXPECT_EQ(*clock.CatchUpUntil(0), clock.Ns() - ProgramClock::ToneLeadNs / 2);
  EXPECT_FALSE(clock.CatchUpUntil(clock.Ns() - ProgramClock::ToneLeadNs / 2));
}

TEST(ProgramClock, APauseIsSkippedNotCaughtUp) {
  ProgramClock clock(kSlackNs);
  clock.Restart(0);
  clock.Wait(0, 100);
  clock.Skip(5000 * kNsPerMs);  // paused for five seconds at 100 ms
  EXPECT_EQ(clock.Wait(5100 * kNsPerMs, 100), 5200 * kNsPerMs);
}

struct Gate : ::testing::Test {
  std::unique_ptr<Screen> screen = std::make_unique<Screen>();
  PresentGate gate;
  // Whether the gate lets the picture through now, and shows it if so.
  bool Present(int64_t nowNs, bool frameFree = true) {
    if (!gate.Due(*screen, nowNs, frameFree)) return false;
    gate.Shown(*screen);
    return true;
  }
};

TEST_F(Gate, ShowsAChangedPictureOnceAFrameIsFreeAndDropsAnUnchangedOne) {
  screen->graphicsMode = true;
  EXPECT_FALSE(Present(0)) << "nothing asked";
  gate.Request();
  EXPECT_TRUE(Present(0)) << "the first picture of graphics mode";
  screen->surface.pixels[1234] = 9;
  gate.Request();
  EXPECT_FALSE(Present(0, false)) << "the display takes no picture this frame";
  EXPECT_TRUE(gate.Pending());
  EXPECT_TRUE(Present(kNsPerMs));
  gate.Request();
  EXPECT_FALSE(Present(2 * kNsPerMs)) << "drawn, but it looks as before";
  EXPECT_FALSE(gate.Pending());
  gate.Force();
  EXPECT_TRUE(Present(3 * kNsPerMs)) << "exposed: shown again though unchanged";
  EXPECT_EQ(gate.Presents(), 3);
}

TEST_F(Gate, TheTextCursorBlinksWithoutARequestOnlyWhileVisible) {
  gate.Force();
  ASSERT_TRUE(Present(0));
  EXPECT_FALSE(Present(kCursorBlinkNs - 1));
  EXPECT_TRUE(Present(kCursorBlinkNs)) << "the blink turned";
  EXPECT_FALSE(gate.BlinkOn());
  EXPECT_EQ(gate.LookBy(screen.get(), kCursorBlinkNs, INT64_MAX, INT64_MAX), 2 * kCursorBlinkNs);
  screen->text.cursorVisible = false;
  gate.Request();
  EXPECT_TRUE(Present(kCursorBlinkNs + 1)) << "the cursor went";
  EXPECT_FALSE(Present(2 * kCursorBlinkNs)) << "a hidden cursor does not blink";
  EXPECT_EQ(gate.LookBy(screen.get(), 0, 5, 100), 100);
  gate.Request();
  EXPECT_EQ(gate.LookBy(screen.get(), 0, 5, 100), 5) << "a waiting picture by the next frame";
  EXPECT_EQ(gate.LookBy(nullptr, 0, 5, 100), 100) << "no screen yet";
}
}  // namespace
