/*
 * Keeps the colour, the occupied flag and the fade step of each cell in agreement, and leaves the
 * rule questions to BlockGridRules. A turn runs place, startClear, removeFading: place fills
 * cells, startClear only marks the squares of full lines, and those go on blocking pieces until
 * removeFading empties them.
 */
#include "Game1010/BlockGrid.h"

BlockGrid::BlockGrid() {
    colors_.fill(kNoSquare);
    fadeSteps_.fill(kNotFading);
}

// Writes all three arrays together, so occupied_ cannot drift from colors_, and ends a fade on the
// cell. The index is not checked: callers must pass 0 to 99.
void BlockGrid::setCell(int index, int colorIndex) {
    colors_[index] = colorIndex;
    occupied_[index] = colorIndex != kNoSquare;
    fadeSteps_[index] = kNotFading;
}

bool BlockGrid::fits(const BlockCells& piece, int x, int y) const {
    return !isInvalidBlockPos(piece, occupied_, x, y);
}

bool BlockGrid::fitsAnywhere(const BlockCells& piece) const {
    return ::fitsAnywhere(piece, occupied_);
}

bool BlockGrid::putSquare(int colorIndex, int x, int y) {
    if (!isBlockColorIndex(colorIndex) || x < 0 || x >= kGridSize || y < 0 || y >= kGridSize ||
        isOccupied(x, y))
        return false;
    setCell(gridIndex(x, y), colorIndex);
    return true;
}

int BlockGrid::place(const BlockCells& piece, int colorIndex, int x, int y) {
    if (!isBlockColorIndex(colorIndex) || !fits(piece, x, y))
        return 0;
    int placed = 0;
    for (int i = 0; i < piece.columnCount; ++i) {
        for (int j = 0; j < piece.rowCount; ++j) {
            // fits has already tested these cells, so each putSquare succeeds and its true counts
            // as 1.
            if (piece.at(i, j))
                placed += putSquare(colorIndex, x + i, y + j);
        }
    }
    return placed;
}

std::vector<ClearedSquare> BlockGrid::startClear(const BlockCells& piece, int x, int y) {
    // Squares of an earlier clear are passed as taken, so they keep the steps they already have.
    GridFlags fading{};
    for (int i = 0; i < kGridCellCount; ++i)
        fading[i] = fadeSteps_[i] != kNotFading;
    std::vector<ClearedSquare> squares = planClear(piece, occupied_, fading, x, y);
    for (const ClearedSquare& s : squares)
        fadeSteps_[gridIndex(s.x, s.y)] = s.step;
    return squares;
}

void BlockGrid::removeFading() {
    for (int i = 0; i < kGridCellCount; ++i) {
        if (fadeSteps_[i] != kNotFading)
            setCell(i, kNoSquare);
    }
}

std::string BlockGrid::savedMapText() const {
    // A copy, so the live grid keeps its fading squares while they are still drawn.
    GridColors saved = colors_;
    for (int i = 0; i < kGridCellCount; ++i) {
        if (fadeSteps_[i] != kNotFading)
            saved[i] = kNoSquare;
    }
    return blockMapText(saved);
}

bool BlockGrid::loadMapText(const std::string& text) {
    const auto colors = parseBlockMapText(text);
    if (!colors)
        return false;
    for (int i = 0; i < kGridCellCount; ++i)
        setCell(i, (*colors)[i]);
    return true;
}
