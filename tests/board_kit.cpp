// SPDX-License-Identifier: GPL-2.0-or-later
#include "board_kit.h"

// Sets up boards from text and reports where boards or screen squares differ from what a test
// expects. SpriteMismatch and PlainRect compare pixel by pixel and stop at the first difference.
// CellShows and CellBlack turn a board cell into its 10 x 10 pixel square and rely on those two.
void Sketch(Game& game, int x0, int y0, const std::vector<std::string>& rows) {
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      game.board.Set(x0 + static_cast<int>(c), y0 + static_cast<int>(r),
                     TileForLevelChar(rows[r][c]));
    }
  }
}

// Goes column by column, so (1,9) comes before (2,0) in the list.
std::vector<std::string> ChangedCells(const Board& a, const Board& b) {
  std::vector<std::string> out;
  for (int x = 0; x < Board::Columns; ++x) {
    for (int y = 0; y < Board::Rows; ++y) {
      if (a.Get(x, y) != b.Get(x, y)) {
        // Built by appending: GCC 12 warns falsely about "(" + std::string.
        std::string cell = "(";
        cell.append(std::to_string(x)).append(",").append(std::to_string(y)).push_back(')');
        out.push_back(cell);
      }
    }
  }
  return out;
}

std::string SpriteMismatch(const Graphics& graphics, int px, int py, const Sprite& sprite) {
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 10; ++c) {
      const int got = graphics.GetPixel(px + c, py + r);
      const int want = sprite[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (got != want) {
        // c and r count from the corner of the square, not of the screen.
        return "pixel (" + std::to_string(c) + ", " + std::to_string(r) + ") is " +
               std::to_string(got) + ", not " + std::to_string(want);
      }
    }
  }
  return "";
}

bool CellShows(const Graphics& graphics, int x, int y, SpriteId id) {
  return SpriteMismatch(graphics, 10 * x, 10 * y, SpriteFor(id)).empty();
}

bool PlainRect(const Graphics& graphics, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (graphics.GetPixel(x, y) != colour) return false;
    }
  }
  return true;
}

bool CellBlack(const Graphics& graphics, int x, int y) {
  // Both corners are inclusive, hence the + 9: cell (3, 2) covers pixels 30 to 39 across and 20 to
  // 29 down.
  return PlainRect(graphics, 10 * x, 10 * y, 10 * x + 9, 10 * y + 9, 0);
}
