// SPDX-License-Identifier: GPL-2.0-or-later
#include "front/front_end.h"

#include "front/main_menu.h"
#include "front/save_load.h"

// Each override forwards to a free function; the leading :: is needed because the member hides its
// name.
void FrontEnd::RunMainMenu() { ::RunMainMenu(*this); }
void FrontEnd::RunSaveScreen() { ::RunSaveScreen(*this); }
void FrontEnd::RunLoadScreen() { ::RunLoadScreen(*this); }
