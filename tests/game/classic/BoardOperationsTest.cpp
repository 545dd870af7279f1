// The board's invariant check, broken one way at a time and kept through a fill with removals
// and closing columns, and the stage start that reopens closed columns.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"

namespace {

using classic_tests::TestBoard;
using Access = ClassicBoardTestAccess;

// Column 0 holds 0, 0, 1 from row 0 up; column 1 holds 1, 2; columns 2 and 3 one star each.
const std::vector<std::string> kRows = {"1", "02", "0134"};
constexpr int kUnusedPicture = 500;

TEST(ClassicBoardCheck, CatchesEachBrokenInvariant) {
    struct Case {
        const char* what;
        std::function<void(ClassicBoard&)> breakIt;
    };
    const std::vector<Case> cases = {
        {"a height one short", [](ClassicBoard& b) { Access::heights(b)[0] -= 1; }},
        {"a height one over", [](ClassicBoard& b) { Access::heights(b)[1] += 1; }},
        {"a negative height", [](ClassicBoard& b) { Access::heights(b)[5] = -1; }},
        {"a hole under a star",
         [](ClassicBoard& b) {
             Access::cells(b)[1] = kCellEmpty;
             Access::pictures(b)[1] = kNoPicture;
         }},
        {"a colour beyond 4", [](ClassicBoard& b) { Access::cells(b)[0] = kNumGemColours; }},
        {"a value below pending", [](ClassicBoard& b) { Access::cells(b)[0] = kCellPending - 1; }},
        {"a settled star without its picture",
         [](ClassicBoard& b) { Access::pictures(b)[10] = kNoPicture; }},
        {"the end show's forgotten pictures", [](ClassicBoard& b) { b.forgetPictures(); }},
        {"an empty cell with a picture",
         [](ClassicBoard& b) { Access::pictures(b)[55] = kUnusedPicture; }},
        {"a pending cell keeping its picture",
         [](ClassicBoard& b) { Access::cells(b)[0] = kCellPending; }},
        {"two stars showing one picture",
         [](ClassicBoard& b) { Access::pictures(b)[1] = Access::pictures(b)[0]; }},
        {"a star in flight showing a settled star's picture",
         [](ClassicBoard& b) { b.launchStar(5, 1, Access::pictures(b)[0], 5); }},
        {"a star in flight without a picture",
         [](ClassicBoard& b) { b.launchStar(5, 1, kNoPicture, 5); }},
        {"a star in flight of no colour",
         [](ClassicBoard& b) { b.launchStar(5, kNumGemColours, kUnusedPicture, 5); }},
        {"a closed column holding a star", [](ClassicBoard& b) { Access::activeColumns(b) = 3; }},
        {"a closed column with a star in flight",
         [](ClassicBoard& b) {
             Access::activeColumns(b) = 4;
             b.launchStar(4, 0, kUnusedPicture, 5);
         }},
    };
    for (const auto& c : cases) {
        TestBoard t(kRows);
        ASSERT_TRUE(t.board.isConsistent()) << "before " << c.what;
        c.breakIt(t.board);
        EXPECT_FALSE(t.board.isConsistent()) << c.what;
    }
}

// Removes the group at the lowest, leftmost cell that has one; false when there is none.
bool removeSomeGroup(TestBoard& t) {
    for (int index = 0; index < kNumTotalGems; ++index) {
        std::vector<int> group;
        t.board.findConnectedGems(group, index % kBoardWidth, index / kBoardWidth);
        if (group.size() < 2)
            continue;
        for (int cell : group)
            t.board.removeStar(cell);
        return true;
    }
    return false;
}

TEST(ClassicBoardCheck, HoldsThroughAFillRemovalsInFlightAndClosingColumns) {
    TestBoard t;
    classic_tests::Lcg lcg{12345};
    for (int i = 0; i < 2000; ++i)
        t.random.values.push_back(lcg.next());
    t.board.startFill();
    for (int frame = 1; frame <= 120; ++frame) {
        if (frame == 40)
            t.board.removeStar(2);  // the lowest star of column 2, while the fill goes on
        t.frame();
        ASSERT_TRUE(t.board.isConsistent()) << "fill frame " << frame;
    }
    ASSERT_TRUE(t.board.isSettled());
    ASSERT_TRUE(t.board.isBoardFull());
    // Column 3 goes whole while a group elsewhere goes too; both stay pending a frame.
    for (int row = 0; row < t.board.columnHeights()[3]; ++row)
        t.board.removeStar(3 + kBoardWidth * row);
    removeSomeGroup(t);
    EXPECT_TRUE(t.board.isConsistent()) << "cells pending";
    // Groups go every third frame, some while the stars of the last ones are still falling.
    for (int frame = 1; frame <= 300; ++frame) {
        if (frame % 3 == 0)
            removeSomeGroup(t);
        t.frame();
        ASSERT_TRUE(t.board.isConsistent()) << "play frame " << frame;
    }
    EXPECT_LT(t.board.activeColumns(), kBoardWidth) << "columns closed on the way";
}

TEST(ClassicStageStart, ANewStageReopensClosedColumnsForItsFillAndClosing) {
    TestBoard t({"0.1"});
    t.board.closeEmptyColumns();
    ASSERT_EQ(t.board.activeColumns(), 2);
    t.board.startFill();
    EXPECT_EQ(t.board.activeColumns(), kBoardWidth);
    EXPECT_FALSE(t.board.isBoardFull());
    t.board.setupBoard();  // the stage start empties the board after this, as the scene does
    int frames = 0;
    while (!t.board.isSettled() || !t.board.isBoardFull()) {
        ASSERT_LT(++frames, 200);
        t.frame();
    }
    EXPECT_TRUE(t.board.isConsistent());
    // The last column goes whole and closes: it is active again.
    for (int row = 0; row < t.board.columnHeights()[9]; ++row)
        t.board.removeStar(9 + kBoardWidth * row);
    t.frame();
    EXPECT_EQ(t.board.activeColumns(), kBoardWidth - 1);
    EXPECT_EQ(t.board.columnHeights()[9], 0);
}

}  // namespace
