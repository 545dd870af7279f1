// The result shown with the game-over picture of the block mode: the final score and the best,
// and the new-record badge only after a game that beat the best.
#include <gtest/gtest.h>

#include <string>

#include "BlockScene.h"

namespace {

using block_test::BlockScene;

TEST(BlockSceneEnding, TheResultNamesTheScoreTheBestAndANewRecord) {
    const struct {
        int best;
        bool beaten;
    } cases[] = {{500, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        BlockScene s;
        s.data().setHighScore(c.best);
        s.saveGame(20, block_test::crowdedMap(), {"0,1", "18,2", "18,3"});
        Game1010Layer& layer = s.start();
        s.dropOnCell(0, 0, 0);  // the single square; nothing else fits
        ASSERT_TRUE(layer.isGameOver());
        s.h().stepSeconds(1.2);
        const int score = layer.getScore();
        EXPECT_GT(score, 20);
        EXPECT_EQ(s.h().labelText("lbFinalScore"), "Score: " + std::to_string(score));
        EXPECT_EQ(s.h().labelText("lbFinalBest"),
                  "Best: " + std::to_string(c.beaten ? score : c.best));
        EXPECT_EQ(s.h().find("newRecord") != nullptr, c.beaten);
    }
}

}  // namespace
