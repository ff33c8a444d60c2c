#include "platform/sdl/key_map.h"

#include "platform/common/letters.h"

namespace {
RawKey Extended(uint8_t scanCode) { return RawKey{0, scanCode}; }
RawKey Character(uint8_t c) { return RawKey{c, 0}; }

// Keypad keys with Num Lock off: the grey keys they stand for.
std::optional<RawKey> Keypad(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_8:
      return Extended(72);
    case SDL_SCANCODE_KP_2:
      return Extended(80);
    case SDL_SCANCODE_KP_4:
      return Extended(75);
    case SDL_SCANCODE_KP_6:
      return Extended(77);
    case SDL_SCANCODE_KP_7:
      return Extended(71);
    case SDL_SCANCODE_KP_1:
      return Extended(79);
    case SDL_SCANCODE_KP_9:
      return Extended(73);
    case SDL_SCANCODE_KP_3:
      return Extended(81);
    case SDL_SCANCODE_KP_0:
      return Extended(82);
    case SDL_SCANCODE_KP_PERIOD:
      return Extended(83);
    default:
      return std::nullopt;
  }
}
}  // namespace

std::optional<RawKey> TranslateKeyDown(SDL_Scancode scancode, Uint16 modifiers) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return Extended(static_cast<uint8_t>(59 + (scancode - SDL_SCANCODE_F1)));
  }
  switch (scancode) {
    case SDL_SCANCODE_UP:
      return Extended(72);
    case SDL_SCANCODE_DOWN:
      return Extended(80);
    case SDL_SCANCODE_LEFT:
      return Extended(75);
    case SDL_SCANCODE_RIGHT:
      return Extended(77);
    case SDL_SCANCODE_HOME:
      return Extended(71);
    case SDL_SCANCODE_END:
      return Extended(79);
    case SDL_SCANCODE_PAGEUP:
      return Extended(73);
    case SDL_SCANCODE_PAGEDOWN:
      return Extended(81);
    case SDL_SCANCODE_INSERT:
      return Extended(82);
    case SDL_SCANCODE_DELETE:
      return Extended(83);
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return Character(13);
    case SDL_SCANCODE_ESCAPE:
      return Character(27);
    case SDL_SCANCODE_TAB:
      return Character(9);
    case SDL_SCANCODE_BACKSPACE:
      return Character(8);
    default:
      break;
  }
  // With Num Lock on the keypad types digits, which come as text input.
  if ((modifiers & KMOD_NUM) == 0) return Keypad(scancode);
  return std::nullopt;
}

std::vector<RawKey> TranslateText(const char* utf8) {
  std::vector<RawKey> keys;
  for (char c : BaseLetters(utf8)) keys.push_back(Character(static_cast<uint8_t>(c)));
  return keys;
}

bool IsFullscreenToggle(SDL_Scancode scancode, Uint16 modifiers) {
  if (scancode == SDL_SCANCODE_F11) return true;
  const bool enter = scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
  return enter && (modifiers & KMOD_ALT) != 0;
}

bool IsPauseKey(SDL_Scancode scancode) {
  return scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_F12;
}
