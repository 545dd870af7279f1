// The classic board's rules without nodes: group search order, the move search and its cache,
// pending removals, falling frame by frame, the fill, and closing empty columns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardTestSupport.h"

namespace {

using classic_tests::Spot;
using classic_tests::TestBoard;

// Indices in expected are col + 10 * row, so 11 is column 1, row 1. The lists are compared with
// their order, not as sets, so a search that finds the same stars but tries the neighbours in
// another order fails here.
TEST(ClassicGroupSearch, ListsTheGroupDepthFirstFromTheTappedStar) {
    struct Case {
        std::vector<std::string> rows;  // top first
        int col, row;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        // (0,0), (1,0), (2,0), (1,1): right first, then up.
        {{".0", "000"}, 0, 0, {0, 1, 2, 11}},
        // From the middle: right, then left, then up.
        {{".0", "000"}, 1, 0, {1, 2, 0, 11}},
        // From the top: down reaches the row, whose right comes before its left.
        {{".0", "000"}, 1, 1, {11, 1, 2, 0}},
        // Other colours bound the group; diagonals do not touch.
        {{"1.", "01", "00"}, 0, 0, {0, 1, 10}},
        {{"1.", "01", "00"}, 0, 2, {20}},
        // A lone star is a group of one; an empty cell none.
        {{"3"}, 0, 0, {0}},
        {{"3"}, 5, 5, {}},
        {{"3"}, -1, 0, {}},
    };
    for (const auto& c : cases) {
        TestBoard t(c.rows);
        std::vector<int> list;
        t.board.findConnectedGems(list, c.col, c.row);
        EXPECT_EQ(list, c.expected) << "tap at " << c.col << "," << c.row;
    }
}

// The changed flag is what makes the cache work: a scan that finds nothing clears it, and later
// calls answer false without looking at the cells until something sets it again.
TEST(ClassicMoveSearch, FindsTouchingStarsOfOneColourAndCachesANegativeAnswer) {
    struct Case {
        std::vector<std::string> rows;
        bool hasMove;
    };
    const std::vector<Case> cases = {
        {{"01", "10"}, false},
        {{"00"}, true},
        {{"0", "0"}, true},
        {{"0.0"}, false},
        {{"9"}, false},  // no colour
        {{}, false},
        {{".........4", "0123401234", ".........4"}, true},  // top-right corner pair
    };
    for (const auto& c : cases) {
        TestBoard t(c.rows);
        EXPECT_EQ(t.board.findMove(), c.hasMove) << testing::PrintToString(c.rows);
        EXPECT_EQ(t.board.isBoardChanged(), c.hasMove) << "a found move keeps the next scan due";
    }

    TestBoard t({"01", "10"});
    ASSERT_FALSE(t.board.findMove());
    // Row 0 was 1, 0 and row 1 was 0, 1, so no two equal stars touched. With cell 0 turned into
    // colour 0 it matches both cell 1 and cell 10, and a real scan would have to answer true.
    ClassicBoardTestAccess::cells(t.board)[0] = 0;  // a change behind the board's back is not seen
    EXPECT_FALSE(t.board.findMove());
    t.board.openAllColumns();  // the next scan is due
    EXPECT_TRUE(t.board.findMove());
}

// Removal takes two steps: removeStar only marks a cell as pending, shown as *, and the heights
// and the stars above change when removeMarkedGems runs.
TEST(ClassicPendingRemoval, EmptiesTheCellsNextFrameAndLiftsTheStarsAbove) {
    TestBoard t({"2", "1", "0", "0", "3"});
    std::vector<int> group;
    t.board.findConnectedGems(group, 0, 1);
    ASSERT_EQ(group, (std::vector<int>{10, 20}));
    for (int index : group)
        t.board.removeStar(index);
    EXPECT_EQ(t.rows(5), (std::vector<std::string>{"2.........", "1.........", "*.........",
                                                   "*.........", "3........."}));
    t.board.removeMarkedGems();
    // Only the 3 in row 0 still rests. The 1 and the 2 from rows 3 and 4 have left the cells for
    // the falling list, lowest first, each starting at the row it stood in.
    EXPECT_EQ(t.board.columnHeights()[0], 1);
    ASSERT_EQ(t.board.getFallingColumnCount(0), 2);
    EXPECT_EQ(t.board.fallingGems(0)[0].type, 1);
    EXPECT_EQ(t.board.fallingGems(0)[0].y, 3.0f);
    EXPECT_EQ(t.board.fallingGems(0)[1].type, 2);
    EXPECT_EQ(t.board.getGemType(0, 3), kCellEmpty);
    EXPECT_FALSE(t.board.isSettled());
    for (int frame = 0; frame < 30; ++frame)
        t.frame();
    EXPECT_EQ(t.rows(3), (std::vector<std::string>{"2.........", "1.........", "3........."}));
    // The 2 ends in cell 20, which is column 0, row 2; at 32 pixels a cell its picture belongs at
    // y = 64.
    EXPECT_EQ(t.pictures.pictures[t.board.boardSprites()[20]].position, (Spot{0, 64}));
    EXPECT_TRUE(t.board.isSettled());
}

// Frames a star at rest needs to fall from `startRow` onto a stack of `height`.
int framesToLand(float startY, int height) {
    TestBoard t;
    // The stack is placed in column 1 directly, without falling, so the frame count belongs to the
    // launched star alone.
    for (int r = 0; r < height; ++r)
        t.board.stackStar(1, 0, t.pictures.addStarPicture(0, 32, r * 32.0f));
    const int picture = t.pictures.addStarPicture(2, 32, startY * 32);
    t.board.launchStar(1, 2, picture, startY);
    int frames = 0;
    // The limit of 100 ends the loop if the star never lands; the check of the cell below then
    // fails instead of the test hanging.
    while (t.board.getFallingColumnCount(1) > 0 && frames < 100) {
        t.board.fallStep();
        ++frames;
    }
    EXPECT_EQ(t.board.getGemType(1, height), 2) << "lands in the lowest free cell";
    return frames;
}

TEST(ClassicFalling, CountsFramesFromRest) {
    // Each frame the speed v becomes (v + 0.06) * 0.99 and the star drops by the new v. After five
    // frames it has dropped about 0.88 rows and after six about 1.23, so one row takes 6 frames.
    // Only the distance counts: 10 onto a stack of 1 equals 9 onto the floor, and 7 onto 6 equals
    // 1 onto 0.
    EXPECT_EQ(framesToLand(1, 0), 6);
    EXPECT_EQ(framesToLand(9, 0), 18);
    EXPECT_EQ(framesToLand(10, 0), 19);
    EXPECT_EQ(framesToLand(10, 1), 18);
    EXPECT_EQ(framesToLand(7.0f, 6), 6);
}

TEST(ClassicFalling, SpeedAddsThenShrinksInDoubleStoredAsFloat) {
    TestBoard t;
    // The start is so high that 2000 frames, at less than 6 rows each, cannot bring the star down
    // and take it off the list.
    t.board.launchStar(0, 0, t.pictures.addStarPicture(0, 0, 0), 1e9f);
    float expected = 0;
    for (int frame = 0; frame < 2000; ++frame) {
        t.board.fallStep();
        // The comparison is exact, so the rounding must follow the same steps: the sum is rounded
        // to float, multiplied in double, then rounded to float again. Doing it all in one
        // precision could differ in the last bit.
        expected =
            static_cast<float>(static_cast<double>(static_cast<float>(expected + 0.06)) * 0.99);
        ASSERT_EQ(t.board.fallingGems(0)[0].speed, expected) << "frame " << frame + 1;
    }
    // The speed levels off where v = (v + 0.06) * 0.99, which gives 0.0594 / 0.01 = 5.94.
    EXPECT_NEAR(t.board.fallingGems(0)[0].speed, 5.94f, 1e-4f);
}

TEST(ClassicFalling, PlaysOneLandingSoundAFrameHoweverManyLand) {
    TestBoard t({"0000000000", "1111111111"});
    for (int c = 0; c < kBoardWidth; ++c)
        t.board.removeStar(c);
    // The single draw takes the first value, 0, which gives variant 0.
    t.random.values = {0, static_cast<int>(2147483648.0 * 0.75)};
    t.board.removeMarkedGems();
    int frame = 0;
    while (t.board.getFallingColumnCount(0) > 0) {
        t.board.fallStep();
        ++frame;
    }
    EXPECT_EQ(frame, 6);
    EXPECT_EQ(t.pictures.landingSounds, std::vector<int>{0}) << "ten stars, one sound";
    EXPECT_EQ(t.random.calls, 1) << "the variant is drawn only when a sound plays";
}

TEST(ClassicFalling, TheListIsReversedEveryFrame) {
    TestBoard t;
    t.board.launchStar(0, 1, t.pictures.addStarPicture(1, 0, 0), 5);
    t.board.launchStar(0, 2, t.pictures.addStarPicture(2, 0, 0), 6);
    t.board.fallStep();
    // Both stars start well above the floor, so neither lands in these two steps and the order
    // changes by the reversal alone.
    EXPECT_EQ(t.board.fallingGems(0)[0].type, 2);
    t.board.fallStep();
    EXPECT_EQ(t.board.fallingGems(0)[0].type, 1);
}

TEST(ClassicFill, OneStarPerShortColumnEveryEightFramesUntilColumnZeroHoldsTen) {
    TestBoard t;
    t.board.startFill();
    t.random.values = {classic_tests::randForColour(4), classic_tests::randForColour(1)};
    int frame = 0;
    int fullAt = 0;
    std::vector<int> firstStarFrames;
    while (frame < 200 && !fullAt) {
        // The steps are called one by one to fix their order within a frame: removals, then the
        // fill, then falling. Because falling comes last, a new star has already moved by 0.0594
        // when its first frame ends.
        ++frame;
        size_t before = t.pictures.pictures.size();
        t.board.removeMarkedGems();
        if (t.board.fillStep())
            fullAt = frame;
        if (t.pictures.pictures.size() > before && firstStarFrames.size() < 2)
            firstStarFrames.push_back(frame);
        t.board.fallStep();
        if (frame == 9) {
            EXPECT_EQ(t.pictures.pictures[0].position.y, (10.0f - 0.0594f) * 32)
                << "enters at row 10 and falls in the frame it is made";
        }
    }
    EXPECT_EQ(firstStarFrames, (std::vector<int>{9, 17}));
    EXPECT_EQ(t.pictures.pictures[0].colour, 4);
    EXPECT_EQ(t.pictures.pictures[1].colour, 1);
    EXPECT_EQ(fullAt, 9 + 8 * 9) << "the tenth star of column 0 is created";
    // Full means that the fill is over, not that the stars are at rest: the last ones entered at
    // row 10 in this very frame and are still falling towards row 9.
    EXPECT_TRUE(t.board.isBoardFull());
    EXPECT_EQ(t.pictures.pictures.size(), 100u);
    EXPECT_FALSE(t.board.fillStep()) << "completes once";
}

TEST(ClassicFill, ColumnsThatLostStarsAreNotToppedUpOnceColumnZeroIsFull) {
    TestBoard t;
    t.board.startFill();
    for (int frame = 0; frame < 60; ++frame)
        t.frame();
    // Column 3 loses its two lowest stars in the middle of the fill.
    ASSERT_GE(t.board.columnHeights()[3], 2);
    // By frame 60 seven stars have entered each column, at frames 9, 17 and so on up to 57. Three
    // more follow by frame 81, so column 3 ends with 10 - 2 = 8.
    t.board.removeStar(3);
    t.board.removeStar(13);
    for (int frame = 0; frame < 200; ++frame)
        t.frame();
    EXPECT_EQ(t.board.columnHeights()[0], 10);
    EXPECT_EQ(t.board.columnHeights()[3], 8) << "the fill ended with column 0";
    EXPECT_EQ(t.board.columnHeights()[4], 10);
}

TEST(ClassicColumnClosing, AMiddleColumnClosesInTheFrameItEmpties) {
    TestBoard t({"0102", "0123401234"});
    t.frame();
    ASSERT_EQ(t.board.activeColumns(), 10);
    t.board.removeStar(1);
    t.board.removeStar(11);
    t.frame();
    // Columns 2 to 9 each move one place left with their stars, so the old column 2 now stands in
    // column 1 and the last place becomes free.
    EXPECT_EQ(t.rows(2), (std::vector<std::string>{"002.......", "023401234."}));
    EXPECT_EQ(t.board.activeColumns(), 9);
    EXPECT_EQ(t.board.columnHeights()[8], 1);
    EXPECT_EQ(t.board.columnHeights()[9], 0);
    EXPECT_EQ(t.board.boardSprites()[9], kNoPicture);
    // Pictures must move along with the cells: cell 11 is column 1, row 1, hence (32, 32), and
    // cell 8 is column 8, row 0, hence (256, 0).
    EXPECT_EQ(t.pictures.pictures[t.board.boardSprites()[11]].position, (Spot{32, 32}));
    EXPECT_EQ(t.pictures.pictures[t.board.boardSprites()[8]].position, (Spot{256, 0}));
}

TEST(ClassicColumnClosing, TwoNeighboursEmptyingTogetherBothCloseInOneFrame) {
    TestBoard t({"0113401234"});
    std::vector<int> group;
    for (int index : t.board.findConnectedGems(group, 1, 0))
        t.board.removeStar(index);
    // Once column 1 closes, the other empty column slides into its place, so a left-to-right scan
    // that went straight on to the next index would skip it.
    t.frame();
    EXPECT_EQ(t.rows(1), (std::vector<std::string>{"03401234.."}));
    EXPECT_EQ(t.board.activeColumns(), 8);
}

TEST(ClassicColumnClosing, WaitsForTheFillAndLooksOnlyAtActiveColumns) {
    TestBoard t({"0.1"});
    t.board.startFill();
    t.board.closeEmptyColumns();
    EXPECT_EQ(t.rows(1), std::vector<std::string>{"0.1......."}) << "not while filling";
    t.board.finishFill();
    t.board.closeEmptyColumns();
    EXPECT_EQ(t.rows(1), std::vector<std::string>{"01........"});
    EXPECT_EQ(t.board.activeColumns(), 2) << "columns 3 .. 9 were empty too and closed";
    // A column with a star in flight is not empty.
    TestBoard f({"0.1"});
    // Column 1 has no resting star, but closing it would take away the column this star is falling
    // into, so the 1 must stay in column 2.
    f.board.launchStar(1, 2, f.pictures.addStarPicture(2, 32, 128), 4);
    f.board.closeEmptyColumns();
    EXPECT_EQ(f.board.getGemType(2, 0), 1);
}

}  // namespace
