// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/key_map.h"

#include <array>

#include "platform/common/key_names.h"
#include "platform/common/letters.h"

namespace {
// Turns SDL keyboard input into the PC keys the program reads, by two routes. TranslateKeyDown
// takes grey, function and control keys by their physical position from the tables, while
// TranslateText takes characters already typed, so the player's layout decides the letters. The
// remaining functions pick out the window's own keys. Nothing here keeps state, so the order is up
// to the caller: the window's keys need asking first, since Alt+Enter would also translate as a
// plain Enter.
RawKey Character(uint8_t c) { return RawKey{c, 0}; }

struct ScancodeKey {
  SDL_Scancode scancode;
  RawKey key;
};

// The grey keys and the named control keys, by physical position.
constexpr std::array<ScancodeKey, 23> kScancodeKeys{{
    {SDL_SCANCODE_UP, NamedKeyCode("Up")},          {SDL_SCANCODE_DOWN, NamedKeyCode("Down")},
    {SDL_SCANCODE_LEFT, NamedKeyCode("Left")},      {SDL_SCANCODE_RIGHT, NamedKeyCode("Right")},
    {SDL_SCANCODE_HOME, NamedKeyCode("Home")},      {SDL_SCANCODE_END, NamedKeyCode("End")},
    {SDL_SCANCODE_PAGEUP, NamedKeyCode("PgUp")},    {SDL_SCANCODE_PAGEDOWN, NamedKeyCode("PgDn")},
    {SDL_SCANCODE_INSERT, NamedKeyCode("Ins")},     {SDL_SCANCODE_DELETE, NamedKeyCode("Del")},
    {SDL_SCANCODE_F1, NamedKeyCode("F1")},          {SDL_SCANCODE_F2, NamedKeyCode("F2")},
    {SDL_SCANCODE_F3, NamedKeyCode("F3")},          {SDL_SCANCODE_F4, NamedKeyCode("F4")},
    {SDL_SCANCODE_F5, NamedKeyCode("F5")},          {SDL_SCANCODE_F6, NamedKeyCode("F6")},
    {SDL_SCANCODE_F7, NamedKeyCode("F7")},          {SDL_SCANCODE_F8, NamedKeyCode("F8")},
    {SDL_SCANCODE_F9, NamedKeyCode("F9")},          {SDL_SCANCODE_F10, NamedKeyCode("F10")},
    {SDL_SCANCODE_ESCAPE, NamedKeyCode("Esc")},     {SDL_SCANCODE_TAB, NamedKeyCode("Tab")},
    {SDL_SCANCODE_BACKSPACE, NamedKeyCode("Bksp")},
}};

// Keypad keys with Num Lock off: the grey keys they stand for.
constexpr std::array<ScancodeKey, 10> kKeypadKeys{{
    {SDL_SCANCODE_KP_8, NamedKeyCode("Up")},
    {SDL_SCANCODE_KP_2, NamedKeyCode("Down")},
    {SDL_SCANCODE_KP_4, NamedKeyCode("Left")},
    {SDL_SCANCODE_KP_6, NamedKeyCode("Right")},
    {SDL_SCANCODE_KP_7, NamedKeyCode("Home")},
    {SDL_SCANCODE_KP_1, NamedKeyCode("End")},
    {SDL_SCANCODE_KP_9, NamedKeyCode("PgUp")},
    {SDL_SCANCODE_KP_3, NamedKeyCode("PgDn")},
    {SDL_SCANCODE_KP_0, NamedKeyCode("Ins")},
    {SDL_SCANCODE_KP_PERIOD, NamedKeyCode("Del")},
}};

// The length is a template parameter so that tables of different sizes share one search; the first
// match wins.
template <size_t N>
std::optional<RawKey> Find(const std::array<ScancodeKey, N>& table, SDL_Scancode scancode) {
  for (const ScancodeKey& k : table) {
    if (k.scancode == scancode) return k.key;
  }
  return std::nullopt;
}
}  // namespace

// Gives nothing for a key that types a character, such as A: that one arrives through
// TranslateText, and a key from here as well would enter it twice.
std::optional<RawKey> TranslateKeyDown(SDL_Scancode scancode, Uint16 modifiers) {
  if (auto key = Find(kScancodeKeys, scancode)) return key;
  if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_RETURN2 ||
      scancode == SDL_SCANCODE_KP_ENTER) {
    // The keypad's Enter gives the same key whatever Num Lock says, as this comes before that
    // test.
    return NamedKeyCode("Enter");
  }
  // With Num Lock on the keypad types digits, which come as text input.
  if ((modifiers & KMOD_NUM) == 0) return Find(kKeypadKeys, scancode);
  return std::nullopt;
}

// One text event may hold several characters, so the result is a list in their order, one key for
// each char that BaseLetters gives, and empty when it gives none.
std::vector<RawKey> TranslateText(const char* utf8) {
  std::vector<RawKey> keys;
  for (char c : BaseLetters(utf8)) keys.push_back(Character(static_cast<uint8_t>(c)));
  return keys;
}

bool IsFullscreenToggle(SDL_Scancode scancode, Uint16 modifiers) {
  if (scancode == SDL_SCANCODE_F11) return true;
  const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
  // Either Alt will do here, unlike in IsScalingToggle.
  return enter && (modifiers & KMOD_ALT) != 0;
}

// Neither key is in the tables above, so TranslateKeyDown gives nothing for them.
bool IsPauseKey(SDL_Scancode scancode) {
  return scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_F12;
}

// The left Alt only: AltGr with S types a letter on many layouts.
bool IsScalingToggle(SDL_Scancode scancode, Uint16 modifiers) {
  // S is meant by its position, not by the letter the layout puts there. Shift, Caps Lock and Num
  // Lock are not tested, so they do not get in the way.
  return scancode == SDL_SCANCODE_S && (modifiers & KMOD_LALT) != 0 &&
         (modifiers & (KMOD_CTRL | KMOD_RALT | KMOD_MODE)) == 0;
}

// Modifiers are not asked for, so PrintScreen counts with Alt or Shift held too.
bool IsScreenshotKey(SDL_Scancode scancode) { return scancode == SDL_SCANCODE_PRINTSCREEN; }
