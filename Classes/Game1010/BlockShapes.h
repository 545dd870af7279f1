#pragma once
// The 19 piece shapes of the block mode and the cell box a shape gives. Plain code: no engine.
//
// An entry is a digit string: columnCount, rowCount, then columnCount x rowCount digits "0"/"1"
// column by column, each column from y = 0 upward; the digit of cell (x, y) stands at
// 2 + x * rowCount + y. Every shape is connected, fills every row and column of its box and has
// a cell in column 0 and one in row 0.
#include <vector>

constexpr int kBlockShapeCount = 19;
extern const char* const kBlockShapes[kBlockShapeCount];

// The cells of a piece's box, read as at(x, y); x the column from the left, y the row from the
// bottom.
struct BlockCells {
    int columnCount = 0;  // 1 to 5
    int rowCount = 0;     // 1 to 5
    // columnCount columns of rowCount values, 1 for a cell of the piece, 0 for a gap.
    std::vector<std::vector<int>> cells;

    // The box of kBlockShapes[shapeIndex]; shapeIndex must be 0 to 18.
    static BlockCells fromShape(int shapeIndex);

    bool at(int x, int y) const { return cells[x][y] == 1; }
    // Smallest / largest x of a cell in row y; 0 / columnCount - 1 when the row has none.
    int rowStartX(int y) const;
    int rowEndX(int y) const;
    // Smallest / largest y of a cell in column x; 0 / rowCount - 1 when the column has none.
    int columnStartY(int x) const;
    int columnEndY(int x) const;
    int cellCount() const;
};

bool isBlockShapeIndex(int shapeIndex);

// The scale of a piece in its tray slot: it fits 80 x 60 units and is never drawn above 0.7.
float blockTrayScale(int columnCount, int rowCount);
