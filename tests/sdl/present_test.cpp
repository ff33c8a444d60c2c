// SPDX-License-Identifier: GPL-2.0-or-later
// The device on a real (virtual) display inside the test: what it presents
// and how it waits.
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "device_on_display.h"
#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "test_kit.h"
#include "xvfb_kit.h"

namespace {
// Milliseconds on the monotonic clock, which a change of the system time does not move. Only the
// difference between two readings means anything.
double WallMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

}  // namespace

TEST_F(DeviceOnDisplay, PresentsOnlyWhatChangedAndAtMostOncePerRefresh) {
  Console& console = game_->console;
  console.WaitMs(50);
  // The 50 ms before this let the picture from the set-up be shown, so the count starts from a
  // still one.
  int64_t before = device_->PresentCount();
  // Fifty short waits, 500 ms in all, give the device many chances to present, and it must take
  // none.
  for (int i = 0; i < 50; ++i) console.WaitMs(10);
  EXPECT_EQ(device_->PresentCount(), before) << "an unchanged picture is not shown again";

  // A pixel changes every millisecond for half a second.
  before = device_->PresentCount();
  const double start = WallMs();
  for (int i = 0; i < 500; ++i) {
    // The column runs from 0 to 499 and the colour from 1 to 15, so colour 0 is never drawn.
    game_->graphics.SetPixel(i % 640, 100, 1 + i % 15);
    console.WaitMs(1);
  }
  // The bounds follow the measured time, since a busy machine stretches the waits. Exactly 500 ms
  // would ask for at least 10 presents and at most 30 + 1 = 31.
  const double elapsedMs = WallMs() - start;
  const int64_t presents = device_->PresentCount() - before;
  EXPECT_GE(presents, static_cast<int64_t>(elapsedMs / 1000 * 20)) << "the picture follows";
  EXPECT_LE(presents, static_cast<int64_t>(elapsedMs / 1000 * 61) + 1) << "once per refresh";
}

TEST_F(DeviceOnDisplay, AToneShowsWhatWasDrawnBeforeIt) {
  Console& console = game_->console;
  console.WaitMs(50);
  const int64_t before = device_->PresentCount();
  // A long drawing loop with tones and no wait, like the logo's build-up.
  for (int i = 0; i < 4000; ++i) {
    // Each step has a pixel of its own: 4000 of them fill rows 200 to 205 and part of 206.
    game_->graphics.SetPixel(i % 640, 200 + i / 640, 14);
    console.Tone(1000 + i);
  }
  // The count is read with no wait after the loop, so a present found there was made during the
  // loop or by this call.
  console.Silence();
  EXPECT_GE(device_->PresentCount() - before, 1) << "progress is shown during the loop";
}

TEST_F(DeviceOnDisplay, TheTextCursorBlinksWhereItIsShown) {
  Console& console = game_->console;
  game_->graphics.LeaveGraphics();
  console.ShowCursor();
  console.WaitMs(50);
  int64_t before = device_->PresentCount();
  console.WaitMs(1000);
  const int64_t blinks = device_->PresentCount() - before;
  // Each appearance and each disappearance is one present. The range of 3 to 6 allows for the
  // second starting anywhere in the blink.
  EXPECT_GE(blinks, 3) << "on and off about four times a second";
  EXPECT_LE(blinks, 6);

  console.HideCursor();
  // Taking the cursor away changes the picture once more. This wait lets that be shown before the
  // count is taken, or it would pass for a blink.
  console.WaitMs(50);
  before = device_->PresentCount();
  console.WaitMs(1000);
  EXPECT_EQ(device_->PresentCount(), before) << "a hidden cursor does not blink";
}

namespace {
// Queues a key event for the device to find at its next look. The key code besides the scancode
// stays 0, so a key is told by its scancode alone, and the state is derived from the type so that
// the two agree.
void PushKey(Uint32 type, SDL_Scancode scancode, bool repeat) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = scancode;
  e.key.repeat = repeat ? 1 : 0;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&e);
}
// Text events name no key, so the order of pushes matters: the text belongs to the key event
// queued just before it. The copy is cut to the event's buffer and always terminated.
void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  SDL_PushEvent(&e);
}
}  // namespace

TEST_F(DeviceOnDisplay, TextAfterARepeatedKeyDownIsThatKeysAutoRepeat) {
  Console& console = game_->console;
  console.WaitMs(20);
  // Space pressed, then repeated by the desktop while nothing reads the keys.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, false);
  PushText(" ");
  for (int i = 0; i < 10; ++i) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true);
    PushText(" ");
  }
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, false);
  PushText("a");
  // Gives the device time to take the queued events before the keys are read. Eleven spaces and
  // one letter went in, and the ten repeats must shrink to one.
  console.WaitMs(20);
  std::string typed;
  while (console.KeyWaiting()) typed += static_cast<char>(console.GetKey());
  EXPECT_EQ(typed, "  a") << "the press, one waiting repeat, then the next press";

  // Let go: the repeat still waiting goes, the press stays.
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, false);
  // Space was never released above, but its key event says it is no repeat, so this text counts as
  // a new press.
  PushText(" ");
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true);
  PushText(" ");
  PushKey(SDL_KEYUP, SDL_SCANCODE_SPACE, false);
  console.WaitMs(20);
  typed.clear();
  while (console.KeyWaiting()) typed += static_cast<char>(console.GetKey());
  EXPECT_EQ(typed, " ");
}

namespace {
// Events pushed from another thread after a delay, as a player acts while
// the program waits.
class Later {
 public:
  // The thread starts with the object, so the delay runs from construction. The action runs on
  // that thread and should do no more than push events, which SDL allows from other threads.
  Later(int delayMs, std::function<void()> act)
      : thread_([delayMs, act] {
          std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
          act();
        }) {}
  // Leaving the scope waits until the action has run. A thread destroyed without being joined
  // would end the whole test program.
  ~Later() { thread_.join(); }

 private:
  std::thread thread_;
};

void PushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  SDL_PushEvent(&e);
}
}  // namespace

TEST_F(DeviceOnDisplay, APauseStopsTheProgramsClockAndTheKeyEndingItIsNotTyped) {
  Console& console = game_->console;
  console.WaitMs(20);
  struct Case {
    const char* name;
    // Queued on the test's own thread before the wait begins, while resume is run by Later 500 ms
    // into it.
    std::function<void()> pause;
    std::function<void()> resume;
    bool keyLeft;  // a key the game reads after the pause
  } cases[] = {
      {"Pause, then any key", [] { PushKey(SDL_KEYDOWN, SDL_SCANCODE_PAUSE, false); },
       [] {
         // The key that ends the pause brings its text, a repeat and a release, and none of these
         // may be left for the game to read.
         PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, false);
         PushText("a");
         PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, true);  // held on
         PushText("a");
         PushKey(SDL_KEYUP, SDL_SCANCODE_A, false);
       },
       false},
      {"Pause, Pause and Pause again without its release: paused",
       [] {
         // Three presses, none marked as a repeat and no release between them; the pause must
         // still last until X comes.
         for (int i = 0; i < 3; ++i) PushKey(SDL_KEYDOWN, SDL_SCANCODE_PAUSE, false);
       },
       [] { PushKey(SDL_KEYDOWN, SDL_SCANCODE_X, false); }, false},
      {"F12 twice", [] { PushKey(SDL_KEYDOWN, SDL_SCANCODE_F12, false); },
       [] { PushKey(SDL_KEYDOWN, SDL_SCANCODE_F12, false); }, false},
      {"minimised, then a key; keys after it reach the game",
       [] { PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); },
       [] {
         PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
         // Return ends the pause and is swallowed. B, pressed after its release, must then be the
         // first key the game reads.
         PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, false);
         PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN, false);
         PushKey(SDL_KEYDOWN, SDL_SCANCODE_B, false);
         PushText("b");
       },
       true},
  };
  // The cases share one console, so each has to end unpaused and with no key left; the last one
  // reads its own b.
  for (const Case& c : cases) {
    c.pause();
    const double start = WallMs();
    {
      Later resume(500, c.resume);
      // About 500 ms of pause and 100 ms of waiting make 600, with 10 ms of slack below and 200
      // above.
      console.WaitMs(100);
    }
    const double paused = WallMs() - start;
    EXPECT_GE(paused, 590) << c.name << ": the wait is the pause and its own 100 ms";
    EXPECT_LE(paused, 800) << c.name;
    // The ticks after it keep their pace: no burst to catch up.
    const double after = WallMs();
    // Ten waits of 30 ms should take about 300. Had the pause been counted as lost time, they
    // would return early to make up for it.
    for (int i = 0; i < 10; ++i) console.WaitMs(30);
    EXPECT_GE(WallMs() - after, 280) << c.name;
    EXPECT_EQ(console.KeyWaiting(), c.keyLeft) << c.name;
    if (c.keyLeft) {
      EXPECT_EQ(console.GetKey(), 'b') << c.name;
    }
  }
}
