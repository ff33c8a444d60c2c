// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/editor/edit_history.h"

LevelSet& EditHistory::Begin() {
  if (!open_) {
    before_ = set_;
    open_ = true;
  }
  return set_;
}

void EditHistory::Commit() {
  if (!open_) return;
  open_ = false;
  if (set_ == before_) return;
  SetChange change;
  if (set_.levels.size() == before_.levels.size()) {
    for (size_t i = 0; i < set_.levels.size(); ++i) {
      if (set_.levels[i] != before_.levels[i]) {
        change.levels.push_back({i, std::move(before_.levels[i]), set_.levels[i]});
      }
    }
  } else {
    change.wholeList = true;
    change.listBefore = std::move(before_.levels);
    change.listAfter = set_.levels;
  }
  before_ = {};
  done_.push_back(std::move(change));
  undone_.clear();
  ++revision_;
}

bool EditHistory::Undo() {
  Commit();
  if (done_.empty()) return false;
  const SetChange& change = done_.back();
  if (change.wholeList) set_.levels = change.listBefore;
  for (const auto& level : change.levels) set_.levels[level.index] = level.before;
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  ++revision_;
  return true;
}

bool EditHistory::Redo() {
  Commit();
  if (undone_.empty()) return false;
  const SetChange& change = undone_.back();
  if (change.wholeList) set_.levels = change.listAfter;
  for (const auto& level : change.levels) set_.levels[level.index] = level.after;
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  ++revision_;
  return true;
}
