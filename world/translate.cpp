// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/translate.h"

#include <map>

#include "world/builtin_catalogues.h"
#include "world/catalogue.h"

namespace {

// The catalogues, read once from the texts built into the program.
const std::map<std::string, Catalogue, std::less<>>& Catalogues() {
  static const std::map<std::string, Catalogue, std::less<>> catalogues = [] {
    std::map<std::string, Catalogue, std::less<>> all;
    for (const BuiltInCatalogue& builtIn : BuiltInCatalogues()) {
      if (builtIn.code.empty()) continue;
      std::string error;
      Catalogue catalogue = Catalogue::Parse(builtIn.poText, error);
      // A malformed catalogue is refused by the build's own check; here it speaks Czech.
      if (error.empty()) all.emplace(std::string(builtIn.code), std::move(catalogue));
    }
    return all;
  }();
  return catalogues;
}

// The language chosen at start; the one setting of the program kept outside
// the Game, since every layer's texts read it and it never changes in a run.
std::string& Chosen() {
  static std::string chosen(kOwnLanguage);
  return chosen;
}

// "en_GB.UTF-8" and "en" name "en"; "C" and "POSIX" name no language.
std::string LanguagePart(std::string_view locale) {
  const size_t end = locale.find_first_of("_.@-");
  std::string code(locale.substr(0, end));
  for (char& c : code) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return code;
}

bool Known(std::string_view code) {
  return code == kOwnLanguage || Catalogues().find(code) != Catalogues().end();
}

}  // namespace

std::vector<std::string> LanguageCodes() {
  std::vector<std::string> codes{std::string(kOwnLanguage)};
  for (const auto& [code, catalogue] : Catalogues()) codes.push_back(code);
  return codes;
}

std::string UnknownLanguageReport(std::string_view asked) {
  std::string line = "unknown language '" + std::string(asked) + "'; the languages are:";
  for (const std::string& code : LanguageCodes()) line += " " + code;
  return line;
}

std::string LanguageFromLocale(const std::vector<std::string>& variables) {
  for (const std::string& value : variables) {
    if (value.empty()) continue;
    // LANGUAGE may list several, "en_GB:en:cs"; the first the game speaks wins.
    size_t start = 0;
    while (start <= value.size()) {
      size_t end = value.find(':', start);
      if (end == std::string::npos) end = value.size();
      const std::string code = LanguagePart(std::string_view(value).substr(start, end - start));
      if (!code.empty() && Known(code)) return code;
      start = end + 1;
    }
  }
  return "";
}

bool SpeaksLanguage(std::string_view code) { return Known(code); }

std::string LanguageArgument(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--lang") return i + 1 < args.size() ? args[i + 1] : "";
    if (args[i].starts_with("--lang=")) return args[i].substr(7);
  }
  return "";
}

bool ChooseLanguage(const std::vector<std::string>& args,
                    const std::vector<std::string>& localeVariables, std::string& report) {
  report.clear();
  if (!args.empty() && args.back() == "--lang") {
    report = "missing value for --lang; the languages are:";
    for (const std::string& known : LanguageCodes()) report += " " + known;
    return false;
  }
  std::string code = LanguageArgument(args);
  if (!code.empty() && !Known(code)) {
    report = UnknownLanguageReport(code);
    return false;
  }
  if (code.empty()) code = LanguageFromLocale(localeVariables);
  UseLanguage(code.empty() ? kOwnLanguage : code);
  return true;
}

bool UseLanguage(std::string_view code) {
  if (!Known(code)) return false;
  Chosen() = std::string(code);
  return true;
}

std::string_view CurrentLanguage() { return Chosen(); }

const Catalogue* CatalogueOf(std::string_view code) {
  const auto it = Catalogues().find(code);
  return it == Catalogues().end() ? nullptr : &it->second;
}

std::string TrIn(std::string_view context, std::string_view czech) {
  if (Chosen() == kOwnLanguage) return std::string(czech);
  const Catalogue* catalogue = CatalogueOf(Chosen());
  const std::string* text = catalogue == nullptr ? nullptr : catalogue->Find(context, czech);
  return text == nullptr ? std::string(czech) : *text;
}

std::string Tr(std::string_view czech) { return TrIn("", czech); }
