// A placement on the largest stored score: the score stays the largest int instead of
// overflowing (under the sanitizer build an overflow aborts), and it is saved so.
#include <gtest/gtest.h>

#include <climits>

#include "BlockScene.h"

namespace {

using block_test::BlockScene;

TEST(BlockStoredLimits, APlacementOnTheLargestStoredScoreKeepsIt) {
    BlockScene s;
    s.data().setHighScore(INT_MAX);
    s.saveGame(INT_MAX, "", {"0,0", "0,1", "0,2"});
    Game1010Layer& layer = s.start();
    s.dropOnCell(0, 0, 0);
    EXPECT_EQ(layer.getScore(), INT_MAX);
    EXPECT_EQ(s.h().labelText("lbScore"), "2147483647");
    EXPECT_EQ(s.data().getSavedScore(), INT_MAX);
    EXPECT_EQ(s.data().getHighScore(), INT_MAX);
}

}  // namespace
