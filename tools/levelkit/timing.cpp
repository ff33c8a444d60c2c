// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/levelkit/timing.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/program_exit.h"
#include "platform/common/key_names.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/key_script.h"
#include "play/game.h"
#include "play/game_run.h"
#include "play/game_tick.h"

namespace {

constexpr uint32_t kSeed = 1996;
// Idle ticks a shifted solution may take after its last key to reach the airport.
constexpr int kSlackTicks = 100;
constexpr int16_t kIdle = -1;

// What the solution gives on one tick: a character read, or none.
struct PlannedTick {
  int16_t character = kIdle;
  int key = -1;      // the solution's key the character belongs to (from 0)
  int x = 0, y = 0;  // where the player stood as play read it
};

// Everything that decides how play goes on from a tick: the board, the play
// state, the settings and the random numbers. The screen only shows them.
struct Snapshot {
  Board board;
  GameState state;
  Settings settings;
  uint64_t random = 0;
  std::vector<int64_t> numbers;  // the state's integer fields, for a quick comparison
};

void NumbersOf(const GameState& s, std::vector<int64_t>& numbers) {
  numbers.clear();
  ForEachField(s, [&](const char*, const auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, int64_t>) numbers.push_back(value);
  });
}

Snapshot Take(const Game& game) {
  Snapshot snap{game.board, game.state, game.settings, game.console.RandomState(), {}};
  NumbersOf(game.state, snap.numbers);
  return snap;
}

// scratch holds the game's numbers between calls, so that no call allocates.
bool Same(const Game& game, const Snapshot& snap, std::vector<int64_t>& scratch) {
  if (std::memcmp(&game.board, &snap.board, sizeof(Board)) != 0) return false;
  NumbersOf(game.state, scratch);
  return game.console.RandomState() == snap.random && scratch == snap.numbers &&
         game.state.levelText == snap.state.levelText && game.state.codeText == snap.state.codeText;
}

// The headless machine, noting the characters play reads.
class RecordingDevice : public Device {
 public:
  explicit RecordingDevice(HeadlessOptions options) : inner_(std::move(options)) {}
  bool Open() override { return true; }
  void Show(const Screen& screen) override { inner_.Show(screen); }
  bool KeyReady() override { return inner_.KeyReady(); }
  uint8_t TakeKey() override {
    const uint8_t c = inner_.TakeKey();
    taken.push_back(Taken{c, watched->playerX, watched->playerY});
    return c;
  }
  void Sound(int hz) override { inner_.Sound(hz); }
  void Wait(int ms) override { inner_.Wait(ms); }
  int64_t NowMs() override { return inner_.NowMs(); }
  LocalTime Clock() override { return inner_.Clock(); }
  uint32_t RandomSeed() override { return inner_.RandomSeed(); }
  bool Recording() const override { return false; }

  // A character read, and where the player stood as play read it.
  struct Taken {
    uint8_t character;
    int16_t x, y;
  };
  std::vector<Taken> taken;
  const GameState* watched = nullptr;

 private:
  HeadlessDevice inner_;
};

// Offers play one character on the ticks the plan gives one, none on the others.
class PlanDevice : public Device {
 public:
  struct NoKey {};
  bool Open() override { return true; }
  void Show(const Screen&) override {}
  bool KeyReady() override { return offered_ != kIdle; }
  uint8_t TakeKey() override {
    if (offered_ == kIdle) throw NoKey{};
    const auto c = static_cast<uint8_t>(offered_);
    offered_ = kIdle;
    return c;
  }
  void Sound(int) override {}
  void Wait(int ms) override { nowMs_ += ms > 0 ? ms : 0; }
  int64_t NowMs() override { return nowMs_; }
  LocalTime Clock() override { return {}; }
  uint32_t RandomSeed() override { return kSeed; }
  bool Recording() const override { return false; }
  void Offer(int16_t character) { offered_ = character; }

 private:
  int16_t offered_ = kIdle;
  int64_t nowMs_ = 0;
};

std::string Cell(int x, int y) {
  return std::string("(") + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The level's set-up as a new game's jump to it gives it.
void SetUp(Game& game, int level) {
  game.settings = Settings{};
  game.state.lives = 2;
  game.state.level = static_cast<int16_t>(level - 1);
  LevelSetUp(game);
}

struct Outcome {
  bool won = false;
  std::string what;  // how it was lost
};

// After one tick: won, lost, or going on (nothing).
std::optional<Outcome> Judge(const Game& game, TickResult result, int level, int tick) {
  const GameState& s = game.state;
  const std::string at = " at tick " + std::to_string(tick) + " at " + Cell(s.playerX, s.playerY);
  if (s.lives < 2) return Outcome{false, "a life is lost" + at};
  if (result == TickResult::ToMenu) return Outcome{false, "play goes back to the menu" + at};
  if (result != TickResult::ToLevelSetUp) return std::nullopt;
  if (s.restartLevel != 0 || s.level != level) return Outcome{false, "the level restarts" + at};
  if (game.board.Get(s.playerX, s.playerY) != Tile::Airport) {
    return Outcome{false, "the player leaves off the airport" + at};
  }
  if (InHell(s) && game.board.Get(28, 16) != Tile::SatanDefeated) {
    return Outcome{false, "the player leaves with the Satan alive" + at};
  }
  return Outcome{true, ""};
}

std::string KeyName(RawKey key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.key.character == key.character && named.key.scanCode == key.scanCode) {
      return std::string(named.name);
    }
  }
  if (key.character > 32 && key.character < 127 && key.character != '"') {
    return std::string("\"").append(1, static_cast<char>(key.character)).append("\"");
  }
  return "chr:" + std::to_string(key.character);
}

// A character play gives no command for: a pause in the solution.
bool CommandsNothing(int16_t c) {
  if (c == kIdle) return true;
  const std::string_view commands = "HKMPGO-+;qQ Cc<=";
  return c != 0 && c != Key::Esc && commands.find(static_cast<char>(c)) == std::string_view::npos;
}

class TimingCheck {
 public:
  TimingCheck(const std::string& folder, int level, int probe)
      : folder_(folder), level_(level), probe_(probe) {}

  TimingReport Run(const std::string& solution, TimingDepth depth) {
    TimingReport report;
    if (!Baseline(solution, report)) return report;
    report.tickMs = tickMs_;
    report.keys = static_cast<int>(keys_.size());
    worker_ = std::make_unique<Game>(device_, folder_);
    SetUp(*worker_, level_);
    const bool full = depth == TimingDepth::Full;
    const std::vector<Wait> waits = Waits();
    report.waits = static_cast<int>(waits.size());
    // Every key one tick later.
    for (int t = 0; t < static_cast<int>(plan_.size()); ++t) {
      if (!StartsKey(t)) continue;
      ++report.shifts;
      const Outcome o = Play(t, 1, t);
      if (!o.won) {
        report.faults.push_back(Fault(TimingFault::Shift::Later, t, o.what));
        if (!full) return report;
      }
    }
    // Every wait one tick shorter.
    for (const Wait& w : waits) {
      ++report.shifts;
      const Outcome o = Play(w.end - 1, 0, w.end);
      if (!o.won) {
        report.faults.push_back(Fault(TimingFault::Shift::Shorter, w.end, o.what));
        if (!full) return report;
      }
    }
    if (full) report.narrowest = Narrowest();
    return report;
  }

 private:
  // A run of pause ticks [begin, end) before the tick `end`, which reads a key.
  struct Wait {
    int begin = 0, end = 0;
  };

  // Replays the solution as written, noting what it gives on each tick and
  // how the game stood before it.
  bool Baseline(const std::string& solution, TimingReport& report) {
    const KeyScript script = ParseKeyScript(solution);
    if (!script.Ok()) {
      report.error = "the solution cannot be read: " + script.error;
      return false;
    }
    for (const KeyGroup& group : script.groups) {
      keys_.insert(keys_.end(), group.keys.begin(), group.keys.end());
    }
    LinesOf(solution);
    HeadlessOptions options;
    options.script = script.groups;
    options.fixedSeed = true;
    options.seed = kSeed;
    RecordingDevice device(options);
    Game game(device, folder_);
    device.watched = &game.state;
    std::vector<int> keyOfCharacter;
    for (size_t k = 0; k < keys_.size(); ++k) {
      keyOfCharacter.push_back(static_cast<int>(k));
      if (keys_[k].character == 0) keyOfCharacter.push_back(static_cast<int>(k));
    }
    try {
      SetUp(game, level_);
      tickMs_ = game.state.tickDelay;
      for (int tick = 0;; ++tick) {
        snapshots_.push_back(Take(game));
        const size_t before = device.taken.size();
        const TickResult result = GameTick(game);
        PlannedTick planned;
        if (device.taken.size() > before) {
          const RecordingDevice::Taken& taken = device.taken.back();
          planned = PlannedTick{taken.character, keyOfCharacter[before], taken.x, taken.y};
        }
        plan_.push_back(planned);
        if (const auto outcome = Judge(game, result, level_, tick)) {
          if (!outcome->won) report.error = "the solution itself fails: " + outcome->what;
          return outcome->won;
        }
      }
    } catch (const HeadlessStop&) {
      report.error = "the solution's keys run out before the departure at " +
                     Cell(game.state.playerX, game.state.playerY);
    } catch (const ProgramExit& exit) {
      report.error = "the level cannot be loaded: " + exit.report;
    }
    return false;
  }

  // Each key's line in the solution: the lines read one by one hold the same keys.
  void LinesOf(const std::string& solution) {
    size_t start = 0;
    for (int line = 1; start <= solution.size(); ++line) {
      size_t end = solution.find('\n', start);
      if (end == std::string::npos) end = solution.size();
      const KeyScript one = ParseKeyScript(std::string_view(solution).substr(start, end - start));
      if (!one.Ok()) break;
      for (const KeyGroup& group : one.groups)
        lineOfKey_.insert(lineOfKey_.end(), group.keys.size(), line);
      start = end + 1;
    }
    if (lineOfKey_.size() != keys_.size()) lineOfKey_.assign(keys_.size(), 0);
  }

  bool StartsKey(int t) const {
    return plan_[t].key >= 0 && (t == 0 || plan_[t - 1].key != plan_[t].key);
  }

  // The pause ticks that count as waiting: on a rolling wheel the first key
  // that commands nothing brakes it and is a key, not a wait.
  bool Pause(int t) const {
    if (!CommandsNothing(plan_[t].character)) return false;
    if (plan_[t].character == kIdle) return true;
    const GameState& s = snapshots_[t].state;
    return !(s.hasWheel == 1 && (s.lastKey == Key::Up || s.lastKey == Key::Down ||
                                 s.lastKey == Key::Left || s.lastKey == Key::Right));
  }

  std::vector<Wait> Waits() const {
    std::vector<Wait> waits;
    const int n = static_cast<int>(plan_.size());
    for (int t = 0; t < n;) {
      if (!Pause(t)) {
        ++t;
        continue;
      }
      Wait w{t, t};
      while (w.end < n && Pause(w.end)) ++w.end;
      t = w.end;
      if (w.end < n && plan_[w.end].key >= 0) waits.push_back(w);
    }
    return waits;
  }

  // Plays on from the tick `from` as the solution stood before it: `idle`
  // ticks without a key, then the solution's ticks from `resume` on. Once the
  // game stands as the solution's did before the same tick, the rest plays
  // as the solution does, which wins.
  Outcome Play(int from, int idle, int resume) {
    Game& game = *worker_;
    const Snapshot& start = snapshots_[from];
    game.board = start.board;
    game.state = start.state;
    game.settings = start.settings;
    game.console.SetRandomState(start.random);
    const int last = static_cast<int>(plan_.size()) + idle + kSlackTicks;
    int u = resume;
    for (int tick = from; tick < last; ++tick) {
      const bool pausing = tick < from + idle;
      if (!pausing && u < static_cast<int>(snapshots_.size()) &&
          Same(game, snapshots_[u], scratch_)) {
        return Outcome{true, ""};
      }
      device_.Offer(pausing || u >= static_cast<int>(plan_.size()) ? kIdle : plan_[u].character);
      TickResult result;
      try {
        result = GameTick(game);
      } catch (const PlanDevice::NoKey&) {
        return Outcome{false, "play waits for a key at tick " + std::to_string(tick)};
      }
      if (!pausing) ++u;
      if (const auto outcome = Judge(game, result, level_, tick)) return *outcome;
    }
    return Outcome{false, "the keys run out with the player at " +
                              Cell(game.state.playerX, game.state.playerY) + ", " +
                              std::to_string(game.state.diamonds) + " of " +
                              std::to_string(game.state.diamondsNeeded) + " diamonds"};
  }

  void Describe(int t, int& key, std::string& name, int& line, int& tick, int& x, int& y) const {
    const int k = plan_[t].key;
    key = k + 1;
    name = KeyName(keys_[k]);
    line = lineOfKey_[k];
    tick = t;
    x = plan_[t].x;
    y = plan_[t].y;
  }

  TimingFault Fault(TimingFault::Shift shift, int t, std::string outcome) const {
    TimingFault f;
    f.shift = shift;
    Describe(t, f.key, f.keyName, f.line, f.tick, f.x, f.y);
    f.outcome = std::move(outcome);
    return f;
  }

  // Each key's span, probed up to probe_ ticks either way; the narrowest.
  std::optional<TimingWindow> Narrowest() {
    std::vector<int> waitBefore(plan_.size(), 0);
    for (const Wait& w : Waits()) waitBefore[w.end] = w.end - w.begin;
    std::optional<TimingWindow> narrowest;
    for (int t = 0; t < static_cast<int>(plan_.size()); ++t) {
      if (!StartsKey(t) || CommandsNothing(plan_[t].character)) continue;
      TimingWindow w;
      while (w.late < probe_ && Play(t, w.late + 1, t).won) ++w.late;
      const int most = std::min(probe_, waitBefore[t]);
      while (w.early < most && Play(t - w.early - 1, 0, t).won) ++w.early;
      w.wider = w.late == probe_ && w.early == most;
      const auto rank = [](const TimingWindow& x) { return std::pair(x.wider, x.Ticks()); };
      if (narrowest && !(rank(w) < rank(*narrowest))) continue;
      Describe(t, w.key, w.keyName, w.line, w.tick, w.x, w.y);
      narrowest = w;
    }
    return narrowest;
  }

  std::string folder_;
  int level_;
  int probe_;
  std::vector<RawKey> keys_;
  std::vector<int> lineOfKey_;
  std::vector<PlannedTick> plan_;
  std::vector<Snapshot> snapshots_;  // before each tick of the plan
  std::vector<int64_t> scratch_;
  int tickMs_ = 0;
  PlanDevice device_;
  std::unique_ptr<Game> worker_;
};

std::string KeyText(int key, const std::string& name, int line) {
  std::string text = "key " + std::to_string(key) + " (" + name;
  if (line > 0) text += ", line " + std::to_string(line);
  return text + ")";
}

}  // namespace

TimingReport CheckTiming(const std::string& folder, int level, const std::string& solution,
                         TimingDepth depth, int probe) {
  return TimingCheck(folder, level, probe).Run(solution, depth);
}

std::string DescribeFault(const TimingFault& f) {
  return KeyText(f.key, f.keyName, f.line) + " at tick " + std::to_string(f.tick) + " at " +
         Cell(f.x, f.y) +
         (f.shift == TimingFault::Shift::Later ? ", one tick later: "
                                               : ", the wait before it one tick shorter: ") +
         f.outcome;
}

std::string DescribeWindow(const TimingWindow& w, int tickMs) {
  return std::string(w.wider ? "at least " : "") + std::to_string(w.Ticks()) + " ticks (" +
         std::to_string(w.Ticks() * tickMs) + " ms): " + KeyText(w.key, w.keyName, w.line) +
         " at tick " + std::to_string(w.tick) + " at " + Cell(w.x, w.y) + ", " +
         std::to_string(w.early) + " sooner, " + std::to_string(w.late) + " later";
}
