/*
 * Works out the effect of a drop without touching the grid: after the fit test the piece's cells
 * are added to a copy of the occupied flags, and full lines are looked for in that copy.
 */
#include "Game1010/DropPreview.h"

DropPreview previewDrop(const BlockGrid& grid, const BlockCells& piece, int x, int y) {
    DropPreview preview;
    if (!grid.fits(piece, x, y))
        return preview;
    preview.accepted = true;
    GridFlags filled = grid.occupied();
    for (int cx = 0; cx < piece.columnCount; ++cx) {
        for (int cy = 0; cy < piece.rowCount; ++cy) {
            if (!piece.at(cx, cy))
                continue;
            preview.cells.push_back({x + cx, y + cy});
            filled[gridIndex(x + cx, y + cy)] = true;
        }
    }
    // Only the lines the piece covers are examined, as the clear does.
    for (int row = y; row < y + piece.rowCount; ++row) {
        // With columns 0 to 7 of row 3 occupied, a piece two wide and one high at (8, 3) completes
        // it, so rows gets 3.
        bool full = true;
        for (int col = 0; col < kGridSize && full; ++col)
            full = filled[gridIndex(col, row)];
        if (full)
            preview.rows.push_back(row);
    }
    for (int col = x; col < x + piece.columnCount; ++col) {
        bool full = true;
        for (int row = 0; row < kGridSize && full; ++row)
            full = filled[gridIndex(col, row)];
        if (full)
            preview.columns.push_back(col);
    }
    return preview;
}
