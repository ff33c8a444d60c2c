// SPDX-License-Identifier: GPL-2.0-or-later
// Long play with pseudo-random keys on every level of the level file: after
// every tick the board holds only tile codes, the player stands on the board
// (or where a blast parks him) and no tick blocks. Seeded, so a failure can
// be replayed: VANT02_SOAK_SEED picks the seed, VANT02_SOAK_TICKS the length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>

#include "base/program_exit.h"
#include "play/game_run.h"
#include "play/game_tick.h"
#include "test_kit.h"
#include "world/level_file.h"
#include "world/tiles.h"

namespace {

// An unset or empty variable gives the fallback, but atoll turns text that does not begin with a
// number into 0.
int64_t EnvNumber(const char* name, int64_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoll(value) : fallback;
}

struct SoakBlocked {};

// A keyboard that never runs dry: at each poll a key may have been pressed,
// and waiting for one takes a few virtual milliseconds.
class SoakDevice : public HeadlessDevice {
 public:
  explicit SoakDevice(uint32_t seed) : HeadlessDevice(Options(seed)), random_(seed) {}

  // A drawn key stays pending until TakeKey fetches it, so later polls keep answering true. Polls
  // are counted within one virtual millisecond and the count restarts once the clock has moved, so
  // a loop that polls while time stands still ends in SoakBlocked instead of hanging the test.
  bool KeyReady() override {
    if (scan_ >= 0) return true;
    if (NowMs() != lastPollMs_) {
      lastPollMs_ = NowMs();
      polls_ = 0;
    }
    if (++polls_ > kSpinLimit) throw SoakBlocked{};
    if (!pending_ && Chance(30)) pending_ = NextKey();
    return pending_.has_value();
  }

  // An extended key takes two calls: for {0, 72} the first returns 0 and stores 72 in scan_, the
  // second returns 72 and sets scan_ back to -1. keysTaken_ counts the pair once.
  uint8_t TakeKey() override {
    if (scan_ >= 0) {
      const auto scan = static_cast<uint8_t>(scan_);
      scan_ = -1;
      return scan;
    }
    if (!pending_) {
      // Only this path costs time, 1 to 50 virtual milliseconds; a key already drawn by KeyReady
      // is handed over at once.
      Wait(1 + static_cast<int>(random_() % 50));
      pending_ = NextKey();
    }
    const RawKey k = *pending_;
    pending_.reset();
    ++keysTaken_;
    if (k.character == 0) scan_ = k.scanCode;
    return k.character;
  }

  int64_t KeysTaken() const { return keysTaken_; }

 private:
  static HeadlessOptions Options(uint32_t seed) {
    HeadlessOptions o;
    o.fixedSeed = true;
    o.seed = seed;
    o.maxMs = int64_t{1} << 60;
    return o;
  }

  int scan_ = -1;  // the scan code after a 0 that was taken

  bool Chance(int percent) { return static_cast<int>(random_() % 100) < percent; }

  // Mostly moves, then bombs, pace and sound keys, Enter, any character and
  // any extended key; quitting keys come rarely, so levels are played deep.
  RawKey NextKey() {
    static constexpr uint8_t kArrows[] = {72, 80, 75, 77};
    // Each test sees only the rolls that the ones above left over: 60 to 69 is the space bar, 82
    // to 93 any character, and only 99 reaches the quitting keys.
    const int roll = static_cast<int>(random_() % 100);
    if (roll < 60) return RawKey{0, kArrows[random_() % 4]};
    if (roll < 70) return RawKey{' ', 0};
    if (roll < 74) return RawKey{0, static_cast<uint8_t>(random_() % 2 ? 71 : 79)};
    if (roll < 78) return RawKey{static_cast<uint8_t>(random_() % 2 ? '-' : '+'), 0};
    if (roll < 82) return RawKey{13, 0};
    if (roll < 94) {
      // Gives 1 to 255, never 0, because a 0 character announces a scan code.
      uint8_t c = static_cast<uint8_t>(1 + random_() % 255);
      if (c == 27 || c == 'q' || c == 'Q') c = 'x';
      return RawKey{c, 0};
    }
    if (roll < 99) {
      uint8_t scan = static_cast<uint8_t>(59 + random_() % 25);
      if (scan == 81) scan = 80;  // Page Down quits
      return RawKey{0, scan};
    }
    static constexpr uint8_t kQuits[] = {27, 'q', 'Q'};
    return RawKey{kQuits[random_() % 3], 0};
  }

  std::mt19937 random_;
  std::optional<RawKey> pending_;
  int64_t lastPollMs_ = -1;
  int64_t polls_ = 0;
  int64_t keysTaken_ = 0;
};

// A plain tile of the table; the Satan's two markers are asked for apart.
bool IsTableCode(TileCode v) { return v < kTileCount && FindTile(v) != nullptr; }

// Adds up over several SoakLevel calls; it is an out parameter because gtest's ASSERT macros need
// a function that returns void.
struct SoakResult {
  int64_t ticks = 0;
  std::set<int> levelsPlayed;
};

// Plays from level `level` for `ticks` ticks; a game that ends or leaves the
// file starts again there.
void SoakLevel(const std::string& levelFile, int level, int64_t ticks, uint32_t seed,
               SoakResult& result) {
  SoakDevice device(seed);
  TempFolder folder;
  std::filesystem::copy_file(levelFile, folder.File("KVOL2.DAT"));
  Game game(device, folder.Path());
  FrontEnd front(game);  // the save and load boxes of F2 and F3
  game.settings = Settings{1, 1, 0, 66};
  const std::string replay =
      "VANT02_SOAK_SEED=" + std::to_string(seed) + " level " + std::to_string(level);
  GameState& s = game.state;
  bool satanCodesAllowed = false;
  auto startGame = [&] {
    s.loadedGame = 0;
    NewGameSetUp(game);
    // One below the wanted level, because the set-up of a fresh game goes on to s.level + 1: to
    // play level 7, 6 is stored.
    s.level = static_cast<int16_t>(level - 1);
  };

  try {
    ASSERT_EQ(game.graphics.EnterGraphics(), 0);
    startGame();
    bool setUp = true;
    for (int64_t tick = 0; tick < ticks; ++tick) {
      const int64_t startMs = device.NowMs();
      const int64_t startKeys = device.KeysTaken();
      const std::string where = replay + " tick " + std::to_string(tick);
      if (setUp) {
        // A loaded game or a restart needs no next level. Otherwise, after the last level of the
        // file, s.level + 1 is missing and the game starts over before LevelSetUp would look for
        // it. Level 0 is the fresh start for level 1 and is let through.
        if (s.loadedGame != 1 && s.restartLevel == 0 && s.level >= 1 &&
            !LevelInFile(game.files, game.state.levelFileName, s.level + 1)) {
          startGame();
        }
        LevelSetUp(game);
        result.levelsPlayed.insert(s.level);
        // Decided anew at each set-up and kept for all ticks of the level: level 50 may hold the
        // two codes at any time, another level only if its map starts with one.
        satanCodesAllowed = s.level == 50;
        for (int y = 0; y < Board::Rows && !satanCodesAllowed; ++y) {
          for (int x = 0; x < Board::Columns; ++x) {
            const TileCode v = game.board.Get(x, y);
            satanCodesAllowed |= v == Tile::SatanTrigger || v == Tile::SatanDefeated;
          }
        }
        setUp = false;
      }
      const TickResult r = GameTick(game);
      ++result.ticks;

      for (int y = 0; y < Board::Rows; ++y) {
        for (int x = 0; x < Board::Columns; ++x) {
          const TileCode v = game.board.Get(x, y);
          const bool ok = IsTableCode(v) || (satanCodesAllowed &&
                                             (v == Tile::SatanTrigger || v == Tile::SatanDefeated));
          ASSERT_TRUE(ok) << where << ": cell (" << x << ", " << y << ") holds " << v;
        }
      }
      const bool parked = s.playerX == 100 && s.playerY == 100;
      ASSERT_TRUE(Board::OnBoard(s.playerX, s.playerY) || parked)
          << where << ": player at (" << s.playerX << ", " << s.playerY << ")";
      // Keys drawn by KeyReady cost no virtual time, so the clock alone would not catch a tick
      // that swallows them; hence the second limit on keys.
      ASSERT_LE(device.NowMs() - startMs, 600000) << where << ": ten virtual minutes in one tick";
      ASSERT_LE(device.KeysTaken() - startKeys, 20000) << where << ": keys swallowed in one tick";

      // The menu means a fresh game, while ToLevelSetUp keeps the state, so that the next set-up
      // can go on, restart or take up a loaded game.
      if (r == TickResult::ToMenu) {
        startGame();
        setUp = true;
      } else if (r == TickResult::ToLevelSetUp) {
        setUp = true;
      }
    }
  } catch (const ProgramExit& e) {
    FAIL() << replay << ": the program ended with " << e.code << " " << e.report;
  } catch (const SoakBlocked&) {
    FAIL() << replay << ": the program polls for keys while no time passes";
  } catch (const HeadlessStop&) {
    FAIL() << replay << ": the headless machine stopped";
  }
}

// Counts up from level 1 and stops at the first one missing, or at 50.
int LevelsIn(const std::string& levelFile) {
  TestGame t;
  std::filesystem::copy_file(levelFile, t.folder.File("KVOL2.DAT"));
  int n = 0;
  while (n < 50 && LevelInFile(t.game->files, t.game->state.levelFileName, n + 1)) ++n;
  return n;
}

// One level with every tile of the table, the samurai and two teleporters,
// inside a frame of armour as every level has.
std::string EveryTileLevel() {
  std::string kinds;
  for (const TileInfo& t : AllTiles()) {
    // Tiles without a level character cannot be written to a map; '4', '8' and '9' are left out
    // because each gets one fixed cell below.
    if (t.levelChar != '\0' && t.levelChar != ' ' && t.levelChar != '4' && t.levelChar != ';' &&
        t.levelChar != '8' && t.levelChar != '9') {
      kinds += t.levelChar;
    }
  }
  LevelBlock b;
  b.map.assign(48, "");
  const char frame = LevelCharForTile(Tile::Armour);
  for (int y = 0; y <= 46; ++y) {
    std::string row(64, ' ');
    for (int x = 0; x < 64; ++x) {
      if (y == 0 || y == 46 || x == 0 || x == 63) {
        row[x] = frame;
      } else if ((x * 7 + y * 3) % 5 == 0) {
        // Fills one inner cell in five: (1, 1) gives 10 and takes kinds[30 % size], while (2, 1)
        // gives 17 and stays blank.
        row[x] = kinds[static_cast<size_t>(x * 13 + y * 17) % kinds.size()];
      }
    }
    b.map[y] = row;
  }
  // Indexed row first, so this is x 30, y 20. The fixed cells come after the fill, which would
  // otherwise overwrite them.
  b.map[20][30] = '4';
  b.map[10][10] = '1';
  b.map[5][40] = '8';
  b.map[40][20] = '9';
  b.diamondsNeeded = 3;
  b.bombs = 5;
  b.blueKeys = 2;
  b.brownKeys = 2;
  b.tickDelay = 5;
  b.bombFuse = 8;
  return LevelFileText({b});
}

}  // namespace

TEST(PlaySoak, ALevelWithEveryTileSurvivesRandomPlay) {
  TempFolder work;
  work.Write("KVOL2.DAT", EveryTileLevel());
  const uint32_t seed = static_cast<uint32_t>(EnvNumber("VANT02_SOAK_SEED", 1));
  const int64_t ticks = std::max<int64_t>(1000, EnvNumber("VANT02_SOAK_TICKS", 1000000) / 20);
  SoakResult result;
  for (uint32_t run = 0; run < 4; ++run) {
    SoakLevel(work.File("KVOL2.DAT"), 1, ticks / 4, seed + run, result);
    // A failed ASSERT only leaves SoakLevel, so the loop has to stop itself.
    if (HasFatalFailure()) return;
  }
  // Four equal runs drop the remainder: 1001 ticks become 4 times 250, or 1000.
  EXPECT_EQ(result.ticks, ticks / 4 * 4);
}

TEST(PlaySoak, EveryShippedLevelSurvivesRandomPlay) {
  const std::string levelFile = SourceDataDir() + "/KVOL2.DAT";
  if (!std::filesystem::exists(levelFile)) GTEST_SKIP() << "no level file in data/";
  const int levels = LevelsIn(levelFile);
  ASSERT_GT(levels, 0);
  const uint32_t seed = static_cast<uint32_t>(EnvNumber("VANT02_SOAK_SEED", 1));
  const int64_t ticks = EnvNumber("VANT02_SOAK_TICKS", 1000000);
  SoakResult result;
  for (int level = 1; level <= levels; ++level) {
    // The added tick makes up for the division: with 7 levels, 1000000 ticks become 7 times
    // 142858, or 1000006. With at most 50 levels, seed 1 uses 101 to 150 and seed 2 starts at 201,
    // so neighbouring seeds share no run.
    SoakLevel(levelFile, level, ticks / levels + 1, seed * 100 + static_cast<uint32_t>(level),
              result);
    if (HasFatalFailure()) return;
  }
  EXPECT_GE(result.ticks, ticks);
  for (int level = 1; level <= levels; ++level) EXPECT_TRUE(result.levelsPlayed.count(level));
}
