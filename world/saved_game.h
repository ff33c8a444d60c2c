// SPDX-License-Identifier: GPL-2.0-or-later
// The saved-game file "kvol2.sav": ten slots of 60 lines, each a name, twelve
// play-state values and 47 board rows in the level file's characters. Saving
// rewrites the whole file in one step, so a failure leaves the old file.
#pragma once

#include <array>
#include <string>
#include <string_view>

class Board;
class DataFolder;
struct GameState;

inline constexpr int kSaveSlots = 10;
inline constexpr int kSlotLines = 60;
// Only this much of a slot name is read back.
inline constexpr size_t kSlotNameLength = 33;

// Creates the file anew with ten empty slots.
void WriteFreshSaveFile(DataFolder& files);
std::array<std::string, kSaveSlots> ReadSlotNames(DataFolder& files);
// Restores slot 0..9 into the play state and the board: the twelve values
// (the level stored minus 1, for the level set-up adds 1), the cells and the
// positions of the player, the start, the samurai and the teleporters.
void LoadSlot(DataFolder& files, Board& board, GameState& state, int slot);
// Writes the current game into the slot; the other nine stay as they were.
void SaveSlot(DataFolder& files, const Board& board, const GameState& state, int slot,
              std::string_view name);

// The 60 lines of an empty slot, without line ends.
std::array<std::string, kSlotLines> EmptySlotLines();
