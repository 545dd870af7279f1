/*
 * Holds the table of shapes and unpacks an entry into a box of cells. The row and column searches
 * give the clearing rules the point from which a line is swept, and blockTrayScale() sizes a piece
 * for its tray slot. The box functions do no range checks, so callers must test an index first.
 */
#include "Game1010/BlockShapes.h"

#include <algorithm>

// Saved pieces store an index into this table, so reordering entries would change the pieces of
// existing saves.
const char* const kBlockShapes[kBlockShapeCount] = {
    "111",         "2111",        "1211",        "13111",       "31111",       "141111", "411111",
    "1511111",     "5111111",     "221101",      "221011",      "221110",      "220111", "221111",
    "33111100100", "33111001001", "33001001111", "33100100111", "33111111111",
};

bool isBlockShapeIndex(int shapeIndex) {
    return shapeIndex >= 0 && shapeIndex < kBlockShapeCount;
}

// Entry "221101" is 2 columns by 2 rows: column 0 is full, and the digit for cell (1, 0) at 2 + 1
// * 2 + 0 = 4 is "0", a gap.
BlockCells BlockCells::fromShape(int shapeIndex) {
    const char* entry = kBlockShapes[shapeIndex];
    BlockCells box;
    box.columnCount = entry[0] - '0';
    box.rowCount = entry[1] - '0';
    box.cells.assign(box.columnCount, std::vector<int>(box.rowCount, 0));
    for (int x = 0; x < box.columnCount; ++x) {
        for (int y = 0; y < box.rowCount; ++y)
            box.cells[x][y] = entry[2 + x * box.rowCount + y] - '0';
    }
    return box;
}

namespace {

// The first or last i in 0 .. count - 1 with has(i); `none` when there is no such i.
template <typename Has>
int firstIndex(int count, Has has, int none) {
    for (int i = 0; i < count; ++i) {
        if (has(i))
            return i;
    }
    return none;
}

template <typename Has>
int lastIndex(int count, Has has, int none) {
    for (int i = count - 1; i >= 0; --i) {
        if (has(i))
            return i;
    }
    return none;
}

}  // namespace

// For "33001001111" row 0 has a cell only in column 2, so the result is 2 and not the box's edge.
int BlockCells::rowStartX(int y) const {
    return firstIndex(
        columnCount, [&](int x) { return at(x, y); }, 0);
}

int BlockCells::rowEndX(int y) const {
    return lastIndex(
        columnCount, [&](int x) { return at(x, y); }, columnCount - 1);
}

int BlockCells::columnStartY(int x) const {
    return firstIndex(
        rowCount, [&](int y) { return at(x, y); }, 0);
}

int BlockCells::columnEndY(int x) const {
    return lastIndex(
        rowCount, [&](int y) { return at(x, y); }, rowCount - 1);
}

int BlockCells::cellCount() const {
    int count = 0;
    for (const auto& column : cells)
        count += static_cast<int>(std::count(column.begin(), column.end(), 1));
    return count;
}

// The tightest limit wins: 5 x 1 gives 80 / 160 = 0.5, 1 x 5 gives 60 / 160 = 0.375, and 1 x 1
// stays at 0.7.
float blockTrayScale(int columnCount, int rowCount) {
    // The quotients are single precision; the comparison is made in double precision.
    const float byHeight = 60.0f / static_cast<float>(32 * rowCount);
    const float byWidth = 80.0f / static_cast<float>(32 * columnCount);
    double scale = 0.7;
    scale = std::min(scale, static_cast<double>(byHeight));
    scale = std::min(scale, static_cast<double>(byWidth));
    return static_cast<float>(scale);
}
