// The tick loop of play: one GameTick per pass, until a leaving cause.
#pragma once

class Game;

enum class TickResult { Continue, ToMenu, ToLevelSetUp };

TickResult GameTick(Game& game);
// Runs ticks until one leaves; returns where the game run goes on.
TickResult RunTickLoop(Game& game);
