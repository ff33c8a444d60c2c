// Level 50, set in hell: the preparation the level set-up runs for it, the
// Satan figure called up from a trigger cell, and the finale that a blast at
// the cell diagonally above-left of the Satan's area sets off.
#pragma once

class Game;

// The Satan's area, in pixels, and the cell that marks its defeat.
inline constexpr int kSatanAreaLeft = 280, kSatanAreaTop = 160;
inline constexpr int kSatanAreaRight = 359, kSatanAreaBottom = 329;
inline constexpr int kSatanMarkerX = 28, kSatanMarkerY = 16;
// The blast centre that defeats the Satan.
inline constexpr int kFinaleBlastX = 27, kFinaleBlastY = 15;

// True while the Satan of level 50 lives (its marker cell is not yet set).
bool SatanAlive(const Game& game);

// Run after the level has been loaded and drawn: the hell pattern over the
// Satan's area and the hidden traps, written into the board undrawn.
void PrepareLevel50(Game& game);
// The Satan shows itself for 400 ms with a 40 Hz drone, then hides again.
void SatanApparition(Game& game);
// The finale of a blast centred on (27, 15): the area becomes a field of
// holes, deaths and traps, the Satan and the samurai die, two passages open.
void SatanFinale(Game& game);
