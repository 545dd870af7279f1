// A line removed on the largest stored score: the score stays the largest int instead of
// overflowing (under the sanitizer build an overflow aborts).
#include <gtest/gtest.h>

#include <climits>

#include "LinesScene.h"

namespace {

class Game5StoredLimitsTest : public lines_tests::LinesSceneTest {
  protected:
    void SetUp() override { data().setIsFirstPlay(false); }
};

TEST_F(Game5StoredLimitsTest, ALineOnTheLargestStoredScoreKeepsIt) {
    saveBoard({"2222.2"}, INT_MAX);
    data().setHighScore(INT_MAX);
    draws_.balls({1, 1, 1});
    start();
    move({5, 0}, {4, 0});
    EXPECT_EQ(play()->gemAt({0, 0}), nullptr) << "the line was removed";
    EXPECT_EQ(data().getScore(), INT_MAX);
    EXPECT_EQ(harness_->labelText("lbScore"), "2147483647");
    EXPECT_EQ(data().getLevel(), INT_MAX / 50 + 1);
}

}  // namespace
