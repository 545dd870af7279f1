// The saved board's text: the exact format, the round trip, and damaged texts read safely.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "BoardPicture.h"
#include "Game5/BoardText.h"

namespace {

// Pins the board's text form from both sides against literal texts built by repeat. Writing is
// checked first on its own, then the round trip uses gemPointOfCode to show that token i is read
// back for the cell it was written from, and the last tests give the reader hand-written texts.
std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(BoardTextTest, WritesOneCommaTerminatedNumberPerCellRowByRow) {
    GemTypeGrid grid = emptyGemTypeGrid();
    EXPECT_EQ(boardText(grid), repeat("-1,", 100));
    grid[0][0] = 3;
    EXPECT_EQ(boardText(grid), "3," + repeat("-1,", 99));
    grid[1][0] = 12;  // x before y: the second token
    grid[0][1] = 11;  // the first cell of the second row: token 10
    const std::string text = boardText(grid);
    // Cell (x, y) is token 10y + x: two balls, eight empties up to token 9, the 11 at token 10,
    // then 89 more make 100.
    EXPECT_EQ(text, "3,12," + repeat("-1,", 8) + "11," + repeat("-1,", 89));
}

TEST(BoardTextTest, RoundTripsEveryType) {
    const GemTypeGrid grid = lines_tests::gridOf(
        {"01234AC.", "C.A43210", "..........", "0", "1", "2", "3", "4", "AC", "0000000000"});
    const std::vector<int> tokens = boardTextTokens(boardText(grid));
    ASSERT_EQ(tokens.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        const GemPoint cell = gemPointOfCode(i);
        EXPECT_EQ(tokens[i], grid[cell.x][cell.y]) << "token " << i;
    }
}

TEST(BoardTextTest, ReadsDamagedTextsLikeAtoiWithoutOverflow) {
    struct Case {
        std::string text;
        std::vector<int> tokens;
    };
    // A comma ends a token, so a final one adds nothing, while an empty token between commas reads
    // 0. Leading digits count ("2x" is 2), and numbers beyond int stop at its limits.
    const Case cases[] = {
        {"", {}},
        {"5", {5}},
        {"3,4,", {3, 4}},
        {"3,,4", {3, 0, 4}},
        {",", {0}},
        {"abc,x1,2x, 7,-3,+4,--1", {0, 0, 2, 7, -3, 4, 0}},
        {"99999999999,-99999999999", {INT_MAX, INT_MIN}},
        {"2147483647,-2147483648", {INT_MAX, INT_MIN}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(boardTextTokens(c.text), c.tokens);
    }
}

TEST(BoardTextTest, OnlyTheFirstHundredTokensCount) {
    // The extra tokens differ from the first hundred, so a reader that kept the last ones would
    // show in back().
    const std::vector<int> tokens = boardTextTokens(repeat("1,", 100) + "2,3,4,");
    ASSERT_EQ(tokens.size(), 100u);
    EXPECT_EQ(tokens.back(), 1);
}

}  // namespace
