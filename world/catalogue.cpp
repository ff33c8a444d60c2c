// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/catalogue.h"

#include <optional>

namespace {

// One quoted string of a .po line, escapes undone; nothing when malformed.
std::optional<std::string> Unquote(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  s = s.substr(1, s.size() - 2);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A bare quote inside the outer pair, as in "a" "b", means more than one string on the line.
    if (s[i] == '"') return std::nullopt;
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // A backslash in last place means the closing quote was itself escaped, so the string never
    // ended.
    if (++i == s.size()) return std::nullopt;
    switch (s[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
      case '\\':
        out += s[i];
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

}  // namespace

// Builds one entry at a time, line by line. Keyword lines start its fields, and finish stores it
// once a later comment, keyword or the end of the text shows that it is complete. A failure
// returns an empty catalogue, dropping the entries read so far; success leaves error empty.
Catalogue Catalogue::Parse(std::string_view poText, std::string& error) {
  Catalogue catalogue;
  error.clear();
  CatalogueEntry entry;
  bool haveId = false, haveText = false, nextFuzzy = false;
  std::vector<std::string> nextReferences;
  std::string* open = nullptr;  // the field that continuation lines extend
  int lineNumber = 0;
  const auto fail = [&](std::string_view why) {
    error = "line " + std::to_string(lineNumber) + ": " + std::string(why);
    return Catalogue{};
  };
  const auto finish = [&]() {
    // The header has an empty msgid, so this test drops it.
    if (haveId && !entry.czech.empty()) {
      // Indexed before the push, so the size is the new entry's position, and before the move
      // empties the key strings. For a repeated key emplace keeps the first position, which the
      // check at the end of Parse relies on.
      catalogue.index_.emplace(std::make_pair(entry.context, entry.czech),
                               catalogue.entries_.size());
      catalogue.entries_.push_back(std::move(entry));
    }
    entry = CatalogueEntry{};
    haveId = haveText = false;
    open = nullptr;
  };
  size_t start = 0;
  // Equality admits the empty line after a final line feed; the next start is then past the size
  // and ends the loop.
  while (start <= poText.size()) {
    size_t end = poText.find('\n', start);
    if (end == std::string_view::npos) end = poText.size();
    std::string_view line = TrimLeft(poText.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (line.front() == '#') {
      // A comment after msgstr belongs to the next entry, so the current one is closed first; one
      // between msgid and msgstr leaves it open.
      if (haveText) finish();
      if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) nextFuzzy = true;
      if (line.starts_with("#:")) {
        std::string_view rest = TrimLeft(line.substr(2));
        while (!rest.empty()) {
          const size_t gap = rest.find(' ');
          nextReferences.emplace_back(rest.substr(0, gap));
          rest = gap == std::string_view::npos ? "" : TrimLeft(rest.substr(gap));
        }
      }
      continue;
    }
    if (line.front() == '"') {
      // Nothing is open before the first keyword, or once a comment has closed the entry.
      if (open == nullptr) return fail("a continuation line outside an entry");
      const auto part = Unquote(line);
      if (!part) return fail("a malformed string");
      *open += *part;
      continue;
    }
    const size_t space = line.find_first_of(" \t");
    const std::string_view keyword = line.substr(0, space);
    const auto value = Unquote(space == std::string_view::npos ? "" : TrimLeft(line.substr(space)));
    if (!value) return fail("a malformed string");
    if (keyword == "msgctxt") {
      if (haveText) finish();
      if (haveId) return fail("msgctxt after msgid");
      entry.context = *value;
      open = &entry.context;
    } else if (keyword == "msgid") {
      if (haveText) finish();
      if (haveId) return fail("a second msgid");
      haveId = true;
      entry.czech = *value;
      entry.line = lineNumber;
      // Flags and references stand above the msgid, so they wait in the next* variables until the
      // entry they describe begins.
      entry.fuzzy = nextFuzzy;
      entry.references = std::move(nextReferences);
      nextReferences.clear();
      nextFuzzy = false;
      open = &entry.czech;
    } else if (keyword == "msgstr") {
      if (!haveId || haveText) return fail("msgstr without its msgid");
      haveText = true;
      entry.text = *value;
      open = &entry.text;
    } else {
      // Plural forms such as msgid_plural end up here too, so a catalogue that has them is refused
      // whole.
      return fail("an unknown keyword");
    }
  }
  if (haveId && !haveText) {
    // The text has run out by now, so the report is pointed back at the msgid.
    lineNumber = entry.line;
    return fail("msgid without its msgstr");
  }
  finish();
  for (size_t i = 0; i < catalogue.entries_.size(); ++i) {
    const CatalogueEntry& e = catalogue.entries_[i];
    // If entries 3 and 7 share a key, the lookup for 7 gives 3, and the error names the line of
    // the later one.
    if (catalogue.index_.at({e.context, e.czech}) != i) {
      lineNumber = e.line;
      return fail("a second entry for the same text");
    }
  }
  return catalogue;
}

const std::string* Catalogue::Find(std::string_view context, std::string_view czech) const {
  // The context is part of the key, with no second try without it.
  const auto it = index_.find(std::make_pair(std::string(context), std::string(czech)));
  if (it == index_.end()) return nullptr;
  const CatalogueEntry& entry = entries_[it->second];
  if (entry.text.empty() || entry.fuzzy) return nullptr;
  // The pointer leads into entries_, so it holds only while this catalogue lives unchanged.
  return &entry.text;
}
