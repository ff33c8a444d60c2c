// SPDX-License-Identifier: GPL-2.0-or-later
// A translation catalogue in gettext's .po form: each entry keyed by the Czech
// text (and its context, if any), holding the text in another language.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CatalogueEntry {
  std::string context;  // empty when the entry has none
  std::string czech;
  std::string text;  // empty while untranslated
  bool fuzzy = false;
  int line = 0;                         // where its msgid stands, for reports
  std::vector<std::string> references;  // its "#:" comments: where the text is used
};

class Catalogue {
 public:
  // Reads a .po text; on a malformed one the error names its line.
  static Catalogue Parse(std::string_view poText, std::string& error);

  // The translation, or nothing when there is none (untranslated or fuzzy).
  const std::string* Find(std::string_view context, std::string_view czech) const;
  // Every entry but the header, in file order.
  const std::vector<CatalogueEntry>& Entries() const { return entries_; }

 private:
  std::vector<CatalogueEntry> entries_;
  std::map<std::pair<std::string, std::string>, size_t, std::less<>> index_;
};
