// Stored numbers at the ends of int: a damaged or foreign store may hold any int, and the run
// goes on from it without a sum, a stage index or a target leaving int (under the sanitizer
// build an overflow aborts; in the plain build it would show as a negative number).
#include <gtest/gtest.h>

#include <climits>

#include "ClassicSceneSupport.h"
#include "classic/StageRules.h"
#include "services/GameData.h"

namespace {

using classic_tests::ClassicScene;
using classic_tests::store;
using classic_tests::storeRun;

TEST(ClassicStoredLimits, ATapOnTheLargestStoredScoreKeepsIt) {
    ClassicScene t;
    storeRun({"0012"}, 0, INT_MAX);
    GameScene* scene = t.start(true);
    t.tapCell(0, 0);
    EXPECT_EQ(scene->getScore(), INT_MAX);
    EXPECT_EQ(t.h().labelText("lblScore"), "2147483647");
    EXPECT_EQ(GameData::getInstance()->getHighScore(), INT_MAX);
    // The stage ends with two stars left: the bonus joins a score that has no room left.
    t.settle();
    t.h().stepSeconds(7);
    EXPECT_EQ(scene->getScore(), INT_MAX);
    EXPECT_EQ(scene->getStage(), 1) << "the largest score passes every target";
}

TEST(ClassicStoredLimits, TheLargestStoredStageEntersAndPasses) {
    ClassicScene t;
    const int now = static_cast<int>(t.system().now);
    GameData::getInstance()->setHighScore(INT_MAX);
    GameData::getInstance()->setLastShowAdTime(INT_MIN);  // further back than any clock goes
    t.h().host().setInterstitialAdReady(true);
    storeRun({"10", "0101010101"}, INT_MAX, INT_MAX);
    GameScene* scene = t.start(true);
    EXPECT_EQ(t.h().labelText("lblStage"), "2147483647");
    EXPECT_EQ(t.h().labelText("lblTarget"), std::to_string(getStageTarget(INT_MAX)));
    t.h().stepFrames(1);
    ASSERT_TRUE(scene->isGameOver()) << "no move on the board";
    EXPECT_EQ(scene->getStage(), INT_MAX) << "the last stage index stays the last";
    EXPECT_EQ(GameData::getInstance()->getMaxLevel(), INT_MAX);
    t.h().stepSeconds(11);
    EXPECT_EQ(GameData::getInstance()->getLastShowAdTime(), now) << "the advertisement was due";
    EXPECT_FALSE(scene->isGameOver()) << "the next stage started";
    EXPECT_EQ(t.h().labelText("lblStage"), "2147483647");
}

}  // namespace
