// The shell around the block mode, end to end through the game harness: the menu opens it, its
// pause button opens the pause dialog over it, and from there resume, restart and the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game1010/Block1010GameData.h"
#include "Game1010/Game1010Layer.h"
#include "GameHarness.h"
#include "MainScene.h"
#include "ShellFlow.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Runtime;

// Each test enters the block mode from a running main menu, as a player would, and follows it
// through the pause dialog by tapping buttons and stepping frames. Results are read in three
// places: the running screen, the messages recorded by the host, and the saved game in
// Block1010GameData. The host's messages are cleared just before the step under test, so that the
// first one recorded belongs to it.
class BlockModeFlowTest : public ::testing::Test {
  protected:
    // Gives null when the screen reached is not the block mode, so callers assert on it before
    // going on. The how-to-play page has to be closed first, as it lies over the mode's own
    // buttons.
    Game1010Layer* openBlockFromTheMenu() {
        Runtime::instance().runWithScene(MainScene::scene());
        h_.stepFrames(1);
        h_.host().clear();
        EXPECT_TRUE(h_.tap("btnBlock"));
        h_.stepFrames(20);  // the how-to-play page of a first entry has opened
        shell_tests::closeHowToPlay(h_);
        return dynamic_cast<Game1010Layer*>(shell_tests::runningScreen());
    }
    Block1010GameData& blockStore() { return *Block1010GameData::getInstance(); }

    testing_support::GameHarness h_;
};

TEST_F(BlockModeFlowTest, TheMenuOpensTheBlockModeAndNamesIt) {
    Game1010Layer* block = openBlockFromTheMenu();
    ASSERT_NE(block, nullptr);
    const auto& sent = h_.host().messages();
    ASSERT_FALSE(sent.empty());
    // Only the two ends are fixed: the screen name is sent first and the request to load an
    // advertisement last.
    EXPECT_EQ(sent.front(),
              (RecordingHost::Message{"setFirebaseScreenName", {{"name", "DragScene"}}}));
    EXPECT_EQ(sent.back(), (RecordingHost::Message{"loadScreenAd", {}}));
}

TEST_F(BlockModeFlowTest, PauseOverTheBlockModeHidesTheTapSwitchAndResumeGoesBack) {
    Game1010Layer* block = openBlockFromTheMenu();
    ASSERT_NE(block, nullptr);
    PauseLayer* dialog = shell_tests::openPause(h_);
    ASSERT_NE(dialog, nullptr);
    // The dialog is a child of the block screen and not a scene of its own, which is why resuming
    // gives back the very same screen object.
    EXPECT_EQ(dialog->getParent(), block);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    EXPECT_FALSE(dialog->getNodes()->getChildByTag(PauseLayer::kTapTag)->isVisible());
    shell_tests::press(h_, dialog, PauseLayer::kResumeTag);
    EXPECT_TRUE(h_.findAll<PauseLayer>().empty());
    EXPECT_EQ(shell_tests::runningScreen(), block);
}

TEST_F(BlockModeFlowTest, RestartConfirmedErasesTheSavedGameAndKeepsTheHighScore) {
    // Stored before the mode opens, so that the restart has a high score it could lose.
    blockStore().setHighScore(480);
    Game1010Layer* block = openBlockFromTheMenu();
    ASSERT_NE(block, nullptr);
    PauseLayer* dialog = shell_tests::openPause(h_);  // the pause button saved the game
    ASSERT_NE(dialog, nullptr);
    // Proves that a game was saved before the restart; otherwise the empty store checked below
    // would show nothing.
    ASSERT_FALSE(blockStore().getSavedNextBlock(0).empty());

    ASSERT_TRUE(shell_tests::confirmRestart(h_, dialog));

    auto* fresh = dynamic_cast<Game1010Layer*>(shell_tests::runningScreen());
    ASSERT_NE(fresh, nullptr);
    // From the restart on, the old pointer is only compared and not followed, since its screen has
    // been replaced.
    EXPECT_NE(fresh, block);
    EXPECT_TRUE(h_.findAll<PauseLayer>().empty());
    EXPECT_EQ(blockStore().getSavedScore(), 0);
    EXPECT_EQ(blockStore().getSavedMap(), "");
    EXPECT_EQ(blockStore().getHighScore(), 480);
}

TEST_F(BlockModeFlowTest, MainMenuFromThePauseDialogBuildsANewMenu) {
    Game1010Layer* block = openBlockFromTheMenu();
    ASSERT_NE(block, nullptr);
    PauseLayer* dialog = shell_tests::openPause(h_);
    ASSERT_NE(dialog, nullptr);
    // Drops what entering the mode and pausing sent, so the first message left comes from the way
    // to the menu.
    h_.host().clear();
    shell_tests::press(h_, dialog, PauseLayer::kMainMenuTag);  // no advertisement is ready
    EXPECT_NE(dynamic_cast<MainScene*>(shell_tests::runningScreen()), nullptr);
    EXPECT_EQ(h_.host().messages().front(),
              (RecordingHost::Message{"setFirebaseScreenName", {{"name", "MainScene"}}}));
}

}  // namespace
