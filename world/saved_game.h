// The saved-game file "KVOL2.SAV": ten slots of 60 lines, each a name, twelve
// play-state values and 47 board rows in the level file's characters. Saving
// rewrites the whole file in one step, so a failure leaves the old file.
#pragma once

#include <array>
#include <string>
#include <string_view>

class Game;

inline constexpr int kSaveSlots = 10;
inline constexpr int kSlotLines = 60;
// Only this much of a slot name is read back.
inline constexpr size_t kSlotNameLength = 33;

// Creates the file anew with ten empty slots.
void WriteFreshSaveFile(Game& game);
std::array<std::string, kSaveSlots> ReadSlotNames(Game& game);
// Restores slot 0..9 into the play state and the board: the twelve values
// (the level stored minus 1, for the level set-up adds 1), the cells and the
// positions of the player, the start, the samurai and the teleporters.
void LoadSlot(Game& game, int slot);
// Writes the current game into the slot; the other nine stay as they were.
void SaveSlot(Game& game, int slot, std::string_view name);

// The 60 lines of an empty slot, without line ends.
std::array<std::string, kSlotLines> EmptySlotLines();
