// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/browser_keys.h"

#include <array>

#include "platform/common/key_names.h"
#include "platform/common/letters.h"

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

std::vector<RawKey> TranslateBrowserKey(const BrowserKeyPress& press) {
  // AltGr comes as Ctrl and Alt together and types characters; Ctrl, Alt or
  // Meta alone with a key is the browser's or the system's.
  const bool altGr = press.ctrl && press.alt;
  if (!altGr && (press.ctrl || press.alt || press.meta)) return {};
  if (press.code.starts_with("Numpad") && press.code != "NumpadEnter") {
    // The keypad with Num Lock off names the grey key it stands for.
    if (auto key = Named(press.key)) return {*key};
  } else if (auto key = Named(press.code)) {
    return {*key};
  }
  // A key's name (Shift, Dead, ...) is a word; what a key types is one character.
  const bool oneCharacter =
      !press.key.empty() && (press.key.size() == 1 || static_cast<uint8_t>(press.key[0]) >= 0x80);
  if (!oneCharacter) return {};
  std::vector<RawKey> keys;
  for (char c : BaseLetters(press.key)) keys.push_back(RawKey{static_cast<uint8_t>(c), 0});
  return keys;
}
