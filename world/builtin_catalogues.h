// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogues of data/lang/, built into the program so that every device
// speaks them wherever its game folder is; the page's program reads those the
// page fetched for its language.
#pragma once

#include <span>
#include <string_view>

struct BuiltInCatalogue {
  std::string_view code;    // the file's name: "en" for en.po
  std::string_view poText;  // the whole file
};

std::span<const BuiltInCatalogue> BuiltInCatalogues();
