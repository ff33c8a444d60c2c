// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/editor/test_play.h"

#include "platform/common/key_names.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/key_script.h"
#include "play/game.h"
#include "play/game_run.h"
#include "play/game_tick.h"
#include "tools/editor/scratch_folder.h"
#include "world/settings_file.h"

namespace {

// The device of the editor, seen through a log of the keys the game reads:
// a key read is a key of the script, a poll that finds none an idle tick.
class KeyLog : public Device {
 public:
  explicit KeyLog(Device& inner) : inner_(inner) {}
  bool Open() override { return inner_.Open(); }
  void Show(const Screen& screen) override { inner_.Show(screen); }
  bool KeyReady() override {
    const bool ready = inner_.KeyReady();
    // A poll between the two bytes of an extended key is not counted. Otherwise Token would write
    // that tick as a Tab in front of the key.
    if (!ready && !pendingScan_) ++idle_;
    return ready;
  }
  // An extended key comes as a zero byte and then its scan code. The zero only sets pendingScan_,
  // and the next byte, whatever its value, completes the key, so the pair makes one entry in the
  // log.
  uint8_t TakeKey() override {
    const uint8_t c = inner_.TakeKey();
    if (pendingScan_) {
      pendingScan_ = false;
      Token(ExtendedName(c));
    } else if (c == 0) {
      pendingScan_ = true;
    } else {
      Token(CharacterName(c));
    }
    return c;
  }
  void Sound(int hz) override { inner_.Sound(hz); }
  void Wait(int ms) override { inner_.Wait(ms); }
  int64_t NowMs() override { return inner_.NowMs(); }
  LocalTime Clock() override { return inner_.Clock(); }
  // The inner device's seed is not used: ScriptWins gives the headless device the same constant,
  // so a replay starts from the seed the recorded game had.
  uint32_t RandomSeed() override { return kSolutionSeed; }
  bool Persist() override { return inner_.Persist(); }
  void TextWanted(bool wanted) override { inner_.TextWanted(wanted); }
  void MainMenuUp(bool up) override { inner_.MainMenuUp(up); }
  void Share(std::string_view link) override { inner_.Share(link); }
  void Record(std::string_view event) override { inner_.Record(event); }
  bool Recording() const override { return inner_.Recording(); }

  std::string Script() {
    // Idle ticks after the last key are still only a count, so they must be written out before the
    // script is returned.
    FlushIdle();
    return script_ + "\n";
  }

 private:
  static std::string ExtendedName(uint8_t scan) {
    for (const NamedKey& k : kNamedKeys) {
      if (k.key.character == 0 && k.key.scanCode == scan) return std::string(k.name);
    }
    // With no name in the table both bytes are spelled out: scan code 200 gives "chr:0 chr:200".
    return "chr:0 chr:" + std::to_string(scan);
  }
  static std::string CharacterName(uint8_t c) {
    for (const NamedKey& k : kNamedKeys) {
      if (k.key.character == c && k.key.scanCode == 0) return std::string(k.name);
    }
    // Printable characters go in quotes, the letter a as "a". The space, the quote mark, # and *
    // are left to the numeric form, so # becomes chr:35, unless kNamedKeys has a name for them.
    if (c > ' ' && c < 127 && c != '"' && c != '#' && c != '*') {
      std::string quoted = "\"\"";
      quoted.insert(1, 1, static_cast<char>(c));
      return quoted;
    }
    return "chr:" + std::to_string(c);
  }
  void FlushIdle() {
    // Three idle ticks in a row become Tab*3, a single one plain Tab. Token calls this before it
    // adds a key, which keeps ticks and keys in the order they happened.
    if (idle_ > 0) Append(idle_ == 1 ? "Tab" : "Tab*" + std::to_string(idle_));
    idle_ = 0;
  }
  void Token(const std::string& token) {
    FlushIdle();
    Append(token);
  }
  void Append(const std::string& token) {
    // The test leaves out the joining space: with 75 characters on the line a token of 3 still
    // fits, and the line ends up 79 long.
    if (lineLength_ + token.size() > 78) {
      script_ += "\n";
      lineLength_ = 0;
    } else if (lineLength_ > 0) {
      script_ += " ";
      ++lineLength_;
    }
    script_ += token;
    lineLength_ += token.size();
  }

  Device& inner_;
  std::string script_;
  size_t lineLength_ = 0;
  int idle_ = 0;
  bool pendingScan_ = false;
};

// Level n of the set from its set-up: true when the player flies out of it.
bool PlayOn(Device& device, const std::string& folder, int n, const Settings& settings) {
  Game game(device, folder);
  game.settings = settings;
  if (game.graphics.EnterGraphics() != 0) return false;
  NewGameSetUp(game);
  GameState& s = game.state;
  // The counter starts one below the level wanted. For n = 7 it starts at 6; when the loop ends
  // without a restart, 7 means a win. With a restart asked for, 6 plays the level again and any
  // other value gives up.
  s.level = static_cast<int16_t>(n - 1);
  for (;;) {
    LevelSetUp(game);
    if (RunTickLoop(game) == TickResult::ToMenu) return false;
    if (s.restartLevel == 0) return s.level == n;
    if (s.level + 1 != n) return false;  // a code took the game elsewhere
  }
}

bool WriteSet(const EditorScratch& folder, const LevelSet& set) {
  return folder.Write("kvol2.dat", LevelSetText(set));
}

}  // namespace

bool ScriptWins(const LevelSet& set, int n, const std::string& keys, const Settings& settings) {
  const KeyScript script = ParseKeyScript(keys);
  // A script that does not parse is turned down before any folder is made.
  if (!script.Ok()) return false;
  EditorScratch scratch("vant02-play");
  if (scratch.Path().empty() || !WriteSet(scratch, set)) return false;
  HeadlessOptions options;
  options.script = script.groups;
  options.fixedSeed = true;
  options.seed = kSolutionSeed;
  options.maxMs = 3600000;
  HeadlessDevice device(options);
  try {
    return PlayOn(device, scratch.Path(), n, settings);
  } catch (...) {
    // Anything thrown during the replay counts as a script that does not win. PlayTestLevel has no
    // such catch, so there an exception goes on to the caller, and the scratch folder is still
    // removed on the way.
    return false;
  }
}

PlayOutcome PlayTestLevel(Game& editor, const LevelSet& set, int n) {
  EditorScratch scratch("vant02-play");
  if (scratch.Path().empty() || !WriteSet(scratch, set)) return {};
  // Read once from the editor's own folder and used for both the test play and its replay, so that
  // the two games run under the same settings.
  const Settings settings = ReadSettingsOrDefaults(editor.files);
  KeyLog log(editor.device);
  PlayOutcome outcome;
  outcome.won = PlayOn(log, scratch.Path(), n, settings);
  // A lost game leaves no script. A won game whose replay fails still counts as won, but its keys
  // are not handed over.
  if (outcome.won) {
    const std::string keys = log.Script();
#ifndef __EMSCRIPTEN__
    // The page keeps no solution files: it has nowhere to put them.
    if (ScriptWins(set, n, keys, settings)) outcome.keys = keys;
#endif
  }
  return outcome;
}
