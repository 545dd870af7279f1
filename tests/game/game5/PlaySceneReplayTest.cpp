// The seeded replay of the lines mode: a new game on a fixed arc4random, twenty moves tapped
// through the harness, and one hash of everything that came of them (the board, the score, the
// level and the store). Any change of behaviour, down to which empty cell a new ball takes,
// changes the hash. docs/testing.md ("Lines mode") says how to renew it on purpose.
#include <gtest/gtest.h>

#include <cstdint>

#include "LinesScene.h"
#include "StateHash.h"

namespace {

using testing_support::StateHash;

class PlaySceneReplayTest : public lines_tests::LinesSceneTest {};

TEST_F(PlaySceneReplayTest, TwentyMovesEndInTheRecordedState) {
    // Moves chosen once by a player who goes for lines; every one is a valid move.
    const GemPoint moves[][2] = {
        {{7, 7}, {5, 3}}, {{6, 4}, {4, 3}}, {{4, 3}, {6, 2}}, {{0, 5}, {6, 3}}, {{6, 3}, {4, 3}},
        {{4, 3}, {6, 3}}, {{6, 5}, {3, 1}}, {{7, 0}, {3, 2}}, {{9, 6}, {2, 3}}, {{0, 9}, {2, 7}},
        {{7, 2}, {3, 4}}, {{4, 4}, {2, 6}}, {{4, 3}, {1, 9}}, {{4, 3}, {2, 9}}, {{4, 1}, {4, 3}},
        {{7, 2}, {4, 1}}, {{6, 4}, {3, 6}}, {{3, 6}, {5, 6}}, {{5, 6}, {5, 7}}, {{9, 4}, {4, 4}},
    };
    data().setIsFirstPlay(false);
    draws_.seed(20261224);
    start(/*newGame=*/true);
    ASSERT_TRUE(play()->viewMatchesModel());
    int walks = 0;
    for (const auto& m : moves) {
        ASSERT_NE(play()->gemAt(m[0]), nullptr) << "move " << walks;
        ASSERT_EQ(play()->gemAt(m[1]), nullptr) << "move " << walks;
        tapCell(m[0]);
        tapCell(m[1]);
        ASSERT_TRUE(play()->isMoving()) << "move " << walks << " found no path";
        harness_->stepSeconds(2.5);
        ASSERT_TRUE(play()->viewMatchesModel()) << "move " << walks;
        ++walks;
    }

    StateHash hash;
    hash.add(boardText(grid()));
    for (int type : play()->getNextGems())
        hash.add(type);
    hash.add(data().getScore());
    hash.add(data().getLevel());
    hash.add(data().getHighScore());
    hash.add(data().getBoardStr());
    hash.add(data().hasShowRecordBreak());
    hash.add(harness_->labelText("lbScore"));
    EXPECT_EQ(data().getScore(), 85);
    EXPECT_EQ(hash.value(), 17202224647157552866ull) << "board " << boardText(grid());
}

}  // namespace
