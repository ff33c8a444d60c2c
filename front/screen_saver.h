// SPDX-License-Identifier: GPL-2.0-or-later
// The screen saver: bouncing text boxes or drifting dots.
#pragma once

class Game;

void RunScreenSaver(Game& game);
