// SPDX-License-Identifier: GPL-2.0-or-later
// The cast page and the credits page.
#pragma once

class Game;

void ShowCastPage(Game& game);
void RunCredits(Game& game);
void DrawCreditsPage(Game& game);
