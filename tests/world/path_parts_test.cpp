// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/path_parts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A path, its folder ("." for none) and its name.
struct PathCase {
  const char* path;
  const char* folder;
  const char* name;
};

// A bare name has the folder ".", a trailing slash gives an empty name, and doubled slashes before
// the name are dropped from the folder: "a//b" gives "a". A path of slashes alone keeps them all.
constexpr PathCase kPathCases[] = {
    {"a", ".", "a"},       {"a/b", "a", "b"},        {"/a", "/", "a"},
    {"/", "/", ""},        {"//", "//", ""},         {"//a", "/", "a"},
    {"///a", "/", "a"},    {"a//b", "a", "b"},       {"a/b/", "a/b", ""},
    {"a/", "a", ""},       {"./a", ".", "a"},        {"../a/b", "../a", "b"},
    {"a/./b", "a/.", "b"}, {"/a/b//c", "/a/b", "c"}, {".", ".", "."},
    {"..", ".", ".."},     {"/..", "/", ".."},       {"saves/KVOL2.SAV", "saves", "KVOL2.SAV"},
};

TEST(PathParts, TakesAPathApartAsTheLibraryDoes) {
  for (const PathCase& c : kPathCases) {
    EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
    EXPECT_EQ(NameOfPath(c.path), c.name) << c.path;
    // The table is checked against the standard library too, so a wrong row cannot pass unnoticed.
    const std::filesystem::path library(c.path);
    const std::string parent = library.parent_path().string();
    // The library gives an empty parent for a bare name where FolderOfPath gives ".".
    EXPECT_EQ(FolderOfPath(c.path), parent.empty() ? "." : parent) << c.path;
    EXPECT_EQ(NameOfPath(c.path), library.filename().string()) << c.path;
  }
}

}  // namespace
