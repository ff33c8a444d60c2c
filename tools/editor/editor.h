// SPDX-License-Identifier: GPL-2.0-or-later
// The level editor: a level set drawn as the game draws its board, changed
// by keys (and the pointer), checked after every change, played at once, and
// saved as the game writes its files. It runs on whatever device its game
// record reaches, like the game itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/device.h"
#include "tools/editor/edit_history.h"
#include "tools/editor/editor_check.h"
#include "tools/editor/editor_keys.h"

class Game;

// The exit code when the file to edit is not a level set the editor can
// write back as it was (a row not 64 long, a block cut short...).
inline constexpr int kBadLevelSetExitCode = 78;

struct PlayOutcome {
  bool won = false;
  std::string keys;  // the key script of a won game, as a solution holds it
};

class Editor {
 public:
  // Edits the level file fileName of the game's folder; a file that is not
  // there starts a set of one new level.
  Editor(Game& game, std::string fileName);
  // Edits start (a level that came in a link), not yet saved: Save writes it
  // as the level file fileName of the game's folder.
  Editor(Game& game, std::string fileName, LevelSet start);

  // Runs until Esc (twice, when there are changes not saved); returns the
  // program's exit code.
  int Run();

  // For tests: one command as a key would give it, and what is shown.
  void Do(EditCommand command);
  const LevelSet& Set() const { return history_.Set(); }
  int Level() const { return level_; }
  const LevelCheck& Check();
  const std::string& Message() const { return message_; }
  bool Won() const { return wonRevision_ == history_.Revision(); }

 private:
  EditLevel& Editing();
  const EditLevel& Current() const;
  char CurrentChar() const;
  void Draw();
  void DrawBoard();
  void DrawMarks();
  void DrawStrips();
  void RunPalette();
  void RunFields();
  void PlayLevel();
  void KeepSolution();
  void Save();
  void Load();
  void LevelAction(EditCommand command);
  void Say(std::string text) { message_ = std::move(text); }
  // The next key (character, and scan code for an extended key) or pointer event.
  struct Input {
    bool isPointer = false;
    PointerEvent pointer;
    uint8_t character = 0, scanCode = 0;
  };
  Input NextInput();
  void HandlePointer(const PointerEvent& event);
  std::string MechanicsFileName() const;
  void ReadMechanics();
  std::string MechanicsText() const;
  std::vector<Mechanic> MechanicsOf(const EditLevel& level) const;

  Game& game_;
  std::string fileName_;
  EditHistory history_;
  int level_ = 0;  // from 0
  int cursorX_ = 2, cursorY_ = 2;
  size_t tile_ = 0;  // in the palette
  std::optional<std::pair<int, int>> anchor_;
  LevelCheck check_;
  int checkedRevision_ = -1;
  int checkedLevel_ = -1;
  size_t finding_ = 0;
  bool showReach_ = false;
  std::string message_;
  int savedRevision_ = 0;
  int wonRevision_ = -1;
  int wonLevel_ = -1;
  std::string wonKeys_;
  bool quitAsked_ = false;
  bool dragging_ = false;
  size_t helpPage_ = 0;
};
