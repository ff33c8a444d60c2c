// SPDX-License-Identifier: GPL-2.0-or-later
// The page's key map: the browser's key events give the characters and scan
// codes the window gives, and leave the browser its own shortcuts.
#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Two tables of browser key events go through TranslateBrowserKey, and the keys that come back are
// compared with each row. A row of kCases expects one key or none, while a row of kTyped expects a
// string, because one event may type several characters or nothing. The text that opens each row
// goes into the failure message, so a failing row names itself.
struct BrowserKeyCase {
  const char* what;
  BrowserKeyPress press;
  // When false, the result must be empty, and character and scanCode are then not looked at.
  bool delivers;
  // A row that delivers sets just one of these: Up is character 0 with scan code 72, Enter is
  // character 13 with scan code 0.
  uint8_t character, scanCode;
};

// Keys that type more than one character, or none.
struct TypedCase {
  const char* what;
  BrowserKeyPress press;
  // The characters of all returned keys in order; empty means that the event must give no key at
  // all.
  const char* typed;
};

const TypedCase kTyped[] = {
    {"a Czech letter with a mark", {"Digit3", "\xc5\xa1"}, "s"},
    {"a capital with a mark", {"Digit2", "\xc4\x9a"}, "E"},
    {"a letter that is two", {"Minus", "\xc3\x9f"}, "ss"},
    {"a character outside the game's", {"Digit5", "\xe2\x82\xac"}, ""},
};

// A press names the physical key first, then what the layout makes of it, then the Ctrl, Alt and
// Meta flags, false when left out. So KeyY with "z" must give 'z', and Numpad8 gives scan code 72
// or '8' depending on its second text. Ctrl and Alt together are AltGr and still type, though
// either alone belongs to the browser.
const BrowserKeyCase kCases[] = {
    {"Up", {"ArrowUp", "ArrowUp"}, true, 0, 72},
    {"Down", {"ArrowDown", "ArrowDown"}, true, 0, 80},
    {"Left", {"ArrowLeft", "ArrowLeft"}, true, 0, 75},
    {"Right", {"ArrowRight", "ArrowRight"}, true, 0, 77},
    {"Home", {"Home", "Home"}, true, 0, 71},
    {"End", {"End", "End"}, true, 0, 79},
    {"Page Up", {"PageUp", "PageUp"}, true, 0, 73},
    {"Page Down", {"PageDown", "PageDown"}, true, 0, 81},
    {"Insert", {"Insert", "Insert"}, true, 0, 82},
    {"Delete", {"Delete", "Delete"}, true, 0, 83},
    {"F1", {"F1", "F1"}, true, 0, 59},
    {"F2", {"F2", "F2"}, true, 0, 60},
    {"F10", {"F10", "F10"}, true, 0, 68},
    {"Enter", {"Enter", "Enter"}, true, 13, 0},
    {"keypad Enter", {"NumpadEnter", "Enter"}, true, 13, 0},
    {"Esc", {"Escape", "Escape"}, true, 27, 0},
    {"Tab", {"Tab", "Tab"}, true, 9, 0},
    {"Backspace", {"Backspace", "Backspace"}, true, 8, 0},
    {"space", {"Space", " "}, true, 32, 0},
    {"letter in the player's layout", {"KeyY", "z"}, true, 'z', 0},
    {"shifted digit", {"Digit1", "!"}, true, '!', 0},
    {"AltGr types", {"KeyQ", "\\", true, true}, true, '\\', 0},
    {"keypad 8, Num Lock off", {"Numpad8", "ArrowUp"}, true, 0, 72},
    {"keypad point, Num Lock off", {"NumpadDecimal", "Delete"}, true, 0, 83},
    {"keypad 8, Num Lock on", {"Numpad8", "8"}, true, '8', 0},
    // The browser's and the system's own.
    {"F11", {"F11", "F11"}, false, 0, 0},
    {"F12", {"F12", "F12"}, false, 0, 0},
    {"Ctrl+R", {"KeyR", "r", true}, false, 0, 0},
    {"Alt+Left", {"ArrowLeft", "ArrowLeft", false, true}, false, 0, 0},
    {"Meta+W", {"KeyW", "w", false, false, true}, false, 0, 0},
    {"Shift alone", {"ShiftLeft", "Shift"}, false, 0, 0},
    {"a dead key", {"Equal", "Dead"}, false, 0, 0},
};
}  // namespace

TEST(BrowserKeys, GiveThePcCharactersAndLeaveTheBrowsersShortcuts) {
  for (const BrowserKeyCase& c : kCases) {
    const auto keys = TranslateBrowserKey(c.press);
    // An assertion, not an expectation, because keys[0] is read below and must exist.
    ASSERT_EQ(keys.size(), c.delivers ? 1u : 0u) << c.what;
    if (keys.empty()) continue;
    EXPECT_EQ(keys[0].character, c.character) << c.what;
    EXPECT_EQ(keys[0].scanCode, c.scanCode) << c.what;
  }
}

TEST(BrowserKeys, TypeLettersWithMarksAsTheirBaseLetters) {
  for (const TypedCase& c : kTyped) {
    std::string typed;
    for (const RawKey& k : TranslateBrowserKey(c.press)) {
      // A base letter must still arrive as a typed character, never as an extended key.
      EXPECT_EQ(k.scanCode, 0) << c.what;
      typed += static_cast<char>(k.character);
    }
    EXPECT_EQ(typed, c.typed) << c.what;
  }
}
