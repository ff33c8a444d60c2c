// SPDX-License-Identifier: GPL-2.0-or-later
#include "levels/solution_replay.h"

#include <cstdio>

#include "platform/headless/key_script.h"
#include "play/game_run.h"
#include "play/game_tick.h"
#include "test_kit.h"

// Plays a level's key script through a headless game and puts the first thing that goes wrong into
// words. Replay parses the script found by SolutionPath, prepares a fresh game, calls LevelSetUp
// once and then GameTick until the level is left, a check fails or HeadlessStop is thrown.
std::string SolutionPath(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "solutions/%02d.keys", level);
  return SourceDataDir() + "/" + name;
}

std::string Replay(int level, const std::function<std::string(const Game&)>& watch) {
  const std::string script = ReadWholeFile(SolutionPath(level));
  if (script.empty()) return "no solution file " + SolutionPath(level);
  KeyScript keys = ParseKeyScript(script);
  if (!keys.Ok()) return "solution: " + keys.error;
  HeadlessOptions options;
  options.script = keys.groups;
  // With the seed fixed, the same keys meet the same random numbers on every run.
  options.fixedSeed = true;
  options.seed = 1996;
  options.maxMs = 3600000;
  TestGame t(options);
  t.folder.Write("KVOL2.DAT", ShippedFile("KVOL2.DAT"));
  Game& game = *t.game;
  game.settings = Settings{};
  GameState& s = game.state;
  s.lives = 2;
  // One below the level asked for: level 7 starts from 6, and the check on leaving expects 7.
  s.level = static_cast<int16_t>(level - 1);
  int tick = 0;
  try {
    LevelSetUp(game);
    for (;; ++tick) {
      const TickResult result = GameTick(game);
      if (watch) {
        // The watch is asked before the other checks, so its fault is the one reported when a life
        // is lost on the same tick.
        if (const std::string fault = watch(game); !fault.empty()) {
          return fault + " at tick " + std::to_string(tick);
        }
      }
      if (s.lives < 2) return "life lost at tick " + std::to_string(tick);
      if (result == TickResult::ToMenu) return "back to the menu at tick " + std::to_string(tick);
      // A win and a restart both come back as this result; restartLevel and the level number tell
      // them apart.
      if (result == TickResult::ToLevelSetUp) {
        if (s.restartLevel != 0 || s.level != level) {
          return "level restarted at tick " + std::to_string(tick);
        }
        if (game.board.Get(s.playerX, s.playerY) != Tile::Airport) {
          return "left the level off the airport at tick " + std::to_string(tick);
        }
        if (level == 50 && game.board.Get(28, 16) != Tile::SatanDefeated) {
          return "left level 50 with the Satan alive at tick " + std::to_string(tick);
        }
        return "";
      }
    }
  } catch (const HeadlessStop& stop) {
    // The stop can come out of LevelSetUp too, and then tick is still 0.
    return std::string(stop.cause == HeadlessStop::Cause::Timeout ? "time ran out"
                                                                  : "keys ran out") +
           " at tick " + std::to_string(tick) + " with the player at (" +
           std::to_string(s.playerX) + ", " + std::to_string(s.playerY) + "), " +
           std::to_string(s.diamonds) + " of " + std::to_string(s.diamondsNeeded) + " diamonds";
  }
}
