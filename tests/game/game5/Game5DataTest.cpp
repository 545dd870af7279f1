// The lines store over a fresh temporary key-value store: keys, kinds and defaults, the level
// rule, clear, and the board text in and out through balls.
#include <gtest/gtest.h>

#include <string>

#include "Game5/Game5Data.h"
#include "GameHarness.h"
#include "engine/render/FrameCatalog.h"
#include "engine/storage/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

// Runs the lines store against a key-value store that the harness makes fresh for each test.
// Game5Data is reached through a single shared instance, so values must live in the store and not
// in the object, or they would leak from test to test. The picture sheet is loaded before each
// test because a ball can be made only for a type with a picture, and it is removed afterwards
// since the catalog is shared too.
class Game5DataTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(engine::FrameCatalog::instance().addSheet("syms.plist")); }
    void TearDown() override { engine::FrameCatalog::instance().removeAll(); }
    Game5Data& data() { return *Game5Data::getInstance(); }
    KeyValueStore& store() { return KeyValueStore::instance(); }
    testing_support::GameHarness harness_;
};

TEST_F(Game5DataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(data().getScore(), 0);
    EXPECT_EQ(data().getHighScore(), 0);
    // With no score stored the level is already 1, as it is derived from the score: 0 / 50 + 1.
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
    // The fallbacks differ from the values just written, -1 for the numbers and the opposite value
    // for the flags, so a wrong key cannot pass by returning its default.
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
    // No count has been stored yet, so the addition starts from the default of 10 and gives 13,
    // not 3.
    data().addPropCount(3);
    EXPECT_EQ(data().getPropCount(), 13);
}

TEST_F(Game5DataTest, LevelIsScoreOverFiftyPlusOne) {
    // The division drops the remainder, so the level changes exactly at multiples of 50: 49 gives
    // 0 + 1 = 1, 50 gives 1 + 1 = 2 and 149 gives 2 + 1 = 3.
    const std::pair<int, int> cases[] = {{0, 1}, {49, 1}, {50, 2}, {99, 2}, {149, 3}, {1000, 21}};
    for (const auto& [score, level] : cases) {
        data().setScore(score);
        EXPECT_EQ(data().getLevel(), level) << score;
    }
}

TEST_F(Game5DataTest, ClearEmptiesTheGameButKeepsTheRecordAndFlags) {
    data().setScore(80);
    data().setHighScore(200);
    data().setBoardStr("3,");
    data().setHasShowRecordBreak(true);
    data().setIsFirstPlay(false);
    // Score and board belong to the current game and go back to their defaults. The record and
    // both flags outlast it, so the first-play flag must not return to true here.
    data().clear();
    EXPECT_EQ(data().getScore(), 0);
    EXPECT_EQ(data().getBoardStr(), "");
    EXPECT_EQ(data().getHighScore(), 200);
    EXPECT_TRUE(data().hasShowRecordBreak());
    EXPECT_FALSE(data().isFirstPlay());
}

TEST_F(Game5DataTest, BoardOfBallsRoundTripsThroughTheText) {
    const int types[] = {0, 1, 2, 3, 4, 11, 12};
    // The owning board keeps the balls alive while the second board, handed to setBoard, holds raw
    // pointers to them. Its cells start as null, which stands for empty.
    OwnedGemBoard balls;
    GemBoard board{};
    for (int i = 0; i < 7; ++i) {
        balls[i][i] = GemSprite::create(types[i]);
        ASSERT_NE(balls[i][i], nullptr);
        board[i][i] = balls[i][i].get();
    }
    data().setBoard(board);
    const std::string text = data().getBoardStr();
    // The text opens with the type 0 ball at (0, 0) and then the empty cell (1, 0), so type 0
    // stays distinct from an empty cell.
    EXPECT_EQ(text.rfind("0,-1,", 0), 0u);
    EXPECT_EQ(text.back(), ',');

    OwnedGemBoard read;
    data().getBoard(read);
    for (int x = 0; x < kLinesBoardSize; ++x) {
        for (int y = 0; y < kLinesBoardSize; ++y) {
            SCOPED_TRACE(::testing::Message() << "(" << x << "," << y << ")");
            // The seven balls lie on the diagonal from (0, 0) to (6, 6); the other 93 cells must
            // come back empty.
            if (x == y && x < 7) {
                ASSERT_NE(read[x][y], nullptr);
                EXPECT_EQ(read[x][y]->getType(), types[x]);
                EXPECT_EQ(read[x][y]->getParent(), nullptr);  // not placed anywhere
            } else {
                EXPECT_EQ(read[x][y], nullptr);
            }
        }
    }
}

TEST_F(Game5DataTest, DamagedBoardTextRestoresWhatItCan) {
    OwnedGemBoard read;
    read[5][0] = GemSprite::create(4);  // beyond the text's last token: left as it was
    // The raw pointer lets the end of the test show that the very same ball is still there, not an
    // equal one made anew.
    GemSprite* untouched = read[5][0].get();
    read[0][0] = GemSprite::create(4);  // overwritten by the text
    // Five tokens cover cells (0, 0) to (4, 0). A token overwrites its cell even when it gives no
    // ball, whereas cells past the last token are not touched.
    data().setBoardStr("x,7,-4,2,99999999999");
    data().getBoard(read);
    ASSERT_NE(read[0][0], nullptr);
    EXPECT_EQ(read[0][0]->getType(), 0);  // not a number reads 0
    EXPECT_EQ(read[1][0], nullptr);       // no picture for type 7
    EXPECT_EQ(read[2][0], nullptr);       // negative: empty
    ASSERT_NE(read[3][0], nullptr);
    EXPECT_EQ(read[3][0]->getType(), 2);
    EXPECT_EQ(read[4][0], nullptr);  // clamped, no picture
    EXPECT_EQ(read[5][0].get(), untouched);
}

}  // namespace
