// SPDX-License-Identifier: GPL-2.0-or-later
// What each fuzz target does with one input: the level file, the saved-game
// file and the settings file read through the game's own reading code, a
// key stream played on a shipped level on the headless machine, a tape and a
// level link. Each returns
// what went wrong, or an empty text; the fuzzers abort on it, the corpus
// test reports it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

std::string FuzzLevelFile(const uint8_t* data, size_t size);
std::string FuzzSavedGame(const uint8_t* data, size_t size);
std::string FuzzSettings(const uint8_t* data, size_t size);
std::string FuzzPlay(const uint8_t* data, size_t size);
// A tape read by the tape reader and, when it is sound, replayed on the
// shipped levels with the files it carries.
std::string FuzzTape(const uint8_t* data, size_t size);
std::string FuzzLevelLink(const uint8_t* data, size_t size);
