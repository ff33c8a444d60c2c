// SPDX-License-Identifier: GPL-2.0-or-later
// The samurai: its diagonal bouncing step, the ward and player threat tests
// and its death. The samurai never changes the board; a samurai parked off
// the board (1000, 1000 or 100, 100) threatens nobody.
#pragma once

class Game;

// One diagonal step with the bounce before and after it.
void SamuraiStep(Game& game);
// A ward in the 3 x 3 block around the samurai costs a life (once per tick).
void WardTest(Game& game);
// The player diagonally or orthogonally next to the samurai loses a life.
void PlayerTest(Game& game);
// Removes the samurai, with its remark and sound; the caller redraws.
void SamuraiDies(Game& game);
