// SPDX-License-Identifier: GPL-2.0-or-later
// What the editor does to a level set, as whole actions that can be taken
// back and done again without limit: a drag of the brush is one action, a
// flood fill is one, a level moved in the set is one.
#pragma once

#include <string>
#include <vector>

#include "tools/editor/level_set.h"

// One action's change. Most change cells or fields of one level and keep
// just the levels that changed; adding, removing or moving levels keeps the
// whole list before and after.
struct SetChange {
  struct Level {
    size_t index;
    EditLevel before, after;
  };
  std::vector<Level> levels;
  bool wholeList = false;
  std::vector<EditLevel> listBefore, listAfter;
};

class EditHistory {
 public:
  explicit EditHistory(LevelSet set) : set_(std::move(set)) {}

  const LevelSet& Set() const { return set_; }

  // Starts an action on a copy of the set; Commit records it when it changed
  // anything. An action left open is what a drag builds up.
  LevelSet& Begin();
  void Commit();
  bool Open() const { return open_; }

  bool Undo();
  bool Redo();
  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  // Counts every committed, undone or redone action: "changed since".
  int Revision() const { return revision_; }

 private:
  LevelSet set_;
  LevelSet before_;
  bool open_ = false;
  std::vector<SetChange> done_;
  std::vector<SetChange> undone_;
  int revision_ = 0;
};
