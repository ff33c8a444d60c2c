#include "platform/web/browser_keys.h"

#include <array>

#include "platform/common/key_names.h"

namespace {
struct BrowserName {
  std::string_view browser;  // a KeyboardEvent.code, and for most the key's name as well
  RawKey key;
};

constexpr std::array<BrowserName, 25> kBrowserNames{{
    {"ArrowUp", NamedKeyCode("Up")},     {"ArrowDown", NamedKeyCode("Down")},
    {"ArrowLeft", NamedKeyCode("Left")}, {"ArrowRight", NamedKeyCode("Right")},
    {"Home", NamedKeyCode("Home")},      {"End", NamedKeyCode("End")},
    {"PageUp", NamedKeyCode("PgUp")},    {"PageDown", NamedKeyCode("PgDn")},
    {"Insert", NamedKeyCode("Ins")},     {"Delete", NamedKeyCode("Del")},
    {"F1", NamedKeyCode("F1")},          {"F2", NamedKeyCode("F2")},
    {"F3", NamedKeyCode("F3")},          {"F4", NamedKeyCode("F4")},
    {"F5", NamedKeyCode("F5")},          {"F6", NamedKeyCode("F6")},
    {"F7", NamedKeyCode("F7")},          {"F8", NamedKeyCode("F8")},
    {"F9", NamedKeyCode("F9")},          {"F10", NamedKeyCode("F10")},
    {"Enter", NamedKeyCode("Enter")},    {"NumpadEnter", NamedKeyCode("Enter")},
    {"Escape", NamedKeyCode("Esc")},     {"Tab", NamedKeyCode("Tab")},
    {"Backspace", NamedKeyCode("Bksp")},
}};

std::optional<RawKey> Named(std::string_view name) {
  for (const BrowserName& n : kBrowserNames) {
    if (n.browser == name) return n.key;
  }
  return std::nullopt;
}
}  // namespace

std::optional<RawKey> TranslateBrowserKey(const BrowserKeyPress& press) {
  // AltGr comes as Ctrl and Alt together and types characters; Ctrl, Alt or
  // Meta alone with a key is the browser's or the system's.
  const bool altGr = press.ctrl && press.alt;
  if (!altGr && (press.ctrl || press.alt || press.meta)) return std::nullopt;
  if (press.code.starts_with("Numpad") && press.code != "NumpadEnter") {
    // The keypad with Num Lock off names the grey key it stands for.
    if (auto key = Named(press.key)) return key;
  } else if (auto key = Named(press.code)) {
    return key;
  }
  // One printable ASCII character as typed; anything longer is a key's name.
  if (press.key.size() == 1 && press.key[0] >= 32 && press.key[0] < 127) {
    return RawKey{static_cast<uint8_t>(press.key[0]), 0};
  }
  return std::nullopt;
}
