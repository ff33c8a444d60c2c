// SPDX-License-Identifier: GPL-2.0-or-later
// The folder and the name of a path, taken apart as std::filesystem::path
// does, without the library: the page's program is downloaded, and it is big.
#pragma once

#include <string>
#include <string_view>

// The folder that holds path: "a" for "a/b", "/" for "/a", path itself for
// "/"; "." for a bare name.
std::string FolderOfPath(std::string_view path);

// The last part of path after its last slash: "" for "a/" and "/".
std::string_view NameOfPath(std::string_view path);
