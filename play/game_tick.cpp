#include "play/game_tick.h"

#include "play/game.h"

TickResult GameTick(Game&) { return TickResult::ToMenu; }
TickResult RunTickLoop(Game& game) { for (;;) { TickResult r = GameTick(game); if (r != TickResult::Continue) return r; } }
