// The fit test, the squares a placement clears with their fade steps, and the points.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "Game1010/BlockGridRules.h"

namespace {

// The empty braces set every flag to false; without them the cells would have no defined value.
GridFlags emptyGrid() {
    GridFlags g{};
    return g;
}

// Puts a piece on the grid as a placement would, leaving the gaps of its box untouched. Positions
// are not checked, so the caller must pass one where the piece fits.
void fill(GridFlags& g, const BlockCells& piece, int x, int y) {
    for (int i = 0; i < piece.columnCount; ++i) {
        for (int j = 0; j < piece.rowCount; ++j) {
            if (piece.at(i, j))
                g[gridIndex(x + i, y + j)] = true;
        }
    }
}

// Steps by cell, so a test can read the delay of any square.
std::map<std::pair<int, int>, int> stepsByCell(const std::vector<ClearedSquare>& squares) {
    // A cell listed twice would silently keep its last step here, which is why the tests check the
    // number of squares separately.
    std::map<std::pair<int, int>, int> out;
    for (const auto& s : squares)
        out[{s.x, s.y}] = s.step;
    return out;
}

TEST(BlockGridRules, FitTestAtTheEdgesAndOutside) {
    const GridFlags grid = emptyGrid();
    const BlockCells lying5 = BlockCells::fromShape(8);
    const BlockCells square3 = BlockCells::fromShape(18);
    struct Case {
        const BlockCells* piece;
        int x, y;
        bool invalid;
    };
    // The last good position is the grid size less the piece's size. The lying five at x = 5
    // covers columns 5 to 9, and at 6 it would need column 10; the three-by-three square likewise
    // fits at 7 and not at 8.
    const Case cases[] = {
        {&lying5, 0, 0, false},     {&lying5, 5, 9, false}, {&lying5, 6, 0, true},
        {&lying5, -1, 0, true},     {&lying5, 0, -1, true}, {&lying5, 0, 10, true},
        {&square3, 7, 7, false},    {&square3, 8, 7, true}, {&square3, 7, 8, true},
        {&square3, -1000, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isInvalidBlockPos(*c.piece, grid, c.x, c.y), c.invalid) << c.x << "," << c.y;
}

TEST(BlockGridRules, GapsOfTheBoxAreNotTested) {
    // Shape 12 (XX / .X) has its gap at (0, 0).
    GridFlags grid = emptyGrid();
    grid[gridIndex(4, 4)] = true;
    EXPECT_FALSE(isInvalidBlockPos(BlockCells::fromShape(12), grid, 4, 4));
    // The piece's cell (1, 0) lands on (5, 4), so this square is a real overlap, unlike the one
    // beneath the gap.
    grid[gridIndex(5, 4)] = true;
    EXPECT_TRUE(isInvalidBlockPos(BlockCells::fromShape(12), grid, 4, 4));
}

TEST(BlockGridRules, APieceThatFitsOnlyInTheLastColumnOrRowStillFits) {
    const BlockCells standing2 = BlockCells::fromShape(2);
    GridFlags grid;
    grid.fill(true);
    // The only free cells are rows 3 and 4 of column 9, so a search that ended before the last
    // column would miss them.
    for (int y = 3; y <= 4; ++y)
        grid[gridIndex(9, y)] = false;
    EXPECT_TRUE(fitsAnywhere(standing2, grid));

    const BlockCells lying2 = BlockCells::fromShape(1);
    grid.fill(true);
    grid[gridIndex(4, 9)] = false;
    grid[gridIndex(5, 9)] = false;
    EXPECT_TRUE(fitsAnywhere(lying2, grid));
    // The free cells lie side by side in the top row, and a standing piece would need row 10 above
    // them.
    EXPECT_FALSE(fitsAnywhere(standing2, grid));
}

TEST(BlockGridRules, RowCompletedByALyingFiveSweepsOutwardFromItsFirstCell) {
    const BlockCells lying5 = BlockCells::fromShape(8);
    GridFlags grid = emptyGrid();
    for (int c : {0, 1, 2, 8, 9})
        grid[gridIndex(c, 0)] = true;
    // The piece has to be on the grid before planClear is asked, since a line counts as full only
    // with the new squares in it.
    fill(grid, lying5, 3, 0);
    const auto squares = planClear(lying5, grid, emptyGrid(), 3, 0);
    ASSERT_EQ(squares.size(), 10u);
    const auto steps = stepsByCell(squares);
    // The piece's first cell is column 3. From there to the right the step is the column less 3,
    // so column 9 gets 6; to the left it starts at 0 again in column 2 and reaches 2 in column 0.
    const int expected[10] = {2, 1, 0, 0, 1, 2, 3, 4, 5, 6};  // by column
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(steps.at({c, 0}), expected[c]) << c;
    // Leftward first: columns 2, 1, 0, then 3 to 9.
    EXPECT_EQ(squares[0].x, 2);
    EXPECT_EQ(squares[2].x, 0);
    EXPECT_EQ(squares[3].x, 3);
    EXPECT_EQ(clearPoints(10), 10);
    EXPECT_FLOAT_EQ(clearCompletionDelay(10), 0.5f);
}

TEST(BlockGridRules, CrossingRowAndColumnTakeTheCrossingOnceWithTheRowsStep) {
    // Row 4 and column 6 full except (6, 4), filled by the single square.
    GridFlags grid = emptyGrid();
    for (int i = 0; i < 10; ++i) {
        grid[gridIndex(i, 4)] = true;
        grid[gridIndex(6, i)] = true;
    }
    const BlockCells single = BlockCells::fromShape(0);
    const auto squares = planClear(single, grid, emptyGrid(), 6, 4);
    // Ten squares of the row and ten of the column, less the one they share.
    ASSERT_EQ(squares.size(), 19u);
    // 19 * 29 / 20 is 27.55, cut to 27.
    EXPECT_EQ(clearPoints(19), 27);
    const auto steps = stepsByCell(squares);
    EXPECT_EQ(std::count_if(squares.begin(), squares.end(),
                            [](const ClearedSquare& s) { return s.x == 6 && s.y == 4; }),
              1);
    EXPECT_EQ(steps.at({6, 4}), 0);  // the row's step
    // The column sweep starts at the piece's row 4: upward, row 9 is five steps away. Downward it
    // starts at 0 in row 3, so row 0 gets 3.
    EXPECT_EQ(steps.at({6, 9}), 5);
    EXPECT_EQ(steps.at({6, 0}), 3);
    EXPECT_EQ(steps.at({0, 4}), 5);
}

TEST(BlockGridRules, ColumnSweepSkipsTheCrossingButKeepsTheStepsBeyond) {
    // A standing three at (0, 0) fills column 0 and row 2; the column sweep starts at row 0,
    // reaches the row's square at step 2 and skips it.
    GridFlags grid = emptyGrid();
    for (int i = 0; i < 10; ++i) {
        grid[gridIndex(i, 2)] = true;
        grid[gridIndex(0, i)] = true;
    }
    const BlockCells standing3 = BlockCells::fromShape(3);
    const auto squares = planClear(standing3, grid, emptyGrid(), 0, 0);
    ASSERT_EQ(squares.size(), 19u);
    std::vector<int> columnSteps;
    for (const auto& s : squares) {
        // Keeps the squares that only the column can have supplied, leaving out the crossing in
        // row 2.
        if (s.x == 0 && s.y != 2)
            columnSteps.push_back(s.step);
    }
    // Here the step equals the row, and the missing 2 is the skipped crossing. Comparing the list
    // as it stands also fixes the order in which the column's squares are given out.
    EXPECT_EQ(columnSteps, (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9}));
    // Rows come first, so the crossing keeps its row's step 0, not the column's 2.
    EXPECT_EQ(stepsByCell(squares).at({0, 2}), 0);
}

TEST(BlockGridRules, SquaresAlreadyFadingAreNotTakenAgain) {
    GridFlags grid = emptyGrid();
    for (int c = 0; c < 10; ++c)
        grid[gridIndex(c, 0)] = true;
    GridFlags removing = emptyGrid();
    // The square is marked as fading but is still set in the grid, so the row still counts as full
    // and only the other nine squares are taken.
    removing[gridIndex(9, 0)] = true;
    const auto squares = planClear(BlockCells::fromShape(0), grid, removing, 0, 0);
    EXPECT_EQ(squares.size(), 9u);
}

TEST(BlockGridRules, TypicalClears) {
    struct Case {
        int squares, points;
    };
    const Case cases[] = {{0, 0},   {10, 10}, {20, 30},  {19, 27}, {30, 60},
                          {28, 53}, {36, 82}, {40, 100}, {55, 178}};
    for (const Case& c : cases)
        EXPECT_EQ(clearPoints(c.squares), c.points) << c.squares;
    // The division drops the fraction: 55 * 65 / 20 is 178.75 and gives 178. Points grow faster
    // than squares, so 20 at once give 30 where two clears of 10 give 20.
    for (int n = 0; n <= 55; ++n)
        EXPECT_EQ(clearPoints(n), n * (n + 10) / 20) << n;
}

TEST(BlockGridRules, CompletionWaitsAtMostHalfASecond) {
    EXPECT_FLOAT_EQ(clearCompletionDelay(0), 0.0f);
    // Each square adds 0.05 seconds, so the limit is reached at 10 squares; 55 would otherwise
    // wait 2.75 seconds.
    EXPECT_FLOAT_EQ(clearCompletionDelay(3), 0.15f);
    EXPECT_FLOAT_EQ(clearCompletionDelay(55), 0.5f);
}

TEST(BlockGridRules, NothingClearsWhenNoLineIsFull) {
    GridFlags grid = emptyGrid();
    // The longest line in the corner has three squares out of ten.
    fill(grid, BlockCells::fromShape(18), 0, 0);
    EXPECT_TRUE(planClear(BlockCells::fromShape(18), grid, emptyGrid(), 0, 0).empty());
}

}  // namespace
