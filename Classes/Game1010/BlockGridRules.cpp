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
            if (gx > 9u || gy > 9u ||
                occupied[gridIndex(static_cast<int>(gx), static_cast<int>(gy))])
                return true;
        }
    }
    return false;
}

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

bool rowFull(const GridFlags& occupied, int row) {
    for (int c = 0; c < kGridSize; ++c) {
        if (!occupied[gridIndex(c, row)])
            return false;
    }
    return true;
}

bool columnFull(const GridFlags& occupied, int column) {
    for (int r = 0; r < kGridSize; ++r) {
        if (!occupied[gridIndex(column, r)])
            return false;
    }
    return true;
}

// Sweeps one full line from `start` outward: first toward 0, then from start toward 9.
// `cellOf(i)` gives the grid cell of position i along the line.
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
    GridFlags taken = removing;
    for (int r = y; r < y + piece.rowCount; ++r) {
        if (r < 0 || r >= kGridSize || !rowFull(occupied, r))
            continue;
        const int start = piece.rowStartX(r - y) + x;
        sweepLine(
            start,
            [r](int c) {
                return std::pair{c, r};
            },
            taken, out);
    }
    for (int c = x; c < x + piece.columnCount; ++c) {
        if (c < 0 || c >= kGridSize || !columnFull(occupied, c))
            continue;
        const int start = piece.columnStartY(c - x) + y;
        sweepLine(
            start,
            [c](int r) {
                return std::pair{c, r};
            },
            taken, out);
    }
    return out;
}

int clearPoints(int squares) {
    const double n = squares;
    return static_cast<int>(0.5 * n + 0.05 * n * n);
}

float clearCompletionDelay(int squares) {
    return static_cast<float>(std::min(squares, 10)) * kClearStepSeconds;
}
