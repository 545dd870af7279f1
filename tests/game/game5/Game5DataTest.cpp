// The lines store over a fresh temporary key-value store: keys, kinds and defaults, the level
// rule, clear, and the board text in and out through the board model.
#include <gtest/gtest.h>

#include <string>

#include "Game5/Game5Data.h"
#include "GameHarness.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

// Drives the lines store through its singleton and looks at the results from two sides: the typed
// getters, and the key-value store underneath. GoogleTest builds a new fixture for each test, so
// harness_ is constructed before every body and no test depends on values another one wrote. The
// board tests go one layer further, from LinesBoard to text and back.
class Game5DataTest : public ::testing::Test {
  protected:
    Game5Data& data() { return *Game5Data::getInstance(); }
    KeyValueStore& store() { return KeyValueStore::instance(); }
    testing_support::GameHarness harness_;
};

TEST_F(Game5DataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(data().getScore(), 0);
    EXPECT_EQ(data().getHighScore(), 0);
    EXPECT_EQ(data().getLevel(), 1);
    EXPECT_EQ(data().getBoardStr(), "");
    EXPECT_TRUE(data().isFirstPlay());
    EXPECT_FALSE(data().hasShowRecordBreak());
    EXPECT_EQ(data().getPropCount(), 10);
    EXPECT_EQ(data().getMaxLevel(), 0);
}

TEST_F(Game5DataTest, EachValueLivesUnderItsKeyWithItsKind) {
    data().setScore(120);
    data().setHighScore(340);
    data().setPropCount(7);
    data().setMaxLevel(4);
    data().setHasShowRecordBreak(true);
    data().setIsFirstPlay(false);
    data().setBoardStr("1,2,");
    // Each fallback differs from the value written, so a missing key cannot pass for a stored one:
    // -1 for the numbers, and the opposite value for each flag.
    EXPECT_EQ(store().getInt("g5_score", -1), 120);
    EXPECT_EQ(store().getInt("g5_highscore", -1), 340);
    EXPECT_EQ(store().getInt("g5_prop", -1), 7);
    EXPECT_EQ(store().getInt("g5_ml", -1), 4);
    EXPECT_TRUE(store().getBool("g5_hasShowBreak", false));
    EXPECT_FALSE(store().getBool("g5_first", true));
    EXPECT_EQ(store().getString("g5_board", ""), "1,2,");
    // Nothing is cached: what the store holds is what the getters read.
    store().setInt("g5_score", 5);
    EXPECT_EQ(data().getScore(), 5);
}

TEST_F(Game5DataTest, AddsReadFromTheirDefaults) {
    data().addScore(15);
    data().addScore(20);
    EXPECT_EQ(data().getScore(), 35);
    // No prop count is stored yet, so the sum starts from the default the getter reports: 10 + 3 =
    // 13, where a start from 0 would give 3.
    data().addPropCount(3);
    EXPECT_EQ(data().getPropCount(), 13);
}

TEST_F(Game5DataTest, LevelIsScoreOverFiftyPlusOne) {
    // The division drops the remainder: 49 / 50 + 1 is 1, 50 / 50 + 1 is 2, and 149 / 50 + 1 is 3.
    const std::pair<int, int> cases[] = {{0, 1}, {49, 1}, {50, 2}, {99, 2}, {149, 3}, {1000, 21}};
    for (const auto& [score, level] : cases) {
        data().setScore(score);
        EXPECT_EQ(data().getLevel(), level) << score;
    }
}

TEST_F(Game5DataTest, ClearEmptiesTheGameButKeepsTheRecordAndFlags) {
    // Everything is set away from its fresh default (record 0, banner flag false, first play
    // true), so a value that clear() wrongly reset would be seen below.
    data().setScore(80);
    data().setHighScore(200);
    data().setBoardStr("3,");
    data().setHasShowRecordBreak(true);
    data().setIsFirstPlay(false);
    data().clear();
    EXPECT_EQ(data().getScore(), 0);
    EXPECT_EQ(data().getBoardStr(), "");
    EXPECT_EQ(data().getHighScore(), 200);
    EXPECT_TRUE(data().hasShowRecordBreak());
    EXPECT_FALSE(data().isFirstPlay());
}

TEST_F(Game5DataTest, BoardRoundTripsThroughTheText) {
    const int types[] = {0, 1, 2, 3, 4, 11, 12};
    LinesBoard board;
    for (int i = 0; i < 7; ++i)
        board.place({i, i}, types[i]);
    data().setBoard(board);
    const std::string text = data().getBoardStr();
    // rfind with position 0 can match only at the start, which makes this a prefix check: token 0
    // is the ball at (0, 0), token 1 the empty cell (1, 0).
    EXPECT_EQ(text.rfind("0,-1,", 0), 0u);
    EXPECT_EQ(text.back(), ',');

    LinesBoard read;
    data().getBoard(read);
    for (int x = 0; x < kLinesBoardSize; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y) {
            SCOPED_TRACE(::testing::Message() << "(" << x << "," << y << ")");
            // The condition is tested before types[x] is read, so the seven-element array is not
            // indexed past its end for x from 7 to 9.
            EXPECT_EQ(read.typeAt({x, y}), x == y && x < 7 ? types[x] : kNoGem);
        }
    }
}

TEST_F(Game5DataTest, DamagedBoardTextRestoresWhatItCan) {
    LinesBoard read;
    read.place({5, 0}, 4);  // beyond the text's last token: left as it was
    read.place({0, 0}, 4);  // overwritten by the text
    // Five tokens cover (0, 0) to (4, 0); the last one counts although no comma follows it.
    data().setBoardStr("x,7,-4,2,99999999999");
    data().getBoard(read);
    EXPECT_EQ(read.typeAt({0, 0}), 0);       // not a number reads 0
    EXPECT_EQ(read.typeAt({1, 0}), kNoGem);  // no ball of type 7
    EXPECT_EQ(read.typeAt({2, 0}), kNoGem);  // negative: empty
    EXPECT_EQ(read.typeAt({3, 0}), 2);
    EXPECT_EQ(read.typeAt({4, 0}), kNoGem);  // clamped, no ball of that type
    EXPECT_EQ(read.typeAt({5, 0}), 4);
}

}  // namespace
