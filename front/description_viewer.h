// SPDX-License-Identifier: GPL-2.0-or-later
// The game description, page by page.
#pragma once

class Game;

void RunDescriptionViewer(Game& game);
