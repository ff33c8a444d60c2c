// SPDX-License-Identifier: GPL-2.0-or-later
// What the window itself says, on the picture for a moment or in one line on
// the terminal: never the game's own words, always the window's.
#pragma once

#include <string_view>

// The scaling just chosen (Alt+S).
inline constexpr std::string_view kScalingFitNotice = "Obraz: vyplnit okno";
inline constexpr std::string_view kScalingWholeNotice = "Obraz: cele nasobky, ostre";
// A screenshot (PrintScreen), followed by the file's path.
inline constexpr std::string_view kShotSavedNotice = "Snimek ulozen: ";
inline constexpr std::string_view kShotFailedNotice = "Snimek nelze ulozit: ";
// The window's own file, followed by its path and what is wrong.
inline constexpr std::string_view kWindowFileIgnored =
    "vant02: soubor okna je poskozeny, hra ho preskakuje: ";
inline constexpr std::string_view kWindowFileUnwritable = "vant02: soubor okna nelze zapsat: ";
// What is wrong with it.
inline constexpr std::string_view kWindowFileNotAFile = "neni to soubor";
inline constexpr std::string_view kWindowFileTooLarge = "je prilis velky";
inline constexpr std::string_view kWindowFileBadLine = "radek ";
