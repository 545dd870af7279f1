/*
 * Decides where a piece fits and which squares its placement clears, working on flags alone. A
 * caller tests the position, marks the piece's cells as occupied, then asks planClear() for the
 * squares with their fade steps; the number of squares gives the points and the delay.
 */
#include "Game1010/BlockGridRules.h"

#include <algorithm>

bool isInvalidBlockPos(const BlockCells& piece, const GridFlags& occupied, int x, int y) {
    for (int i = 0; i < piece.columnCount; ++i) {
        for (int j = 0; j < piece.rowCount; ++j) {
            if (!piece.at(i, j))
                continue;
            // Unsigned, so a negative position counts as beyond the grid.
            const unsigned gx = static_cast<unsigned>(x + i);
            const unsigned gy = static_cast<unsigned>(y + j);
            // The range test must come first: it keeps gridIndex() from addressing a cell outside
            // the array.
            if (gx > 9u || gy > 9u ||
                occupied[gridIndex(static_cast<int>(gx), static_cast<int>(gy))])
                return true;
        }
    }
    return false;
}

// Starting at 0 misses nothing, because each shape has a cell in column 0 and in row 0 of its box.
bool fitsAnywhere(const BlockCells& piece, const GridFlags& occupied) {
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y) {
            if (!isInvalidBlockPos(piece, occupied, x, y))
                return true;
        }
    }
    return false;
}

namespace {

// `cellOf(i)` gives the grid cell of position i along a row or a column.
template <typename CellOf>
bool lineFull(const GridFlags& occupied, CellOf cellOf) {
    for (int i = 0; i < kGridSize; ++i) {
        const auto [cx, cy] = cellOf(i);
        if (!occupied[gridIndex(cx, cy)])
            return false;
    }
    return true;
}

// Sweeps one full line from `start` outward: first toward 0, then from start toward 9.
template <typename CellOf>
void sweepLine(int start, CellOf cellOf, GridFlags& taken, std::vector<ClearedSquare>& out) {
    auto take = [&](int along, int step) {
        const auto [cx, cy] = cellOf(along);
        bool& flag = taken[gridIndex(cx, cy)];
        if (flag)
            return;
        flag = true;
        out.push_back({cx, cy, step});
    };
    // With start 3, cells 2, 1, 0 get steps 0, 1, 2 and cells 3 to 9 get steps 0 to 6.
    for (int k = 0; k < start; ++k)
        take(start - 1 - k, k);
    if (start <= 9) {
        for (int k = 0; k <= 9 - start; ++k)
            take(start + k, k);
    }
}

}  // namespace

std::vector<ClearedSquare> planClear(const BlockCells& piece, const GridFlags& occupied,
                                     const GridFlags& removing, int x, int y) {
    std::vector<ClearedSquare> out;
    // Squares already fading count as taken from the outset, so none is scored or faded twice.
    GridFlags taken = removing;
    for (int r = y; r < y + piece.rowCount; ++r) {
        const auto inRow = [r](int c) { return std::pair{c, r}; };
        if (r < 0 || r >= kGridSize || !lineFull(occupied, inRow))
            continue;
        sweepLine(piece.rowStartX(r - y) + x, inRow, taken, out);
    }
    // `taken` carries over from the rows: a full row crossing a full column gives 19 squares, not
    // 20.
    for (int c = x; c < x + piece.columnCount; ++c) {
        const auto inColumn = [c](int r) { return std::pair{c, r}; };
        if (c < 0 || c >= kGridSize || !lineFull(occupied, inColumn))
            continue;
        sweepLine(piece.columnStartY(c - x) + y, inColumn, taken, out);
    }
    return out;
}

// 10 squares give 5 + 5 = 10 points; 19 give 9.5 + 18.05 = 27.55, cut to 27.
int clearPoints(int squares) {
    const double n = squares;
    return static_cast<int>(0.5 * n + 0.05 * n * n);
}

// The largest step is 9, so the last fade starts at 0.45 s and ends at 0.5 s, which is the cap. No
// squares means no delay.
float clearCompletionDelay(int squares) {
    return static_cast<float>(std::min(squares, 10)) * kClearStepSeconds;
}
