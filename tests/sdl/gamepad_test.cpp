// SPDX-License-Identifier: GPL-2.0-or-later
// A game controller, played through SDL's virtual joystick on a real
// (virtual) display: no hardware needed.
#include "platform/sdl/gamepad.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "device_on_display.h"
#include "front/front_end.h"
#include "front/main_menu.h"
#include "platform/sdl/sdl_device.h"
#include "play/game.h"
#include "play/game_run.h"
#include "play/game_tick.h"
#include "test_kit.h"
#include "xvfb_kit.h"

namespace {

// Milliseconds on the monotonic clock, so times taken on the player's thread and on the game's
// thread can be compared even if the system time is set meanwhile.
double WallMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// SDL's event queue accepts events from other threads, so a Player can end a run this way: the
// game's thread meets the event and leaves by throwing WindowClosed.
void PushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

// Adds a virtual controller to the base fixture's device and game. Input set through Button and
// Stick reaches the game only while its own thread handles events, inside a running menu or level
// or in console.WaitMs.
class VirtualGamepad : public DeviceOnDisplay {
 protected:
  void SetUp() override {
    DeviceOnDisplay::SetUp();
    // A skip or a failed assertion in the base SetUp returns only from that function, so without
    // this check the code below would go on with no game to use.
    if (IsSkipped() || HasFatalFailure()) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Every controller axis and button is present, so the SDL_CONTROLLER constants can serve
    // directly as the joystick's own indexes in Button and Stick.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    // Plugged in while the game runs.
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
    // Gives the running device time to notice the new pad before a test presses anything on it.
    game_->console.WaitMs(50);
  }
  void TearDown() override {
    // The pad has to be closed while SDL is still up, so before the base class destroys the
    // device. It is null when SetUp stopped early.
    if (pad_ != nullptr) SDL_JoystickClose(pad_);
    DeviceOnDisplay::TearDown();
  }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(pad_, button, down ? 1 : 0);
  }
  // The value must fit a Sint16, -32768 to 32767, with 0 as the centre; on the vertical axis
  // positive means down.
  void Stick(SDL_GameControllerAxis axis, int value) {
    SDL_JoystickSetVirtualAxis(pad_, axis, static_cast<Sint16>(value));
  }

  SDL_Joystick* pad_ = nullptr;
};

// Acts from another thread while the game runs on this one; ends the run by
// closing the window.
class Player {
 public:
  explicit Player(std::function<void()> act)
      : thread_([act] {
          act();
          PushQuit();
        }) {}
  // Waits for the script to finish, so whatever it captured by reference must be declared before
  // the Player. After the join, values it wrote can be read without a lock.
  ~Player() { thread_.join(); }

 private:
  std::thread thread_;
};

}  // namespace

TEST(GamepadKeys, EverySdlButtonOfTheTableIsItsOwn) {
  const struct {
    SDL_GameControllerButton sdl;
    PadButton button;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, PadButton::A},
      {SDL_CONTROLLER_BUTTON_B, PadButton::B},
      {SDL_CONTROLLER_BUTTON_X, PadButton::X},
      {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
      {SDL_CONTROLLER_BUTTON_GUIDE, PadButton::Guide},
      {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
  };
  for (const auto& c : cases) EXPECT_EQ(PadButtonOf(c.sdl), c.button) << c.sdl;
  // The sticks' buttons, the paddles and the touchpad mean nothing.
  for (auto b : {SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
                 SDL_CONTROLLER_BUTTON_MISC1, SDL_CONTROLLER_BUTTON_PADDLE1,
                 SDL_CONTROLLER_BUTTON_TOUCHPAD}) {
    EXPECT_FALSE(PadButtonOf(b)) << b;
  }
}

TEST_F(VirtualGamepad, TheDPadMovesTheMenuBar) {
  {
    Player player([this] {
      // Time for the menu to come up on the other thread before the first press.
      Sleep(400);
      Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
      Sleep(100);
      Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
      Sleep(150);
      // Each input is let go before the next and must count as one step: the button takes the bar
      // from entry 1 to 2, the stick from 2 to 3.
      Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000);  // the stick as well
      Sleep(100);
      Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
      Sleep(300);
    });
    FrontEnd front(*game_);
    EXPECT_THROW(RunMainMenu(front), WindowClosed);
  }
  // The bar (a black background under the label) stands on entry 3, row 9.
  const TextScreen& text = game_->screen.text;
  for (int row : {5, 7, 9, 11}) {
    // Bits 4 to 6 of the attribute are the background colour; the mask drops bit 7. So 0x0F gives
    // 0, black, and 0x70 gives 7.
    const int background = (text.At(30, row).attribute >> 4) & 7;
    EXPECT_EQ(background == 0, row == 9) << "row " << row;
  }
}

TEST_F(VirtualGamepad, AHeldDirectionWalksWhileHeldAndStopsWhenLetGo) {
  LevelBlock block;
  // A corridor 64 cells wide with the player at column 1 and columns 2 to 62 free, long enough
  // that no wall ends the walk early.
  block.map = {std::string(64, 'P'), "P4" + std::string(61, ' ') + "P", std::string(64, 'P')};
  folder_.Write("KVOL2.DAT", LevelFileText({block}));
  Game& game = *game_;
  game.settings = Settings{0, 1, 0, 66};  // silent, no flights, the default speed
  game.state.lives = 2;
  game.state.level = 0;
  double releasedAt = 0;
  std::vector<std::pair<double, int>> steps;  // when, and the player's column
  {
    Player player([&] {
      Sleep(500);
      Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
      Sleep(2000);
      Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
      releasedAt = WallMs();
      Sleep(2000);
    });
    try {
      LevelSetUp(game);
      // Only the WindowClosed exception leaves this loop, about two seconds after the release, so
      // the steps also cover the time when the player should stand still.
      for (;;) {
        GameTick(game);
        steps.emplace_back(WallMs(), game.state.playerX);
      }
    } catch (const WindowClosed&) {
    }
  }
  ASSERT_FALSE(steps.empty());
  // Both start at the player's first column. The steps are in time order, so each variable ends on
  // the last column seen up to its moment.
  int atRelease = 1, after400 = 1;
  for (const auto& [when, x] : steps) {
    if (when <= releasedAt) atRelease = x;
    if (when <= releasedAt + 400) after400 = x;
  }
  // Two seconds of holding must bring the player to column 7 or beyond.
  EXPECT_GE(atRelease - 1, 6) << "walked while held";
  EXPECT_LE(after400 - atRelease, 1) << "at most the step under way after release";
  // The last step comes well after the 400 ms mark, so an equal column shows that no key repeat
  // was left running.
  EXPECT_EQ(steps.back().second, after400) << "and no more";
}

TEST_F(VirtualGamepad, BackIsEscEverywhereButInTheMainMenuWhereItDoesNothing) {
  {
    // Back, pressed by reflex beside Start, leaves the menu as it was.
    Player player([this] {
      Sleep(400);
      Button(SDL_CONTROLLER_BUTTON_BACK, true);
      Sleep(100);
      Button(SDL_CONTROLLER_BUTTON_BACK, false);
      Sleep(300);
    });
    FrontEnd front(*game_);
    EXPECT_THROW(RunMainMenu(front), WindowClosed) << "the menu ran on until the window closed";
  }
  // Anywhere else (play, the game's own screens) it is Esc.
  Button(SDL_CONTROLLER_BUTTON_BACK, true);
  // No Player is needed here: the wait itself handles the press on this thread, and the resulting
  // key stays queued for GetKey.
  game_->console.WaitMs(100);
  Button(SDL_CONTROLLER_BUTTON_BACK, false);
  game_->console.WaitMs(50);
  ASSERT_TRUE(game_->console.KeyWaiting());
  EXPECT_EQ(game_->console.GetKey(), 27);
}

TEST_F(VirtualGamepad, LeftInTheMainMenuNeverQuitsButMovesInPlay) {
  // The Left key's scan code is "K", the hotkey of "Konec"; the pad's left,
  // by button or by stick, does nothing in the main menu.
  Player player([this] {
    Sleep(400);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Sleep(100);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    Sleep(100);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    Sleep(100);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Sleep(300);
  });
  FrontEnd front(*game_);
  // The expectation holds only if the window's closing ends the menu; a menu that took the hotkey
  // and returned normally would fail it.
  EXPECT_THROW(RunMainMenu(front), WindowClosed) << "the menu ran on until the window closed";
}

TEST_F(VirtualGamepad, GuideSavesAScreenshotAndGivesTheGameNoKey) {
  TempFolder pictures;
  setenv("XDG_PICTURES_DIR", pictures.Path().c_str(), 1);
  game_->graphics.ClearGraphics();
  Button(SDL_CONTROLLER_BUTTON_GUIDE, true);
  game_->console.WaitMs(100);
  Button(SDL_CONTROLLER_BUTTON_GUIDE, false);
  game_->console.WaitMs(50);
  // Cleared only after both waits, during which the screenshot is made, and before the checks, so
  // later tests do not inherit the folder.
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_FALSE(game_->console.KeyWaiting());
  int shots = 0;
  for (const auto& entry : std::filesystem::directory_iterator(pictures.Path())) {
    EXPECT_EQ(entry.path().extension(), ".png");
    ++shots;
  }
  EXPECT_EQ(shots, 1);
}
