#pragma once
// What a drop would do while a piece is dragged over the grid: whether the grid would take it
// where it stands, the cells it would cover, and the rows and columns it would complete. Plain
// code: no engine.
#include <vector>

#include "Game1010/BlockGrid.h"
#include "Game1010/BlockShapes.h"

struct GridCell {
    int x;
    int y;
    bool operator==(const GridCell&) const = default;
};

struct DropPreview {
    // The grid takes the piece with the lower left cell of its box at the drop cell; everything
    // below is empty when it does not.
    bool accepted = false;
    std::vector<GridCell> cells;  // the piece's cells on the grid, column by column
    std::vector<int> rows;        // full once the piece is down, bottom first
    std::vector<int> columns;     // likewise, left first
};

// The preview of dropping `piece` with the lower left cell of its box at (x, y).
DropPreview previewDrop(const BlockGrid& grid, const BlockCells& piece, int x, int y);
