// The settings file: four integer lines.
#pragma once

struct Settings;
class DataFolder;

// Reads the four values in file order (missing values read 0).
void ReadSettingsFile(DataFolder& files, Settings& settings);
void WriteSettingsFile(DataFolder& files, const Settings& settings);
