// The samurai: its diagonal bouncing step, the ward and player threat tests
// and its death.
#pragma once

class Game;

void SamuraiStep(Game& game);
void WardTest(Game& game);
void PlayerTest(Game& game);
void SamuraiDies(Game& game);
