// The result shown with the game-over picture of the lines mode: the final score and the best,
// and the new-record badge only after a game that beat the best.
#include <gtest/gtest.h>

#include <string>

#include "LinesScene.h"
#include "NoCoinsLayout.h"

namespace {

using lines_tests::fullBoardWithoutLines;

class PlaySceneEndingTest : public lines_tests::LinesSceneTest {
  protected:
    void SetUp() override { data().setIsFirstPlay(false); }
};

TEST_F(PlaySceneEndingTest, TheResultFallsInWithThePictureAndStaysAboveTheDialog) {
    const struct {
        int best;
        bool beaten;  // the score reached the best: this game raised it
    } cases[] = {{300, false}, {260, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        data().setHighScore(c.best);
        saveBoard(fullBoardWithoutLines(), 260);
        start();  // lost on entering: the full board takes no new balls
        harness_->stepSeconds(0.9);
        EXPECT_EQ(harness_->labelText("lbFinalScore"), "Score: 260");
        EXPECT_EQ(harness_->labelText("lbFinalBest"), "Best: " + std::to_string(c.best));
        engine::Node* badge = harness_->find("newRecord");
        EXPECT_EQ(badge != nullptr, c.beaten);
        if (badge) {
            EXPECT_EQ(harness_->labelText("lbNewRecord"), "New record!");
            EXPECT_NEAR(badge->getScale(), 1.0, 0.15);  // popped up as the picture settled
            EXPECT_EQ(badge->getParent(), harness_->find("gameOver"));
        }
        harness_->stepSeconds(1.0 + 4.0 / 3 + 0.6);
        ASSERT_EQ(harness_->findAll<NoCoinsLayout>().size(), 1u);
        EXPECT_EQ(harness_->find("newRecord"), nullptr);  // gone with the picture
        engine::Node* scores = harness_->find("gameOverScores");
        ASSERT_NE(scores, nullptr);
        const engine::Size win = engine::Runtime::instance().getWinSize();
        EXPECT_GT(scores->getPosition().y, win.height / 2 + 100);  // above the dialog's panel
        EXPECT_LT(scores->getPosition().y, win.height);
    }
}

}  // namespace
