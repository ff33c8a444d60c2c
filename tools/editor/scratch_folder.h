// SPDX-License-Identifier: GPL-2.0-or-later
// A private folder of the editor's own for a level set the game's loader
// reads (the checker's, a test play's), removed with everything in it when
// it goes. Plain C library calls: the page's program carries no file streams.
#pragma once

#include <string>
#include <string_view>

class EditorScratch {
 public:
  explicit EditorScratch(std::string_view prefix);
  ~EditorScratch();
  EditorScratch(const EditorScratch&) = delete;
  EditorScratch& operator=(const EditorScratch&) = delete;

  // Empty when no folder could be made.
  const std::string& Path() const { return path_; }
  // Writes the file of that name in the folder; false when it could not.
  bool Write(std::string_view name, std::string_view content) const;

 private:
  std::string path_;
};
