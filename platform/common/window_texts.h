// SPDX-License-Identifier: GPL-2.0-or-later
// What the window itself says, on the picture for a moment or in one line on
// the terminal: never the game's own words, always the window's. Written in
// Czech; the program hands the device them in its language (Translated).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/text_mark.h"

struct WindowTexts {
  // The scaling just chosen (Alt+S).
  std::string scalingFit{TrNoop("Obraz: vyplnit okno")};
  std::string scalingWhole{TrNoop("Obraz: cele nasobky, ostre")};
  // A screenshot (PrintScreen), followed by the file's path or folder.
  std::string shotSaved{TrNoop("Snimek ulozen: ")};
  std::string shotFailed{TrNoop("Snimek nelze ulozit: ")};
  // The window's own file, followed by its path and what is wrong.
  std::string fileIgnored{TrNoop("vant02: soubor okna je poskozeny, hra ho preskakuje: ")};
  std::string fileUnwritable{TrNoop("vant02: soubor okna nelze zapsat: ")};
  // What is wrong with it.
  std::string fileNotAFile{TrNoop("neni to soubor")};
  std::string fileTooLarge{TrNoop("je prilis velky")};
  std::string fileBadLine{TrNoop("radek ")};
};

// Every text through translate (the program's Tr).
WindowTexts Translated(WindowTexts texts,
                       const std::function<std::string(std::string_view)>& translate);
