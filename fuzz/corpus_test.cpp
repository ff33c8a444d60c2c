// SPDX-License-Identifier: GPL-2.0-or-later
// The fuzz targets over their committed corpora, as ordinary tests, so every
// build checks the inputs that once mattered.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fuzz_bodies.h"

namespace {

using Body = std::string (*)(const uint8_t*, size_t);

// A body returns an empty string when its input is handled properly, and otherwise a description
// of the problem.
void Replay(const std::string& target, Body body) {
  const std::filesystem::path dir =
      std::filesystem::path(VANT02_SOURCE_DIR) / "fuzz/corpus" / target;
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Binary mode passes the bytes on exactly as stored.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    // A failed expectation does not end the loop, so one run names every failing input.
    EXPECT_EQ(body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "")
        << entry.path();
    ++inputs;
  }
  // Without this an empty corpus folder would pass with nothing replayed.
  EXPECT_GT(inputs, 0);
  // Each body must accept a null pointer with size 0, so none may read data before checking size.
  EXPECT_EQ(body(nullptr, 0), "") << "the empty input";
}

}  // namespace

TEST(FuzzCorpus, LevelFile) { Replay("level_file", FuzzLevelFile); }
TEST(FuzzCorpus, SavedGame) { Replay("saved_game", FuzzSavedGame); }
TEST(FuzzCorpus, Settings) { Replay("settings", FuzzSettings); }
TEST(FuzzCorpus, Play) { Replay("play", FuzzPlay); }
TEST(FuzzCorpus, Tape) { Replay("tape", FuzzTape); }
TEST(FuzzCorpus, LevelLink) { Replay("level_link", FuzzLevelLink); }
