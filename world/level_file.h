// SPDX-License-Identifier: GPL-2.0-or-later
// Loading one level of the level file into the board and the play state. A
// level n is the block of 57 lines that starts after (n - 1) * 57 lines: 48 map
// rows, then the header of diamonds, wheel, pace, stocks, text and fuse.
#pragma once

#include <cstdint>
#include <string_view>

class Board;
class DataFolder;
class TextFile;
struct GameState;
struct Settings;

inline constexpr int kLevelCount = 50;
inline constexpr int kLinesPerLevel = 57;
inline constexpr int kMapRows = 48;
// The map character of the samurai's start; its cell stays Empty.
inline constexpr char kSamuraiStartChar = '1';
// Each map row takes this many characters: 64 cells and the CR LF.
inline constexpr int kMapRowChars = 66;

// Loads level state.level of the file state.levelFileName from the folder,
// its pace scaled by settings.speedMHz. The caller has cleared rows 0..47 of
// the board: only listed characters are written. A missing file ends the
// program (2), a malformed number too (106).
void LoadLevel(Board& board, GameState& state, const Settings& settings, DataFolder& files);

// Reads the header's eight lines (diamonds needed, wheel, pace, bombs, blue
// and brown keys, text, fuse); a saved slot stores them in the same order.
void ReadLevelHeader(TextFile& file, GameState& state);

// The tick delay of the file scaled by the computer's speed: 33 MHz keeps it,
// 66 doubles it, and 1 MHz divides it by five.
int16_t ScaledTickDelay(int16_t fileDelay, int16_t speedMHz);

// True when the level file holds at least the first line of level n's block
// (a level below 1 means the first block). A file that cannot be read ends
// the program like every other read.
bool LevelInFile(DataFolder& files, std::string_view levelFileName, int level);
