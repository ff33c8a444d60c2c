// The game description, page by page.
#pragma once

class Game;

void RunDescriptionViewer(Game& game);
