// The saved board text (written, read back, and read when damaged), the stage targets, bonus and
// group points, and numbers put into localized texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "classic/BoardString.h"
#include "classic/FormatText.h"
#include "classic/StageRules.h"

namespace {

// An empty cell can't be left at zero, because 0 is a star colour; the saved text shows empty
// cells as -1.
BoardCells emptyCells() {
    BoardCells cells;
    cells.fill(kCellEmpty);
    return cells;
}

TEST(ClassicBoardString, WritesEveryCellWithACommaAndReadsItBack) {
    BoardCells cells = emptyCells();
    cells[1] = 4;
    cells[2] = 0;
    cells[99] = 3;
    const std::string text = boardToString(cells);
    EXPECT_EQ(text.substr(0, 9), "-1,4,0,-1");
    // One comma for each of the 100 cells, the last included, so the text ends in "3,".
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 100);
    EXPECT_EQ(text.substr(text.size() - 2), "3,");
    EXPECT_EQ(boardFromString(text), cells);

    BoardCells full;
    for (int i = 0; i < kNumTotalGems; ++i)
        full[i] = i % 5;
    EXPECT_EQ(boardFromString(boardToString(full)), full);
}

// A field counts only if the whole of it reads as a colour from 0 to 4. A bad one leaves its own
// cell empty and doesn't shift the cells after it.
TEST(ClassicBoardString, DamagedTextLeavesUnreadableCellsEmpty) {
    struct Case {
        std::string text;
        std::vector<std::pair<int, int>> cells;  // (index, value) that are not empty
    };
    // 130 fields for 100 cells: those beyond the board must be ignored, not written past its end.
    std::string hundredAndMore;
    for (int i = 0; i < 130; ++i)
        hundredAndMore += "2,";
    std::vector<std::pair<int, int>> allTwos;
    for (int i = 0; i < 100; ++i)
        allTwos.push_back({i, 2});
    // In the row that starts "5,-2,4", 5 and -2 are out of range, 4 fills cell 2, the long number
    // overflows, "-0" reads as 0 in cell 4 and "+1" is refused. The string with a zero byte gives
    // its length, or it would end at that byte.
    const std::vector<Case> cases = {
        {"", {}},
        {"3", {{0, 3}}},
        {"3,1", {{0, 3}, {1, 1}}},
        {"x,1,", {{1, 1}}},
        {"1x,2,", {{1, 2}}},
        {" 1,2,", {{1, 2}}},
        {"5,-2,4,99999999999999999999,-0,+1,", {{2, 4}, {4, 0}}},
        {",,,4", {{3, 4}}},
        {std::string("\xff\x00,1", 4), {{1, 1}}},
        {hundredAndMore, allTwos},
    };
    for (const auto& c : cases) {
        BoardCells expected = emptyCells();
        for (auto [index, value] : c.cells)
            expected[index] = value;
        EXPECT_EQ(boardFromString(c.text), expected) << "\"" << c.text << "\"";
    }
}

TEST(ClassicStageRules, TargetsBonusAndGroupPoints) {
    // From stage 9 on, each stage adds 4000: stage 12 needs 24000 + 3 * 4000 = 36000. A negative
    // stage counts as stage 0, and a huge one stops at INT_MAX instead of overflowing.
    const std::vector<std::pair<int, int>> targets = {
        {0, 1000},   {1, 3000},   {2, 6000},  {3, 8000},         {4, 10000},
        {5, 13000},  {6, 15000},  {7, 17000}, {8, 20000},        {9, 24000},
        {10, 28000}, {12, 36000}, {-3, 1000}, {INT_MAX, INT_MAX}};
    for (auto [stage, target] : targets)
        EXPECT_EQ(getStageTarget(stage), target) << "stage " << stage;

    // The values follow 2000 - 20 * n * n for n stars left: 5 left give 2000 - 500 = 1500. From 10
    // on the bonus is 0, not negative.
    const std::vector<std::pair<int, int>> bonuses = {{0, 2000}, {1, 1980}, {5, 1500},
                                                      {9, 380},  {10, 0},   {100, 0}};
    for (auto [left, bonus] : bonuses)
        EXPECT_EQ(stageBonus(left), bonus) << left << " left";

    // Points are 5 * n * n, so a group of 9 gives 405.
    for (auto [n, points] :
         std::vector<std::pair<int, int>>{{2, 20}, {5, 125}, {9, 405}, {11, 605}})
        EXPECT_EQ(groupScore(n), points);
}

}  // namespace

namespace {

// Numbers go in from left to right, "%%" becomes one percent sign, and other sequences such as
// "%s", "%n" or a lone "%" stay as they are. A "%d" without a number stays too, and spare numbers
// are ignored.
TEST(ClassicFormatText, PutsNumbersIntoTheirPlaceholdersOnly) {
    struct Case {
        std::string format;
        std::vector<int> numbers;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Stage %d", {2}, "Stage 2"},
        {"%d stars: %d points", {3, 45}, "3 stars: 45 points"},
        {"النجوم: %d، النقاط: %d", {1, 5}, "النجوم: 1، النقاط: 5"},
        {"100%% and %d", {-7}, "100% and -7"},
        {"%s %d %n %", {1}, "%s 1 %n %"},
        {"%d and %d", {4}, "4 and %d"},
        {"no numbers", {1, 2}, "no numbers"},
    };
    for (const auto& c : cases) {
        std::string got;
        // The numbers go in as a braced list, whose length is fixed when compiling, so each count
        // needs its own call. The default branch reads two numbers: a case must hold one or at
        // least two.
        switch (c.numbers.size()) {
            case 1:
                got = formatText(c.format, {c.numbers[0]});
                break;
            default:
                got = formatText(c.format, {c.numbers[0], c.numbers[1]});
                break;
        }
        EXPECT_EQ(got, c.expected) << c.format;
    }
}

}  // namespace
