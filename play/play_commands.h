// SPDX-License-Identifier: GPL-2.0-or-later
// The three commands that play hands to the rule book: save (F2), load (F3)
// and suicide (Esc), with the places and levels where they are refused.
#pragma once

class Game;

void RunPlayCommands(Game& game);
