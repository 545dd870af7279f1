// The result shown with the game-over picture of the lines mode: the final score and the best,
// and the new-record badge only after a game that passed the best it began with.
#include <gtest/gtest.h>

#include <string>

#include "Game5/HelpLayer.h"
#include "LinesScene.h"
#include "NoCoinsLayout.h"
#include "engine/layout/Preparation.h"
#include "engine/render/TextureCache.h"

namespace {

using lines_tests::fullBoardWithoutLines;

class PlaySceneEndingTest : public lines_tests::LinesSceneTest {
  protected:
    void SetUp() override { data().setIsFirstPlay(false); }
};

TEST_F(PlaySceneEndingTest, TheResultFallsInWithThePictureAndStaysAboveTheDialog) {
    const struct {
        const char* what;
        int best;
        bool bannerShown;  // the record banner's flag of the saved game
        bool beaten;
    } cases[] = {{"below an older best", 300, false, false},
                 {"level with an older best", 260, false, false},
                 {"the best passed before the game was resumed", 260, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data().setHighScore(c.best);
        data().setHasShowRecordBreak(c.bannerShown);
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

// The next game opens the help page again, and the page is let go whenever its dialog closes:
// while the game-over show runs, the page is read ahead with the next game's layout, so the
// frame that starts the next game does not decode it.
TEST_F(PlaySceneEndingTest, TheGameOverReadsTheNextGamesHelpPageAhead) {
    data().setIsFirstPlay(true);  // as the game leaves it: the help opens at every new game
    saveBoard(fullBoardWithoutLines(), 260);
    start();  // lost on entering; a resumed game opens no help
    engine::TextureCache::instance().remove(HelpLayer::kPicture);
    harness_->stepSeconds(1.0 + 0.9 + 4.0 / 3 + 0.6);
    ASSERT_EQ(harness_->findAll<NoCoinsLayout>().size(), 1u);
    EXPECT_TRUE(engine::Preparation::instance().isDone());
    const std::size_t cached = engine::TextureCache::instance().size();
    EXPECT_TRUE(engine::TextureCache::instance().load(HelpLayer::kPicture));
    EXPECT_EQ(engine::TextureCache::instance().size(), cached) << "the help page was decoded now";
}

}  // namespace
