// Which balls the lines take and what a removal scores, on boards drawn as text; the empty
// cells in the order a random pick indexes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardPicture.h"
#include "Game5/LinesRules.h"

namespace {

using lines_tests::gridOf;
using lines_tests::Picture;
using lines_tests::pictureOf;

// Finds the balls that complete lines on drawn boards, removes them and compares the remaining
// picture and the points with expectations. findLinesToRemove lists cells and leaves clearing them
// to its caller, and lineRemovalScore needs just the length of that list. Because scoring goes by
// the count, a ball shared by two lines may be listed only once. The last test covers the opposite
// question, which cells are empty and in what order.
TEST(LinesRulesTest, LinesAreTakenAndScored) {
    struct Case {
        const char* name;
        Picture before;
        Picture after;  // what stays
        int points;
    };
    // Points follow the balls taken together: two rows of five are 10 * 5 - 15 = 35, not 10 + 10.
    // In the clearing case the joker's line takes five cells and the sweep three more 3s, so 8 * 5
    // - 15 = 25. In the next case the sweep finds one 3 and passes over the plain joker, so 6 * 5
    // - 15 = 15.
    const Case cases[] = {
        {"five in a row", {"11111"}, {""}, 10},
        {"four stay", {"2222", "3", "3", "3"}, {"2222", "3", "3", "3"}, 0},
        {"six", {"444444"}, {""}, 15},
        {"seven", {"0000000"}, {""}, 20},
        {"two lines at once are one removal", {"00000", "44444"}, {"", ""}, 35},
        {"column", {"3", "3", "3", "3", "3"}, {"", "", "", "", ""}, 10},
        {"rising diagonal", {"....4", "...4", "..4", ".4", "4"}, {"", "", "", "", ""}, 10},
        {"falling diagonal", {"2", ".2", "..2", "...2", "....2"}, {"", "", "", "", ""}, 10},
        {"four and a joker", {"22A22"}, {""}, 10},
        {"jokers alone never start a line", {"AAAAA", "CCCCC"}, {"AAAAA", "CCCCC"}, 0},
        {"the joker joins the longer side", {"00A1111"}, {"00"}, 10},
        {"a clearing joker takes its line's colour everywhere",
         {"3...3....3", "3333C"},
         {"", ""},
         25},
        {"the sweep takes only exactly that colour", {"A..4...3", "3333C"}, {"A..4", ""}, 15},
        {"crossing lines score once",
         {"..1", "..1", "11111", "..1", "..1"},
         {"", "", "", "", ""},
         30},
        {"a gap breaks the line", {"11.111"}, {"11.111"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GemTypeGrid grid = gridOf(c.before);
        const std::vector<GemPoint> removed = findLinesToRemove(grid);
        for (const GemPoint& p : removed)
            grid[p.x][p.y] = kNoGem;
        // The row count comes from the board before the removal, so emptied rows still appear as
        // empty strings.
        EXPECT_EQ(pictureOf(grid, static_cast<int>(c.before.size())), c.after);
        EXPECT_EQ(lineRemovalScore(static_cast<int>(removed.size())), c.points);
    }
}

TEST(LinesRulesTest, EachBallIsTakenOnceInTheOrderFirstMet) {
    // A horizontal and a vertical line sharing (2, 2): the column through x = 2 comes after
    // the row starting at x = 0.
    const GemTypeGrid grid = gridOf({"..1", "..1", "11111", "..1", "..1"});
    const std::vector<GemPoint> removed = findLinesToRemove(grid);
    // Two lines of five share one cell, so 5 + 5 - 1 = 9 balls are taken.
    ASSERT_EQ(removed.size(), 9u);
    EXPECT_EQ(removed.front(), (GemPoint{0, 2}));
    for (std::size_t i = 0; i < removed.size(); ++i) {
        for (std::size_t j = i + 1; j < removed.size(); ++j)
            EXPECT_NE(removed[i], removed[j]);
    }
}

TEST(LinesRulesTest, ScoreIsFivePerBallLessFifteen) {
    // Below five balls the formula does not apply: four would give 5 points, and an empty removal
    // -15, but both score 0.
    EXPECT_EQ(lineRemovalScore(4), 0);
    EXPECT_EQ(lineRemovalScore(5), 10);
    EXPECT_EQ(lineRemovalScore(9), 30);
    EXPECT_EQ(lineRemovalScore(100), 485);
}

TEST(LinesRulesTest, EmptyCellsAreListedColumnByColumn) {
    GemTypeGrid grid = gridOf({"0"});  // (0, 0) taken
    // A code is y * 10 + x, yet the list walks x first and then y upwards. Column 0 has nine empty
    // cells left at indices 0 to 8, so index 9 is the first cell of column 1.
    std::vector<int> codes = emptyCellCodes(grid);
    ASSERT_EQ(codes.size(), 99u);
    EXPECT_EQ(codes[0], 10);  // (0, 1)
    EXPECT_EQ(codes[8], 90);  // (0, 9)
    EXPECT_EQ(codes[9], 1);   // (1, 0)
    for (auto& column : grid)
        column.fill(2);
    // A full board gives an empty list, so a random pick has to check for that before it indexes.
    EXPECT_TRUE(emptyCellCodes(grid).empty());
}

}  // namespace
