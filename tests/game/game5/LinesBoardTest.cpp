// The lines board model: a board read from a stored text (damaged ones included), the text
// written back, the lines it finds, its empty cells in pick order, moves and the paths balls walk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BoardPicture.h"
#include "Game5/BoardText.h"
#include "Game5/LinesBoard.h"

namespace {

using lines_tests::gridOf;
using lines_tests::Picture;
using lines_tests::pictureOf;

// Checks the board model by turning pictures into boards, running one operation and comparing the
// outcome as a picture, a text or a list of cells. boardOf carries a picture through gridOf into a
// LinesBoard, and pictureOf turns types() back into rows, so most expectations can be read as
// drawings. The stored-text tests use repeat to fill out long runs of empty cells.
std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Places the balls one by one instead of going through restore, so the tests of restore and text
// have a starting board that does not depend on the code they check.
LinesBoard boardOf(const Picture& picture) {
    LinesBoard board;
    const GemTypeGrid grid = gridOf(picture);
    for (int x = 0; x < kLinesBoardSize; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y) {
            if (grid[x][y] != kNoGem)
                board.place({x, y}, grid[x][y]);
        }
    }
    return board;
}

TEST(LinesBoardTest, RestoresFromStoredTexts) {
    struct Case {
        const char* name;
        std::string text;
        Picture bottomRows;  // the bottom two rows afterwards
        int balls;
    };
    // In the case of bad numbers, tokens 0, 3 and 4 read 0, 2 and 12 and become balls; the other
    // seven name no ball type, which leaves "0..2C" and a count of 3.
    const Case cases[] = {
        {"nothing saved", "", {"", ""}, 0},
        {"one ball at (0, 0)", "3," + repeat("-1,", 99), {"", "3"}, 1},
        {"x before y: token 1 is (1, 0), token 10 is (0, 1)",
         "-1,12," + repeat("-1,", 8) + "11,",
         {"A", ".C"},
         2},
        {"every ball type", "0,1,2,3,4,11,12,", {"", "01234AC"}, 7},
        {"not numbers read 0, other numbers and negatives stay empty",
         "x,7,-4,2,12abc,5,10,13,99999999999,-99999999999,",
         {"", "0..2C"},
         3},
        {"blanks and signs as atoi reads them", " 1,+2,\t3,-0,", {"", "1230"}, 4},
        {"a text cut short fills what it has", "1,2", {"", "12"}, 2},
        {"the 101st token and on are ignored", repeat("-1,", 100) + "4,4,4,4,4,", {"", ""}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinesBoard board;
        board.restore(c.text);
        EXPECT_EQ(pictureOf(board.types(), 2), c.bottomRows);
        // The picture shows two rows only; the count would reveal a stray ball in the eight rows
        // above.
        EXPECT_EQ(board.ballCount(), c.balls);
    }
}

TEST(LinesBoardTest, ReadingATextSetsTheCellsOfItsTokensOnly) {
    // Row 0 starts as four 4s. Token 0 makes the first a 1, the 7 and the -1 empty the next two,
    // and the fourth has no token, so it stays.
    LinesBoard board = boardOf({"", "4444"});
    board.restore("1,7,-1,");  // a token that is no ball empties its cell
    EXPECT_EQ(pictureOf(board.types(), 2), (Picture{"", "1..4"}));
}

TEST(LinesBoardTest, TextRoundTrips) {
    // The third picture has a different ball in each corner, so a text that mirrored or swapped
    // the axes could not read back as the same board.
    const Picture pictures[] = {
        {},
        {"3"},
        {"C........A", "", "", "", "", "", "", "", "", "4........0"},
        {"01234AC.", "C.A43210", "..........", "0", "1", "2", "3", "4", "AC", "0000000000"},
    };
    for (const Picture& picture : pictures) {
        const LinesBoard board = boardOf(picture);
        const std::string text = board.text();
        EXPECT_EQ(text, boardText(gridOf(picture)));
        LinesBoard read;
        read.restore(text);
        EXPECT_EQ(read, board) << text;
        EXPECT_EQ(read.text(), text);
    }
    // A full board's text, read into a board that had other balls, is that board again.
    Picture full(kLinesBoardSize, std::string(kLinesBoardSize, 'A'));
    // Picture rows run from the top, so full[3][7] is the cell (7, 6), token 67 of the text.
    full[3][7] = '2';
    LinesBoard read = boardOf({"1111"});
    read.restore(boardOf(full).text());
    EXPECT_EQ(read, boardOf(full));
    EXPECT_TRUE(read.isFull());
}

TEST(LinesBoardTest, FindsTheLinesOnItsBalls) {
    struct Case {
        const char* name;
        Picture board;
        Picture staying;
    };
    // Five in line are needed: the first board has four in column 0 and its fifth ball at (4, 0).
    // In the last one the row 0000C is the line, and the clearing joker also takes the two 0s in
    // the row above.
    const Case cases[] = {
        {"four and one apart stay", {"1", "1", "1", "1", "....1"}, {"1", "1", "1", "1", "....1"}},
        {"a column of five", {"2", "2", "2", "2", "2"}, {"", "", "", "", ""}},
        {"a joker in a diagonal", {"....3", "...3", "..A", ".3", "3"}, {"", "", "", "", ""}},
        {"the clearing joker's sweep", {"0...0", "0000C"}, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LinesBoard board = boardOf(c.board);
        // The range is evaluated once, before the first removal, so the lines are judged on the
        // whole board.
        for (const GemPoint& p : board.linesToRemove())
            board.remove(p);
        EXPECT_EQ(pictureOf(board.types(), static_cast<int>(c.board.size())), c.staying);
    }
}

TEST(LinesBoardTest, MovesAndEmptyCells) {
    // Column 0 holds balls at y = 1 to 4, and the move from (4, 0) fills y = 0 to make five.
    LinesBoard board = boardOf({"1", "1", "1", "1", "....1"});
    board.move({4, 0}, {0, 0});
    EXPECT_EQ(board.typeAt({0, 0}), 1);
    EXPECT_FALSE(board.hasBall({4, 0}));
    // Asking for the lines takes nothing off the board: the five balls are still counted below.
    EXPECT_EQ(board.linesToRemove().size(), 5u);
    // Off the board: nothing there, and nothing changes.
    board.place({10, 0}, 3);
    board.move({0, 0}, {0, -1});
    EXPECT_EQ(board.typeAt({-1, 0}), kNoGem);
    EXPECT_EQ(board.typeAt({0, 0}), 1);
    EXPECT_EQ(board.ballCount(), 5);

    // Column by column: (1, 0) comes after the whole of column 0.
    const std::vector<GemPoint> empty = board.emptyCells();
    // 100 cells less 5 balls. Column 0 is empty from y = 5 to 9, which gives indexes 0 to 4, so
    // index 5 opens column 1.
    ASSERT_EQ(empty.size(), 95u);
    EXPECT_EQ(empty[0], (GemPoint{0, 5}));
    EXPECT_EQ(empty[4], (GemPoint{0, 9}));
    EXPECT_EQ(empty[5], (GemPoint{1, 0}));
    EXPECT_FALSE(board.isFull());
}

TEST(LinesBoardTest, BallsWalkThroughEmptyCellsOnly) {
    struct Case {
        const char* name;
        Picture board;
        GemPoint from, to;
        int steps;  // 0: no path
    };
    // The path leaves out the start and includes the target, so (0, 0) to (3, 2) has 3 + 2 = 5
    // entries. Around the wall at x = 1, three cells high, it is 3 up, 2 across and 3 down: 8.
    const Case cases[] = {
        {"open board", {"1"}, {0, 0}, {3, 2}, 5},
        {"around a wall", {"..", ".2", ".2", "12"}, {0, 0}, {2, 0}, 8},
        {"boxed in", {"", "1", "01", "1"}, {0, 1}, {5, 5}, 0},
        {"onto a ball", {"12"}, {0, 0}, {1, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LinesBoard board = boardOf(c.board);
        const std::vector<GemPoint> path = board.path(c.from, c.to);
        ASSERT_EQ(static_cast<int>(path.size()), c.steps);
        GemPoint at = c.from;
        for (const GemPoint& step : path) {
            // A distance of exactly 1 rules out diagonal steps, jumps and standing still; the
            // first step is measured from the start cell.
            EXPECT_EQ(std::abs(step.x - at.x) + std::abs(step.y - at.y), 1);
            EXPECT_FALSE(board.hasBall(step)) << step.x << "," << step.y;
            at = step;
        }
        // back() on an empty vector is undefined, and the cases without a path get here with one.
        if (!path.empty()) {
            EXPECT_EQ(path.back(), c.to);
        }
    }
}

}  // namespace
