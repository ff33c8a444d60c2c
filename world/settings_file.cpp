#include "world/settings_file.h"

#include "play/game.h"

#include "world/game_state.h"
void ReadSettingsFile(DataFolder&, Settings&) {}
void WriteSettingsFile(DataFolder&, const Settings&) {}
