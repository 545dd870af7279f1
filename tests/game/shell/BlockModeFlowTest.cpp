// The shell around the block mode, end to end through the game harness: the menu opens it, its
// pause button opens the pause dialog over it, and from there resume, restart and the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game1010/Block1010GameData.h"
#include "Game1010/Game1010Layer.h"
#include "GameHarness.h"
#include "MainScene.h"
#include "NoCoinsLayout.h"
#include "PauseLayer.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Runtime;

class BlockModeFlowTest : public ::testing::Test {
  protected:
    engine::Node* screen() const {
        engine::Scene* scene = Runtime::instance().getRunningScene();
        return scene && scene->getChildrenCount() ? scene->getChildren().front().get() : nullptr;
    }
    Game1010Layer* openBlockFromTheMenu() {
        Runtime::instance().runWithScene(MainScene::scene());
        h_.stepFrames(1);
        h_.host().clear();
        EXPECT_TRUE(h_.tap("btnBlock"));
        h_.stepFrames(2);
        return dynamic_cast<Game1010Layer*>(screen());
    }
    PauseLayer* pause(Game1010Layer* block) {
        EXPECT_TRUE(h_.tap("btnPause"));
        h_.stepFrames(20);
        auto dialogs = h_.findAll<PauseLayer>();
        EXPECT_EQ(dialogs.size(), 1u);
        if (dialogs.empty())
            return nullptr;
        EXPECT_EQ(dialogs[0]->getParent(), block);
        EXPECT_EQ(dialogs[0]->getLocalZOrder(), 100);
        return dialogs[0];
    }
    void press(PauseLayer* dialog, int tag) {
        h_.tap(h_.centreOf(dialog->getNodes()->getChildByTag(tag)));
        h_.stepFrames(20);
    }
    Block1010GameData& blockStore() { return *Block1010GameData::getInstance(); }

    testing_support::GameHarness h_;
};

TEST_F(BlockModeFlowTest, TheMenuOpensTheBlockModeAndNamesIt) {
    Game1010Layer* block = openBlockFromTheMenu();
    ASSERT_NE(block, nullptr);
    const auto& sent = h_.host().messages();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(),
              (RecordingHost::Message{"setFirebaseScreenName", {{"name", "DragScene"}}}));
    EXPECT_EQ(sent.back(), (RecordingHost::Message{"loadScreenAd", {}}));
}

TEST_F(BlockModeFlowTest, PauseOverTheBlockModeHidesTheTapSwitchAndResumeGoesBack) {
    Game1010Layer* block = openBlockFromTheMenu();
    ASSERT_NE(block, nullptr);
    PauseLayer* dialog = pause(block);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->getNodes()->getChildByTag(PauseLayer::kTapTag)->isVisible());
    press(dialog, PauseLayer::kResumeTag);
    EXPECT_TRUE(h_.findAll<PauseLayer>().empty());
    EXPECT_EQ(screen(), block);
}

TEST_F(BlockModeFlowTest, RestartConfirmedErasesTheSavedGameAndKeepsTheHighScore) {
    blockStore().setHighScore(480);
    Game1010Layer* block = openBlockFromTheMenu();
    ASSERT_NE(block, nullptr);
    PauseLayer* dialog = pause(block);  // the pause button saved the game
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(blockStore().getSavedNextBlock(0).empty());

    press(dialog, PauseLayer::kRestartTag);
    auto confirms = h_.findAll<NoCoinsLayout>();
    ASSERT_EQ(confirms.size(), 1u);
    h_.tap(h_.centreOf(confirms[0]->getConfirmButton()));
    h_.stepFrames(2);

    auto* fresh = dynamic_cast<Game1010Layer*>(screen());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, block);
    EXPECT_TRUE(h_.findAll<PauseLayer>().empty());
    EXPECT_EQ(blockStore().getSavedScore(), 0);
    EXPECT_EQ(blockStore().getSavedMap(), "");
    EXPECT_EQ(blockStore().getHighScore(), 480);
}

TEST_F(BlockModeFlowTest, MainMenuFromThePauseDialogBuildsANewMenu) {
    Game1010Layer* block = openBlockFromTheMenu();
    ASSERT_NE(block, nullptr);
    PauseLayer* dialog = pause(block);
    ASSERT_NE(dialog, nullptr);
    h_.host().clear();
    press(dialog, PauseLayer::kMainMenuTag);  // no advertisement is ready
    EXPECT_NE(dynamic_cast<MainScene*>(screen()), nullptr);
    EXPECT_EQ(h_.host().messages().front(),
              (RecordingHost::Message{"setFirebaseScreenName", {{"name", "MainScene"}}}));
}

}  // namespace
