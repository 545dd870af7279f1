// The map and piece texts of a saved block game, damaged texts included.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Game1010/BlockSaveText.h"

namespace {

// Emptiness needs its own marker because 0 is a valid colour: a grid of zeros would be full of
// squares.
GridColors emptyColors() {
    GridColors c;
    c.fill(kNoSquare);
    return c;
}

TEST(BlockSaveText, MapTextIsRowByRowFromTheBottom) {
    GridColors colors = emptyColors();
    colors[gridIndex(0, 0)] = 3;
    colors[gridIndex(9, 9)] = 1;
    // The first and the last character are the two opposite corners, with the 98 empty cells
    // between them.
    EXPECT_EQ(blockMapText(colors), "3" + std::string(98, 'x') + "1");

    colors = emptyColors();
    colors[gridIndex(1, 0)] = 2;  // second character: the grid is 10x + y, the text 10y + x
    colors[gridIndex(0, 1)] = 4;
    const std::string text = blockMapText(colors);
    // Were the map written in the grid's own order, the 2 and the 4 would change places.
    EXPECT_EQ(text[1], '2');
    EXPECT_EQ(text[10], '4');
}

TEST(BlockSaveText, MapTextRoundTrips) {
    // Every third cell is filled, so the map mixes gaps and squares, and the colours run through
    // 0, 3, 1, 4, 2 in turn.
    GridColors colors = emptyColors();
    for (int i = 0; i < kGridCellCount; i += 3)
        colors[i] = i % kBlockColorCount;
    const auto back = parseBlockMapText(blockMapText(colors));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, colors);
}

// A text one character short or long is refused as a whole, not cut or padded, whereas an
// all-empty map of 100 characters is a valid result.
TEST(BlockSaveText, MapTextOfAnotherLengthGivesNothing) {
    EXPECT_FALSE(parseBlockMapText(""));
    EXPECT_FALSE(parseBlockMapText(std::string(99, 'x')));
    EXPECT_FALSE(parseBlockMapText(std::string(101, 'x')));
    EXPECT_TRUE(parseBlockMapText(std::string(100, 'x')));
}

TEST(BlockSaveText, DamagedMapCharactersLeaveTheirCellsEmpty) {
    std::string text(100, 'x');
    // A digit, but beyond the last colour, so being a digit is not enough.
    text[0] = '7';
    text[1] = '#';
    text[2] = '/';  // '0' - 1
    // The string keeps its length of 100 with a zero character inside, so the text still passes
    // the length check and the characters after it are read.
    text[3] = '\0';
    text[4] = '4';
    const auto colors = parseBlockMapText(text);
    ASSERT_TRUE(colors);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ((*colors)[gridIndex(x, 0)], kNoSquare) << x;
    EXPECT_EQ((*colors)[gridIndex(4, 0)], 4);
}

TEST(BlockSaveText, PieceTexts) {
    EXPECT_EQ(blockPieceText(13, 4), "13,4");
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> piece;  // shape, colour
    };
    // A comma at the very end is tolerated but a third value is not, and a missing first number
    // reads as 0 while a missing comma gives nothing.
    const Case cases[] = {
        {"13,4", std::pair{13, 4}},
        {"13,4,", std::pair{13, 4}},
        {",4", std::pair{0, 4}},
        {"13", std::nullopt},
        {"13,4,2", std::nullopt},
        {"", std::nullopt},
        {" +7,-0", std::pair{7, 0}},  // atoi: blanks and signs
        {"5x,2y", std::pair{5, 2}},   // stops at the first non-digit
        // A damaged store: out-of-range shapes or colours give nothing.
        {"19,0", std::nullopt},
        {"-1,0", std::nullopt},
        {"3,5", std::nullopt},
        {"3,-1", std::nullopt},
        {"99999999999999999999,1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto piece = parseBlockPieceText(c.text);
        // Must stop the test on a mismatch, because the expected pair is read below whenever a
        // piece was parsed.
        ASSERT_EQ(piece.has_value(), c.piece.has_value());
        if (piece) {
            EXPECT_EQ(piece->shapeIndex, c.piece->first);
            EXPECT_EQ(piece->colorIndex, c.piece->second);
        }
    }
}

}  // namespace
