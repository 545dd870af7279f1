// The shape table, the boxes it gives, the row and column extents and the tray scale.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Game1010/BlockShapes.h"

namespace {

// Checks the shape table and the BlockCells boxes read from it, first as a whole and then through
// chosen shapes. fromShape turns an entry into a grid indexed [x][y] with row 0 at the bottom, and
// the extent, count and scale checks build on that grid. The boxes have to be tight, with no empty
// edge line, since their column and row counts decide the tray scale. A box built by hand covers
// the empty lines that the table itself never contains.
TEST(BlockShapes, EveryEntryIsDistinctAndTouchesEveryRowAndColumnOfItsBox) {
    std::set<std::string> seen;
    for (int s = 0; s < kBlockShapeCount; ++s) {
        SCOPED_TRACE(s);
        const std::string entry = kBlockShapes[s];
        EXPECT_TRUE(seen.insert(entry).second) << "duplicate entry";
        const BlockCells box = BlockCells::fromShape(s);
        // An entry holds two leading characters and then one per cell, so a 3 x 3 shape takes 2 +
        // 9 = 11 characters. The assertion stops the test before a box of the wrong size is
        // walked.
        ASSERT_EQ(entry.size(), static_cast<std::size_t>(2 + box.columnCount * box.rowCount));
        for (int x = 0; x < box.columnCount; ++x) {
            bool any = false;
            for (int y = 0; y < box.rowCount; ++y)
                any = any || box.at(x, y);
            EXPECT_TRUE(any) << "empty column " << x;
        }
        for (int y = 0; y < box.rowCount; ++y) {
            bool any = false;
            for (int x = 0; x < box.columnCount; ++x)
                any = any || box.at(x, y);
            EXPECT_TRUE(any) << "empty row " << y;
        }
    }
}

// Every entry against its picture, top row first, rows separated by "/": a wrong digit in the
// table or a wrong reading of it shows as a wrong picture.
TEST(BlockShapes, EveryEntryDrawsItsPicture) {
    const char* const pictures[kBlockShapeCount] = {
        "X",           "XX",          "X/X",         "X/X/X",       "XXX",
        "X/X/X/X",     "XXXX",        "X/X/X/X/X",   "XXXXX",       "XX/X.",
        ".X/XX",       "X./XX",       "XX/.X",       "XX/XX",       "X../X../XXX",
        "XXX/X../X..", "XXX/..X/..X", "..X/..X/XXX", "XXX/XXX/XXX",
    };
    for (int s = 0; s < kBlockShapeCount; ++s) {
        const BlockCells box = BlockCells::fromShape(s);
        std::string picture;
        // Row 0 is the bottom row while the pictures start at the top, so y runs downwards. The
        // slash is left out after the last row.
        for (int y = box.rowCount - 1; y >= 0; --y) {
            for (int x = 0; x < box.columnCount; ++x)
                picture += box.at(x, y) ? 'X' : '.';
            if (y > 0)
                picture += '/';
        }
        EXPECT_EQ(picture, pictures[s]) << "shape " << s << " \"" << kBlockShapes[s] << '"';
    }
}

TEST(BlockShapes, CellsAreReadColumnByColumnFromTheBottom) {
    // Shape 14: X.. / X.. / XXX (top row first).
    const BlockCells l = BlockCells::fromShape(14);
    EXPECT_EQ(l.columnCount, 3);
    EXPECT_EQ(l.rowCount, 3);
    // The first inner list is column x = 0, filled from bottom to top. The other two columns have
    // a cell at y = 0 alone, which makes 3 + 1 + 1 = 5 cells.
    const int expected[3][3] = {{1, 1, 1}, {1, 0, 0}, {1, 0, 0}};  // [x][y]
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(l.cells[x][y], expected[x][y]) << x << "," << y;
    }
    EXPECT_EQ(l.cellCount(), 5);
    EXPECT_EQ(BlockCells::fromShape(18).cellCount(), 9);
    EXPECT_EQ(BlockCells::fromShape(0).cellCount(), 1);
}

TEST(BlockShapes, RowAndColumnExtents) {
    enum Extent { RowStartX, RowEndX, ColumnStartY, ColumnEndY };
    // Lines count from the bottom and from the left. In shape 12 the bottom row has its single
    // cell at x = 1, so row 0 both starts and ends at 1, while the full row 1 starts at 0. Column
    // 0 has its single cell at y = 1, so it starts and ends there.
    const struct {
        int shape;
        Extent extent;
        int line, expected;
    } cases[] = {
        // Shape 12: XX / .X (top row first).
        {12, RowStartX, 0, 1},
        {12, RowStartX, 1, 0},
        {12, RowEndX, 0, 1},
        {12, ColumnStartY, 0, 1},
        {12, ColumnStartY, 1, 0},
        {12, ColumnEndY, 0, 1},
        // Shape 16: XXX / ..X / ..X.
        {16, RowStartX, 0, 2},
        {16, RowStartX, 2, 0},
        {16, RowEndX, 0, 2},
        {16, ColumnStartY, 0, 2},
        {16, ColumnStartY, 2, 0},
        {16, ColumnEndY, 2, 2},
    };
    for (const auto& c : cases) {
        const BlockCells box = BlockCells::fromShape(c.shape);
        const int got = c.extent == RowStartX      ? box.rowStartX(c.line)
                        : c.extent == RowEndX      ? box.rowEndX(c.line)
                        : c.extent == ColumnStartY ? box.columnStartY(c.line)
                                                   : box.columnEndY(c.line);
        EXPECT_EQ(got, c.expected)
            << "shape " << c.shape << " extent " << c.extent << " line " << c.line;
    }
}

// A line without cells reports the whole span of the box: start 0 and end size - 1, here 2 for the
// three columns and 1 for the two rows. Callers thus get indices inside the box and no marker
// value for "none".
TEST(BlockShapes, ExtentsOfALineWithoutCellsFallBackToTheBoxEdges) {
    BlockCells empty;
    empty.columnCount = 3;
    empty.rowCount = 2;
    // The outer vector is the columns and the inner one the rows, matching cells[x][y].
    empty.cells.assign(3, std::vector<int>(2, 0));
    EXPECT_EQ(empty.rowStartX(1), 0);
    EXPECT_EQ(empty.rowEndX(1), 2);
    EXPECT_EQ(empty.columnStartY(2), 0);
    EXPECT_EQ(empty.columnEndY(2), 1);
}

TEST(BlockShapes, TrayScaleTable) {
    struct Case {
        int columns, rows;
        float scale;
    };
    // The expected values equal the smallest of 0.7, 80 / (32 * columns) and 60 / (32 * rows). For
    // 4 x 1 the width decides with 80 / 128 = 0.625, and for 1 x 4 the height does with 60 / 128 =
    // 0.46875. For 2 x 2 the height would allow 0.9375, so the cap of 0.7 holds.
    const Case cases[] = {{1, 1, 0.7f}, {2, 1, 0.7f},     {1, 2, 0.7f},   {3, 1, 0.7f},
                          {2, 2, 0.7f}, {1, 3, 0.625f},   {4, 1, 0.625f}, {3, 3, 0.625f},
                          {5, 1, 0.5f}, {1, 4, 0.46875f}, {1, 5, 0.375f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        EXPECT_FLOAT_EQ(blockTrayScale(c.columns, c.rows), c.scale);
    }
    // By shape: the single square, the lying and the standing five, the 3 x 3 square.
    const std::pair<int, float> byShape[] = {{0, 0.7f}, {8, 0.5f}, {7, 0.375f}, {18, 0.625f}};
    // Going through fromShape also catches swapped columns and rows: the lying five gets 0.5 and
    // the standing five 0.375.
    for (const auto& [shape, scale] : byShape) {
        const BlockCells box = BlockCells::fromShape(shape);
        EXPECT_FLOAT_EQ(blockTrayScale(box.columnCount, box.rowCount), scale) << shape;
    }
}

}  // namespace
