// SPDX-License-Identifier: GPL-2.0-or-later
#include "world/settings_file.h"

#include <string>

#include "world/data_file.h"
#include "world/game_state.h"

// Settings travel as four integer lines told apart by position alone, so the reader and the writer
// must keep the same field order.
void ReadSettingsFile(DataFolder& files, Settings& settings) {
  TextFile file = files.Read(kSettingsFileName);
  settings.sound = static_cast<int16_t>(file.ReadIntegerLine());
  settings.remarks = static_cast<int16_t>(file.ReadIntegerLine());
  settings.flights = static_cast<int16_t>(file.ReadIntegerLine());
  settings.speedMHz = static_cast<int16_t>(file.ReadIntegerLine());
}

void WriteSettingsFile(DataFolder& files, const Settings& settings) {
  std::string text;
  for (int value : {settings.sound, settings.remarks, settings.flights, settings.speedMHz}) {
    text += std::to_string(value) + "\r\n";
  }
  // The text is complete before this single call, so the file is never built up line by line.
  files.WriteWhole(kSettingsFileName, text);
}

Settings ReadSettingsOrDefaults(DataFolder& files) {
  Settings settings;
  if (files.Exists(kSettingsFileName)) ReadSettingsFile(files, settings);
  return settings;
}
