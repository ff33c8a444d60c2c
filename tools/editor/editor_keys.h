// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's keys, written once: what each does and the word the help
// line shows for it. Everything the pointer does has a key here too.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class EditCommand {
  CursorUp,
  CursorDown,
  CursorLeft,
  CursorRight,
  Paint,
  Pick,
  Rectangle,
  Fill,
  PreviousTile,
  NextTile,
  Palette,
  Fields,
  Undo,
  Redo,
  NextFinding,
  ShowReach,
  Play,
  KeepSolution,
  ShareLink,
  Save,
  PreviousLevel,
  NextLevel,
  AddLevel,
  CopyLevel,
  RemoveLevel,
  MoveLevelEarlier,
  MoveLevelLater,
  Help,
  Quit,
};

struct EditKey {
  uint8_t character;  // 0 for an extended key
  uint8_t scanCode;   // the extended key's scan code, else 0
  EditCommand command;
  std::string_view help;  // the help line's words for it; empty when another key says it
};

std::span<const EditKey> AllEditKeys();
std::optional<EditCommand> CommandOfKey(uint8_t character, uint8_t scanCode);
