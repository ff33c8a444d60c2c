// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's picture: the level as the game draws its board, the cursor
// and the marks of the checker over it, a message strip at the top and a
// status strip at the bottom, and the two boxes (palette, header fields) in
// the framed style of the game's own boxes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tools/editor/edit_tools.h"
#include "tools/editor/editor_check.h"
#include "tools/editor/editor_keys.h"

class Graphics;

struct EditorPicture {
  const EditLevel* level = nullptr;
  int levelNumber = 1, levelCount = 1;
  int cursorX = 0, cursorY = 0;
  std::optional<std::pair<int, int>> anchor;
  PaletteEntry tile{};
  const LevelCheck* check = nullptr;
  bool showReach = false;
  bool unsaved = false;
  bool won = false;
  std::string message;
};

void DrawEditor(Graphics& graphics, const EditorPicture& picture);

inline constexpr int kPaletteColumns = 3;
void DrawPaletteBox(Graphics& graphics, std::span<const PaletteEntry> palette, size_t selected);
// The palette entry under a picture pixel, if any.
std::optional<size_t> PaletteEntryAt(size_t entries, int x, int y);

// A row of the header box: a field of the level file or a mechanic to name.
struct FieldRow {
  std::string label;  // Czech, or a mechanic's name in the language shown
  HeaderLine line = HeaderLine::Spare;
  bool text = false;
  std::optional<Mechanic> mechanic;
};
std::span<const FieldRow> EditorFieldRows();
void DrawFieldsBox(Graphics& graphics, const EditLevel& level, size_t selected);
// The row of the header box under a picture pixel, if any.
std::optional<size_t> FieldRowAt(int x, int y);

// The keys, as the message line shows them when nothing else is to be said.
std::string EditorHelpLine();
// Every key's words, in pages of one message line each; F1 steps through them.
std::vector<std::string> EditorHelpPages();

// The name a palette entry shows.
std::string PaletteName(const PaletteEntry& entry);
