// SPDX-License-Identifier: GPL-2.0-or-later
// The language the game speaks. Every text a player sees goes through Tr with
// its Czech text as the key; Czech, the game's own language, needs no
// catalogue, so with it chosen every text stays exactly as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/text_mark.h"

class Catalogue;

inline constexpr std::string_view kOwnLanguage = "cs";

// The languages the game can speak: Czech first, then one per catalogue.
std::vector<std::string> LanguageCodes();
// One line naming them, for a refused --lang.
std::string UnknownLanguageReport(std::string_view asked);
// The first of the locale variables (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as
// given) that names a language the game speaks; empty when none does.
std::string LanguageFromLocale(const std::vector<std::string>& variables);

bool SpeaksLanguage(std::string_view code);
// The --lang value of a program's arguments ("--lang en" or "--lang=en"),
// empty when not given.
std::string LanguageArgument(const std::vector<std::string>& args);
// A program's choice: the --lang value when given, else the locale's, else
// Czech. An unknown --lang value is refused with UnknownLanguageReport.
bool ChooseLanguage(const std::vector<std::string>& args,
                    const std::vector<std::string>& localeVariables, std::string& report);

// Chosen once, when the program starts; false for a language it lacks.
bool UseLanguage(std::string_view code);
std::string_view CurrentLanguage();
// The catalogue of a language, or nothing (Czech, or one it lacks).
const Catalogue* CatalogueOf(std::string_view code);

// The text in the current language; the Czech text itself where the
// catalogue has none.
std::string Tr(std::string_view czech);
// The same within a context, for texts that need one (the level file's).
std::string TrIn(std::string_view context, std::string_view czech);

// The context of the level file's texts in the catalogue.
inline constexpr std::string_view kLevelTextContext = "level";
// The context of a saved game's name that the game gave it itself.
inline constexpr std::string_view kSlotNameContext = "slot name";
