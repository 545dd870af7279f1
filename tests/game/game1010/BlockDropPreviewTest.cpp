// The drop preview while a piece is dragged: where the grid would take the piece, the cells it
// would cover are outlined and the rows and columns it would complete glow; where it would be
// refused, nothing is shown. The model by a table of grids, the view through a held drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BlockScene.h"
#include "Game1010/DropPreview.h"
#include "Game1010/DropPreviewView.h"

namespace {

using block_test::BlockScene;

BlockCells cellsOf(int columns, int rows, std::vector<std::vector<int>> cells) {
    BlockCells box;
    box.columnCount = columns;
    box.rowCount = rows;
    box.cells = std::move(cells);
    return box;
}

TEST(DropPreviewModel, AcceptedDropsShowCellsAndCompletedLinesRefusedOnesNothing) {
    const BlockCells square = cellsOf(1, 1, {{1}});
    const BlockCells bar = cellsOf(2, 1, {{1}, {1}});           // two side by side
    const BlockCells corner = cellsOf(2, 2, {{1, 1}, {1, 0}});  // (0,0), (0,1), (1,0)
    BlockGrid rowGap;  // row 0 full but for (4, 0) and (5, 0); column 4 full but for (4, 0)
    for (int x = 0; x < kGridSize; ++x) {
        if (x != 4 && x != 5)
            rowGap.putSquare(1, x, 0);
    }
    for (int y = 1; y < kGridSize; ++y)
        rowGap.putSquare(2, 4, y);
    const BlockGrid empty;
    const struct {
        const char* what;
        const BlockGrid& grid;
        const BlockCells& piece;
        int x, y;
        bool accepted;
        std::vector<GridCell> cells;
        std::vector<int> rows, columns;
    } cases[] = {
        {"a square on an empty grid", empty, square, 0, 0, true, {{0, 0}}, {}, {}},
        {"the corner's gap stays free",
         empty,
         corner,
         3,
         5,
         true,
         {{3, 5}, {3, 6}, {4, 5}},
         {},
         {}},
        {"a bar fills the row", rowGap, bar, 4, 0, true, {{4, 0}, {5, 0}}, {0}, {4}},
        {"a square leaves the row open", rowGap, square, 5, 0, true, {{5, 0}}, {}, {}},
        {"on an occupied cell", rowGap, bar, 3, 0, false, {}, {}, {}},
        {"past the right edge", empty, bar, 9, 0, false, {}, {}, {}},
        {"left of the grid", empty, square, -1, 3, false, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DropPreview preview = previewDrop(c.grid, c.piece, c.x, c.y);
        EXPECT_EQ(preview.accepted, c.accepted);
        EXPECT_EQ(preview.cells, c.cells);
        EXPECT_EQ(preview.rows, c.rows);
        EXPECT_EQ(preview.columns, c.columns);
    }
}

// Presses on the piece and moves its box corner to `corner` (grid picture coordinates),
// holding it there; returns where the finger is.
engine::Vec2 holdCornerAt(BlockScene& s, Block1010* piece, engine::Vec2 corner) {
    const engine::Vec2 from = s.grabPoint(piece);
    s.h().press(from);
    s.h().stepFrames(1);
    Game1010Layer& layer = s.layer();
    const engine::Vec2 now = layer.getGrid()->convertToWorldSpace(s.cornerInGrid(piece));
    const engine::Vec2 target = layer.getGrid()->convertToWorldSpace(corner);
    const engine::Vec2 to = from + (target - now);
    s.h().move(to);
    s.h().stepFrames(1);
    return to;
}

// The finger moved by whole cells of the grid, as drawn.
engine::Vec2 byCells(BlockScene& s, engine::Vec2 finger, int dx, int dy) {
    const engine::Node* grid = s.layer().getGrid();
    return finger + grid->convertToWorldSpace({32.0f * dx, 32.0f * dy}) -
           grid->convertToWorldSpace({0, 0});
}

int shown(BlockScene& s, const char* name) {
    engine::Node* node = s.h().find(DropPreviewView::kNodeName);
    if (!node)
        return -1;
    int n = 0;
    for (const auto& child : node->getChildren())
        n += child->getName() == name;
    return n;
}

TEST(DropPreviewView, AHeldPieceShowsWhereItWouldGoAndNothingWhereItWouldNot) {
    BlockScene s;
    // Row 0 full but for (0, 0): the single square of slot 0 completes it there.
    std::vector<block_test::MapCell> row;
    for (int x = 1; x < kGridSize; ++x)
        row.push_back({x, 0, 2});
    s.saveGame(0, block_test::mapText(row), {"0,1", "18,2", "18,3"});
    s.start();
    Block1010* square = s.pieceInSlot(0);
    ASSERT_NE(square, nullptr);
    engine::Vec2 finger = holdCornerAt(s, square, {3, 3});  // over (0, 0): row 0 completes
    EXPECT_EQ(shown(s, DropPreviewView::kCellName), 1);
    EXPECT_EQ(shown(s, DropPreviewView::kLineName), kGridSize);
    finger = byCells(s, finger, 0, 1);  // over (0, 1): taken, no line
    s.h().move(finger);
    s.h().stepFrames(1);
    EXPECT_EQ(shown(s, DropPreviewView::kCellName), 1);
    EXPECT_EQ(shown(s, DropPreviewView::kLineName), 0);
    finger = byCells(s, finger, 1, -1);  // over (1, 0): occupied, refused
    s.h().move(finger);
    s.h().stepFrames(1);
    EXPECT_EQ(shown(s, DropPreviewView::kCellName), 0);
    EXPECT_EQ(shown(s, DropPreviewView::kLineName), 0);
    s.h().release(finger);
    s.h().stepFrames(1);
    EXPECT_EQ(shown(s, DropPreviewView::kCellName), 0);  // nothing once the piece is let go
}

}  // namespace
