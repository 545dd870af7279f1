// The block grid model: placing squares and pieces, fit checks over it, the clear it starts with
// its fade marks, the removal of the faded squares, and its saved map text.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game1010/BlockGrid.h"

namespace {

using Cell = std::pair<int, int>;

// Every cell of the listed rows and columns (as (x, y)) except the holes, in colour 1.
BlockGrid gridWith(const std::vector<int>& rows, const std::vector<int>& columns,
                   const std::set<Cell>& holes) {
    // Where a listed row and column cross, the cell is put twice; the second putSquare is refused
    // and its result ignored. Row 4 and column 6 with a hole at (6, 4) give 9 + 9 = 18 squares.
    BlockGrid grid;
    for (int i = 0; i < kGridSize; ++i) {
        for (int r : rows) {
            if (!holes.count({i, r}))
                grid.putSquare(1, i, r);
        }
        for (int c : columns) {
            if (!holes.count({c, i}))
                grid.putSquare(1, c, i);
        }
    }
    return grid;
}

// Also checks that isOccupied, colorAt and the flat occupied() array agree on every cell, so the
// tests calling it cover that rule too. These are EXPECTs because an ASSERT needs a function
// returning void.
std::set<Cell> occupiedCells(const BlockGrid& grid) {
    std::set<Cell> out;
    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y) {
            if (grid.isOccupied(x, y))
                out.insert({x, y});
            EXPECT_EQ(grid.isOccupied(x, y), grid.colorAt(x, y) != kNoSquare) << x << "," << y;
            EXPECT_EQ(grid.occupied()[gridIndex(x, y)], grid.isOccupied(x, y)) << x << "," << y;
        }
    }
    return out;
}

TEST(BlockGrid, PlaceTakesAFittingPieceWholeAndRefusesTheRest) {
    // Five squares in a row: at x = 5 they cover columns 5 to 9 and just fit, at x = 6 the last
    // would land in column 10. From (0, 0) they reach (4, 0), and that one occupied cell refuses
    // the whole piece.
    const BlockCells lying5 = BlockCells::fromShape(8);
    const BlockCells corner = BlockCells::fromShape(12);  // XX / .X: the gap at (0, 0)
    struct Case {
        const char* what;
        const BlockCells* piece;
        int color, x, y;
        std::set<Cell> before;
        int placed;  // 0: the grid stays as it was
    } cases[] = {
        {"on an empty grid", &lying5, 3, 5, 9, {}, 5},
        {"over a square", &lying5, 3, 0, 0, {{4, 0}}, 0},
        {"beyond column 9", &lying5, 3, 6, 0, {}, 0},
        {"left of the grid", &lying5, 3, -1, 0, {}, 0},
        {"a colour without a picture", &lying5, 5, 0, 0, {}, 0},
        {"a gap over a square", &corner, 0, 4, 4, {{4, 4}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockGrid grid;
        for (const auto& [x, y] : c.before)
            ASSERT_TRUE(grid.putSquare(4, x, y));
        EXPECT_EQ(grid.place(*c.piece, c.color, c.x, c.y), c.placed);
        std::set<Cell> expected = c.before;
        if (c.placed > 0) {
            for (int i = 0; i < c.piece->columnCount; ++i) {
                for (int j = 0; j < c.piece->rowCount; ++j) {
                    // The corner at (4, 4) adds (5, 4), (4, 5) and (5, 5) but not its gap, so the
                    // square already at (4, 4) neither blocks it nor changes colour.
                    if (!c.piece->at(i, j))
                        continue;
                    expected.insert({c.x + i, c.y + j});
                    EXPECT_EQ(grid.colorAt(c.x + i, c.y + j), c.color);
                }
            }
        }
        EXPECT_EQ(occupiedCells(grid), expected);
        // No piece in the table has colour 4, so an overwritten square would show.
        for (const auto& [x, y] : c.before)
            EXPECT_EQ(grid.colorAt(x, y), 4);
    }
}

TEST(BlockGridPutSquare, RefusesOccupiedCellsOutsideCellsAndUnknownColours) {
    BlockGrid grid;
    EXPECT_TRUE(grid.putSquare(2, 9, 9));
    EXPECT_FALSE(grid.putSquare(3, 9, 9));
    EXPECT_FALSE(grid.putSquare(2, 10, 0));
    EXPECT_FALSE(grid.putSquare(2, 0, -1));
    EXPECT_FALSE(grid.putSquare(-1, 0, 0));
    // The cell holds colour 2; putting kNoSquare must not erase it.
    EXPECT_FALSE(grid.putSquare(kNoSquare, 9, 9));
    EXPECT_EQ(occupiedCells(grid), (std::set<Cell>{{9, 9}}));
    EXPECT_EQ(grid.colorAt(9, 9), 2);
}

TEST(BlockGrid, FitChecksReadTheGridFadingSquaresIncluded) {
    const BlockCells single = BlockCells::fromShape(0);
    const BlockCells square2 = BlockCells::fromShape(13);
    // Row 0 full but for (3, 0); (0, 5) and (1, 5) stand apart.
    BlockGrid grid = gridWith({0}, {}, {{3, 0}});
    grid.putSquare(2, 0, 5);
    grid.putSquare(2, 1, 5);
    EXPECT_FALSE(grid.fits(single, 0, 5));
    // At (0, 4) the 2 x 2 square covers rows 4 and 5 and hits both squares of row 5; at (0, 6) it
    // covers rows 6 and 7 and is clear of them.
    EXPECT_FALSE(grid.fits(square2, 0, 4));
    EXPECT_TRUE(grid.fits(square2, 0, 6));
    // Fills the hole, so row 0 is complete and its ten squares start to fade.
    ASSERT_EQ(grid.place(single, 0, 3, 0), 1);
    ASSERT_EQ(grid.startClear(single, 3, 0).size(), 10u);
    // A fading square keeps its cell until the clear completes.
    EXPECT_FALSE(grid.fits(single, 5, 0));
    grid.removeFading();
    EXPECT_TRUE(grid.fits(single, 5, 0));

    // A single hole: a single square fits there and nowhere else, a 2 x 2 square nowhere.
    BlockGrid full = gridWith({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {{9, 9}});
    EXPECT_TRUE(full.fitsAnywhere(single));
    EXPECT_TRUE(full.fits(single, 9, 9));
    EXPECT_FALSE(full.fits(single, 8, 9));
    EXPECT_FALSE(full.fitsAnywhere(square2));
}

// Each case drops a single square on (6, 4), the hole left in the filled lines, and follows the
// clear through its two stages: startClear marks and returns the squares, removeFading empties
// their cells.
TEST(BlockGrid, ClearMarksTheFullLinesFadingWithTheirStepsAndRemovesThemAfterwards) {
    struct Case {
        const char* what;
        std::vector<int> rows, columns;  // filled before the placement
        int shape, x, y;                 // the placement that completes them
        std::set<Cell> cleared;
        Cell stays;  // a square off the cleared lines
    };
    // The set keeps the shared cell (6, 4) once, so both ends up with 10 + 10 - 1 = 19 cells.
    std::set<Cell> row4, column6, both;
    for (int i = 0; i < kGridSize; ++i) {
        row4.insert({i, 4});
        column6.insert({6, i});
        both.insert({i, 4});
        both.insert({6, i});
    }
    // Where one line is cleared, the square that stays lies in the other line through (6, 4): (6,
    // 5) is in column 6, which is not full when row 4 goes, so it must survive.
    const Case cases[] = {
        {"a row", {4}, {}, 0, 6, 4, row4, {6, 5}},
        {"a column", {}, {6}, 0, 6, 4, column6, {5, 4}},
        {"a row and a column crossing", {4}, {6}, 0, 6, 4, both, {5, 5}},
        {"no full line", {}, {}, 0, 6, 4, {}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockGrid grid = gridWith(c.rows, c.columns, {{6, 4}});
        // Colour 3 differs from the filled lines' 1 and the piece's 0, so the check after the
        // removal can tell this square from them.
        grid.putSquare(3, c.stays.first, c.stays.second);
        const BlockCells piece = BlockCells::fromShape(c.shape);
        ASSERT_EQ(grid.place(piece, 0, c.x, c.y), 1);
        const std::vector<ClearedSquare> plan = grid.startClear(piece, c.x, c.y);
        std::set<Cell> planned;
        for (const ClearedSquare& s : plan) {
            // The insert fails for a cell already planned; a crossing belongs to two lines but
            // must be listed once.
            EXPECT_TRUE(planned.insert({s.x, s.y}).second) << "taken twice: " << s.x << "," << s.y;
            EXPECT_EQ(grid.fadeStepAt(s.x, s.y), s.step) << s.x << "," << s.y;
        }
        EXPECT_EQ(planned, c.cleared);
        for (int x = 0; x < kGridSize; ++x) {
            for (int y = 0; y < kGridSize; ++y) {
                EXPECT_EQ(grid.isFading(x, y), c.cleared.count({x, y}) == 1) << x << "," << y;
                if (!grid.isFading(x, y)) {
                    EXPECT_EQ(grid.fadeStepAt(x, y), BlockGrid::kNotFading);
                }
            }
        }
        // Fading squares keep their colour until they go.
        EXPECT_EQ(grid.colorAt(6, 4), 0);
        // A second look at the same placement takes nothing already fading.
        EXPECT_TRUE(grid.startClear(piece, c.x, c.y).empty());
        grid.removeFading();
        std::set<Cell> left = occupiedCells(grid);
        for (const Cell& cell : c.cleared)
            EXPECT_EQ(left.count(cell), 0u) << cell.first << "," << cell.second;
        EXPECT_EQ(grid.colorAt(c.stays.first, c.stays.second), 3);
        if (c.cleared.empty()) {
            EXPECT_EQ(grid.colorAt(6, 4), 0);
        }
        // The marks have to go together with the squares: no cell may still report a fade after
        // the removal.
        for (int x = 0; x < kGridSize; ++x) {
            for (int y = 0; y < kGridSize; ++y)
                EXPECT_FALSE(grid.isFading(x, y));
        }
    }
}

TEST(BlockGrid, SavedMapTextRoundTripsAndWritesFadingSquaresEmpty) {
    BlockGrid grid;
    grid.putSquare(3, 0, 0);
    grid.putSquare(1, 9, 9);
    // One character for each of the 100 cells, (0, 0) first and (9, 9) last: a colour is written
    // as its digit, an empty cell as x.
    EXPECT_EQ(grid.savedMapText(), "3" + std::string(98, 'x') + "1");

    for (int x = 0; x < kGridSize; ++x) {
        for (int y = 0; y < kGridSize; ++y) {
            // Leaves gaps where 7x + 3y is a multiple of 4, for example (1, 3) with 7 + 9 = 16, so
            // the text mixes empty cells and colours. The corners (0, 0) and (9, 9) are skipped
            // and keep 3 and 1.
            if ((x * 7 + y * 3) % 4 != 0 && !(x == 9 && y == 9))
                grid.putSquare((x + y) % kBlockColorCount, x, y);
        }
    }
    BlockGrid back;
    ASSERT_TRUE(back.loadMapText(grid.savedMapText()));
    for (int x = 0; x < kGridSize; ++x) {
        // An empty cell reads as kNoSquare, so the gaps are compared as well as the colours.
        for (int y = 0; y < kGridSize; ++y)
            EXPECT_EQ(back.colorAt(x, y), grid.colorAt(x, y)) << x << "," << y;
    }

    // Row 2 completed and fading: saved as the empty row it becomes.
    BlockGrid clearing = gridWith({2}, {}, {{0, 2}});
    clearing.putSquare(4, 5, 5);
    const BlockCells single = BlockCells::fromShape(0);
    clearing.place(single, 0, 0, 2);
    ASSERT_EQ(clearing.startClear(single, 0, 2).size(), 10u);
    BlockGrid restored;
    // The text is taken before any removeFading, while the ten squares of row 2 still hold their
    // cells.
    ASSERT_TRUE(restored.loadMapText(clearing.savedMapText()));
    EXPECT_EQ(occupiedCells(restored), (std::set<Cell>{{5, 5}}));
    EXPECT_EQ(restored.colorAt(5, 5), 4);

    // Loading replaces every cell and ends every fade; a text that is not a map changes nothing.
    ASSERT_TRUE(clearing.loadMapText(std::string(100, 'x')));
    EXPECT_TRUE(occupiedCells(clearing).empty());
    EXPECT_FALSE(clearing.isFading(3, 2));
    // One character short of a full map. The last check confirms that a refused load leaves the
    // earlier square in place.
    EXPECT_FALSE(restored.loadMapText(std::string(99, '1')));
    EXPECT_FALSE(restored.loadMapText(""));
    EXPECT_EQ(occupiedCells(restored), (std::set<Cell>{{5, 5}}));
}

}  // namespace
