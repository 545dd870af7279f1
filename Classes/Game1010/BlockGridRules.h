#pragma once
// The rules of the block grid over plain cells: the fit test, the squares a placement clears
// with their fade steps, and the points of a clear. Plain code: no engine.
//
// The grid is 10 x 10, cell (x, y) with x the column from the left and y the row from the
// bottom, stored at index 10x + y.
#include <array>
#include <vector>

#include "Game1010/BlockShapes.h"

constexpr int kGridSize = 10;
constexpr int kGridCellCount = kGridSize * kGridSize;

// The block mode's one cell index, column by column; only the stored map text keeps another order
// (mapTextIndex in BlockSaveText.h).
constexpr int gridIndex(int x, int y) {
    return kGridSize * x + y;
}

// One flag per cell, indexed 10x + y.
using GridFlags = std::array<bool, kGridCellCount>;

// True when the piece does not fit with the lower left cell of its box at (x, y): a cell of the
// piece would stand beyond column 9 or row 9 (negative positions count as beyond, compared as
// unsigned values) or on an occupied cell. Gaps of the box are not tested.
bool isInvalidBlockPos(const BlockCells& piece, const GridFlags& occupied, int x, int y);

// True when the piece fits at some position; positions are tried x from 0 to 9, y within.
bool fitsAnywhere(const BlockCells& piece, const GridFlags& occupied);

// One square a clear takes: its cell and the sweep step k (it fades after k x 0.05 s).
struct ClearedSquare {
    int x;
    int y;
    int step;
};

// The squares that the piece placed at (x, y) clears, in the order they are taken: full rows
// y .. y + rowCount - 1 first, then full columns x .. x + columnCount - 1. Each full line is
// swept from the piece's first cell in it outward to both ends, one step per cell; a square
// already taken (a crossing, or one in `removing`) is skipped and its step still counts.
// `occupied` must already hold the placed piece.
std::vector<ClearedSquare> planClear(const BlockCells& piece, const GridFlags& occupied,
                                     const GridFlags& removing, int x, int y);

// Points for clearing n squares: 0.5 n + 0.05 n n in double precision, truncated.
int clearPoints(int squares);

// Seconds from the start of a clear to its completion: min(n, 10) x 0.05 (single precision).
float clearCompletionDelay(int squares);

// Seconds between a clear's start and the fade of the square at sweep step k.
constexpr float kClearStepSeconds = 0.05f;
