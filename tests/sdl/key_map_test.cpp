// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/key_map.h"

#include <gtest/gtest.h>

namespace {
// Checks how SDL key presses and typed text turn into the character and scan code pairs of the PC,
// and which keys the window keeps for itself. A press goes through TranslateKeyDown, which gives
// nothing for keys that type text; their characters come through TranslateText instead, so one
// press does not arrive by both ways. The table of KeyCase rows drives the first test, while the
// window's own shortcuts are plain yes or no questions about a scancode and its modifiers. The
// tests share no changing state.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  Uint16 modifiers;
  // When false, TranslateKeyDown must return an empty result, and the two fields below are not
  // compared.
  bool delivers;
  // In a row that delivers, exactly one of character and scanCode is nonzero: Enter is 13 with
  // scan code 0, Up is character 0 with scan code 72.
  uint8_t character;
  uint8_t scanCode;
};

// Num Lock decides for the keypad: KP_8 gives 72, the same as Up, without KMOD_NUM and nothing
// with it. Keypad Enter gives 13 even with Num Lock on, and keypad 5 gives nothing even with it
// off.
const KeyCase kKeyCases[] = {
    {"Up", SDL_SCANCODE_UP, KMOD_NONE, true, 0, 72},
    {"Down", SDL_SCANCODE_DOWN, KMOD_NONE, true, 0, 80},
    {"Left", SDL_SCANCODE_LEFT, KMOD_NONE, true, 0, 75},
    {"Right", SDL_SCANCODE_RIGHT, KMOD_NONE, true, 0, 77},
    {"Home", SDL_SCANCODE_HOME, KMOD_NONE, true, 0, 71},
    {"End", SDL_SCANCODE_END, KMOD_NONE, true, 0, 79},
    {"PageUp", SDL_SCANCODE_PAGEUP, KMOD_NONE, true, 0, 73},
    {"PageDown", SDL_SCANCODE_PAGEDOWN, KMOD_NONE, true, 0, 81},
    {"Insert", SDL_SCANCODE_INSERT, KMOD_NONE, true, 0, 82},
    {"Delete", SDL_SCANCODE_DELETE, KMOD_NONE, true, 0, 83},
    {"F1", SDL_SCANCODE_F1, KMOD_NONE, true, 0, 59},
    {"F2", SDL_SCANCODE_F2, KMOD_NONE, true, 0, 60},
    {"F3", SDL_SCANCODE_F3, KMOD_NONE, true, 0, 61},
    {"F10", SDL_SCANCODE_F10, KMOD_NONE, true, 0, 68},
    {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, true, 13, 0},
    {"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NUM, true, 13, 0},
    {"Esc", SDL_SCANCODE_ESCAPE, KMOD_NONE, true, 27, 0},
    {"Tab", SDL_SCANCODE_TAB, KMOD_NONE, true, 9, 0},
    {"Backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, true, 8, 0},
    {"shifted arrow is still the arrow", SDL_SCANCODE_LEFT, KMOD_LSHIFT, true, 0, 75},
    {"keypad 8, Num Lock off", SDL_SCANCODE_KP_8, KMOD_NONE, true, 0, 72},
    {"keypad 2, Num Lock off", SDL_SCANCODE_KP_2, KMOD_NONE, true, 0, 80},
    {"keypad 4, Num Lock off", SDL_SCANCODE_KP_4, KMOD_NONE, true, 0, 75},
    {"keypad 6, Num Lock off", SDL_SCANCODE_KP_6, KMOD_NONE, true, 0, 77},
    {"keypad 7, Num Lock off", SDL_SCANCODE_KP_7, KMOD_NONE, true, 0, 71},
    {"keypad 1, Num Lock off", SDL_SCANCODE_KP_1, KMOD_NONE, true, 0, 79},
    {"keypad 9, Num Lock off", SDL_SCANCODE_KP_9, KMOD_NONE, true, 0, 73},
    {"keypad 3, Num Lock off", SDL_SCANCODE_KP_3, KMOD_NONE, true, 0, 81},
    {"keypad 0, Num Lock off", SDL_SCANCODE_KP_0, KMOD_NONE, true, 0, 82},
    {"keypad point, Num Lock off", SDL_SCANCODE_KP_PERIOD, KMOD_NONE, true, 0, 83},
    // These type text, which comes by text input in the user's layout.
    {"keypad 8, Num Lock on", SDL_SCANCODE_KP_8, KMOD_NUM, false, 0, 0},
    {"keypad 5", SDL_SCANCODE_KP_5, KMOD_NONE, false, 0, 0},
    {"letter", SDL_SCANCODE_A, KMOD_NONE, false, 0, 0},
    {"space", SDL_SCANCODE_SPACE, KMOD_NONE, false, 0, 0},
    {"digit", SDL_SCANCODE_1, KMOD_LSHIFT, false, 0, 0},
    // Keys the PC game had no code for.
    {"F12", SDL_SCANCODE_F12, KMOD_NONE, false, 0, 0},
    {"Shift alone", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, false, 0, 0},
};
}  // namespace

TEST(KeyMap, NonPrintingKeysBecomeThePcCharacters) {
  for (const KeyCase& c : kKeyCases) {
    const auto key = TranslateKeyDown(c.scancode, c.modifiers);
    // A mismatch ends the test here, so the lines below read the key only where a row expects one.
    ASSERT_EQ(key.has_value(), c.delivers) << c.name;
    if (!key) continue;
    EXPECT_EQ(key->character, c.character) << c.name;
    EXPECT_EQ(key->scanCode, c.scanCode) << c.name;
  }
}

// Each case joins the characters of all keys made from one string, so the result also shows their
// number and order: the four bytes of "x\xC5\xBEy" must give three keys, "xzy". Where nothing is
// expected, even a key with character 0 would fail, as it would make the string one character
// long.
TEST(KeyMap, TextInputKeepsAsciiAndBaseLettersOnly) {
  const struct {
    const char* utf8;
    std::string expected;
  } cases[] = {
      {"a", "a"},
      {"Z", "Z"},
      {" ", " "},
      {"~", "~"},
      {"\xC3\xA9", "e"},         // e with acute: its base letter
      {"x\xC5\xBEy", "xzy"},     // z with caron between two letters
      {"\xE2\x82\xAC", ""},      // euro sign
      {"\xF0\x9F\x98\x80", ""},  // an emoji
      {"\x7F", ""},
  };
  for (const auto& c : cases) {
    std::string got;
    for (const RawKey& k : TranslateText(c.utf8)) {
      // Typed text carries the character alone, like Enter in the table above.
      EXPECT_EQ(k.scanCode, 0);
      got += static_cast<char>(k.character);
    }
    EXPECT_EQ(got, c.expected) << c.utf8;
  }
}

// Either Alt key will do with either Enter, and F11 needs no modifier. Ctrl+Enter must not toggle.
TEST(KeyMap, AltEnterAndF11ToggleFullscreenButPlainEnterDoesNot) {
  EXPECT_TRUE(IsFullscreenToggle(SDL_SCANCODE_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullscreenToggle(SDL_SCANCODE_RETURN, KMOD_RALT));
  EXPECT_TRUE(IsFullscreenToggle(SDL_SCANCODE_KP_ENTER, KMOD_LALT));
  EXPECT_TRUE(IsFullscreenToggle(SDL_SCANCODE_F11, KMOD_NONE));
  EXPECT_FALSE(IsFullscreenToggle(SDL_SCANCODE_RETURN, KMOD_NONE));
  EXPECT_FALSE(IsFullscreenToggle(SDL_SCANCODE_RETURN, KMOD_LCTRL));
  EXPECT_FALSE(IsFullscreenToggle(SDL_SCANCODE_F10, KMOD_NONE));
}

TEST(KeyMap, TheWindowsOwnKeysAreLeftAltSAndPrintScreenOnly) {
  EXPECT_TRUE(IsScalingToggle(SDL_SCANCODE_S, KMOD_LALT));
  // Num Lock is a lock state that SDL reports among the modifiers, so it must not spoil the
  // shortcut, while a held Ctrl does.
  EXPECT_TRUE(IsScalingToggle(SDL_SCANCODE_S, KMOD_LALT | KMOD_NUM));
  EXPECT_FALSE(IsScalingToggle(SDL_SCANCODE_S, KMOD_NONE)) << "s is the screen saver's hotkey";
  EXPECT_FALSE(IsScalingToggle(SDL_SCANCODE_S, KMOD_RALT)) << "AltGr+S types a letter";
  // KMOD_MODE is SDL's modifier for AltGr, which some layouts report instead of the right Alt.
  EXPECT_FALSE(IsScalingToggle(SDL_SCANCODE_S, KMOD_MODE));
  EXPECT_FALSE(IsScalingToggle(SDL_SCANCODE_S, KMOD_LALT | KMOD_LCTRL));
  EXPECT_FALSE(IsScalingToggle(SDL_SCANCODE_A, KMOD_LALT));
  EXPECT_TRUE(IsScreenshotKey(SDL_SCANCODE_PRINTSCREEN));
  EXPECT_FALSE(IsScreenshotKey(SDL_SCANCODE_SYSREQ));
  EXPECT_FALSE(TranslateKeyDown(SDL_SCANCODE_PRINTSCREEN, KMOD_NONE)) << "no key of the PC's";
}
