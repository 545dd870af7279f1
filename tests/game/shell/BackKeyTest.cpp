// The Back key over the modes: it answers the topmost dialog as that dialog's cancel button
// would, one dialog per press, and leaves play alone where no dialog is open.
#include <gtest/gtest.h>

#include <functional>

#include "AlertLayout.h"
#include "Game1010/Game1010Layer.h"
#include "Game5/Game5Data.h"
#include "Game5/HelpLayer.h"
#include "Game5/PlayScene.h"
#include "GameHarness.h"
#include "GameScene.h"
#include "HowToPlayLayer.h"
#include "MainScene.h"
#include "NoCoinsLayout.h"
#include "PauseLayer.h"
#include "ShellFlow.h"
#include "engine/runtime/Runtime.h"
#include "services/GameData.h"

namespace {

using engine::Runtime;
using shell_tests::runningScreen;

class BackKeyTest : public ::testing::Test {
  protected:
    // Runs a mode's scene; its first entry's how-to-play page counts as seen unless asked for.
    // The pages' flags are set before the screen is built: a mode opens its page as it is.
    void run(const std::function<engine::RefPtr<engine::Scene>()>& build, bool howToPlay = false) {
        HowToPlayLayer::setShown(HowToPlayLayer::Page::Classic, !howToPlay);
        HowToPlayLayer::setShown(HowToPlayLayer::Page::Block, !howToPlay);
        Runtime::instance().runWithScene(build());
        h_.stepFrames(20);
    }
    // One Back press and the frame that answers it.
    void back() {
        h_.clearSounds();
        h_.pressBack();
        h_.stepFrames(1);
    }

    testing_support::GameHarness h_;
};

TEST_F(BackKeyTest, PauseResumesAndTheRestartQuestionAnswersNoFirst) {
    Game5Data::getInstance()->setIsFirstPlay(false);
    run([] { return PlayScene::scene(true); });
    engine::Node* lines = runningScreen();
    PauseLayer* pause = shell_tests::openPause(h_);
    ASSERT_NE(pause, nullptr);
    shell_tests::press(h_, pause, PauseLayer::kRestartTag);
    ASSERT_EQ(h_.findAll<NoCoinsLayout>().size(), 1u);

    back();  // the question on top answers no; the pause dialog stays
    EXPECT_TRUE(h_.findAll<NoCoinsLayout>().empty());
    EXPECT_EQ(h_.findAll<PauseLayer>().size(), 1u);
    EXPECT_EQ(h_.playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});
    EXPECT_EQ(runningScreen(), lines);

    back();  // then the pause dialog resumes
    EXPECT_TRUE(h_.findAll<PauseLayer>().empty());
    EXPECT_EQ(runningScreen(), lines);

    back();  // during play Back does nothing
    h_.stepFrames(2);
    EXPECT_EQ(runningScreen(), lines);
    EXPECT_TRUE(h_.playedSounds().empty());
}

TEST_F(BackKeyTest, TheWayToTheMenuBehindAnAdvertisementGoesOn) {
    Game5Data::getInstance()->setIsFirstPlay(false);
    h_.host().setInterstitialAdReady(true);  // and none was shown yet
    run([] { return PlayScene::scene(true); });
    PauseLayer* pause = shell_tests::openPause(h_);
    ASSERT_NE(pause, nullptr);
    h_.host().clear();
    h_.tap(h_.centreOf(pause->getNodes()->getChildByTag(PauseLayer::kMainMenuTag)));
    ASSERT_TRUE(pause->getLoadingAd()->isVisible());
    back();
    EXPECT_EQ(h_.findAll<PauseLayer>().size(), 1u);
    h_.stepSeconds(0.7);
    const auto sent = h_.host().messageNames();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "showScreenAd");
    EXPECT_NE(dynamic_cast<MainScene*>(runningScreen()), nullptr);
}

TEST_F(BackKeyTest, TheHelpPagesClose) {
    Game5Data::getInstance()->setIsFirstPlay(true);
    run([] { return PlayScene::scene(true); });
    ASSERT_EQ(h_.findAll<HelpLayer>().size(), 1u);
    back();
    EXPECT_TRUE(h_.findAll<HelpLayer>().empty());
    EXPECT_NE(dynamic_cast<PlayScene*>(runningScreen()), nullptr);

    run([] { return GameScene::scene(false); },
        true);  // the classic how-to-play page of a first entry
    ASSERT_EQ(h_.findAll<HowToPlayLayer>().size(), 1u);
    back();
    EXPECT_TRUE(h_.findAll<HowToPlayLayer>().empty());
    EXPECT_NE(dynamic_cast<GameScene*>(runningScreen()), nullptr);
}

TEST_F(BackKeyTest, TheBlockGameOverQuestionAnswersNoAndTheEndedBoardStays) {
    run([] { return Game1010Layer::scene(); });
    auto* block = dynamic_cast<Game1010Layer*>(runningScreen());
    ASSERT_NE(block, nullptr);
    back();  // Back has no effect in play
    EXPECT_EQ(runningScreen(), block);
    block->popupFail();
    h_.stepSeconds(2.0 / 3 + 1.0 + 4.0 / 3 + 0.5 + 0.1);
    ASSERT_EQ(h_.findAll<NoCoinsLayout>().size(), 1u);
    back();
    EXPECT_TRUE(h_.findAll<NoCoinsLayout>().empty());
    EXPECT_EQ(runningScreen(), block);  // a confirm would have built a new block scene
}

TEST_F(BackKeyTest, TheClassicCoinAlertAndOfferClose) {
    run([] { return GameScene::scene(false); });
    auto* classic = dynamic_cast<GameScene*>(runningScreen());
    ASSERT_NE(classic, nullptr);
    classic->showNoCoinsDialog();  // no video ready: the alert
    h_.stepFrames(1);
    ASSERT_EQ(h_.findAll<AlertLayout>().size(), 1u);
    back();
    EXPECT_TRUE(h_.findAll<AlertLayout>().empty());

    GameData::getInstance()->setCoins(4);
    h_.host().setRewardedAdReady(true);  // the video offer, answered no: no video asked for
    classic->showNoCoinsDialog();
    h_.stepFrames(1);
    ASSERT_EQ(h_.findAll<NoCoinsLayout>().size(), 1u);
    h_.host().clear();
    back();
    EXPECT_TRUE(h_.findAll<NoCoinsLayout>().empty());
    EXPECT_TRUE(h_.host().messages().empty());
    EXPECT_EQ(runningScreen(), classic);
}

}  // namespace
