// The shell around the lines mode, end to end through the game harness: the menu opens it, its
// pause dialog hides the tap switch, restart starts a new game and the menu is one press away.
#include <gtest/gtest.h>

#include "Game5/HelpLayer.h"
#include "Game5/PlayScene.h"
#include "GameHarness.h"
#include "MainScene.h"
#include "ShellFlow.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Runtime;

class LinesModeFlowTest : public ::testing::Test {
  protected:
    // From the menu into the lines mode; the help page of a first game is closed.
    PlayScene* openLines() {
        Runtime::instance().runWithScene(MainScene::scene());
        h_.stepFrames(1);
        h_.host().clear();
        EXPECT_TRUE(h_.tap("btnLines"));
        h_.stepFrames(20);  // the help page has opened, when it opens
        if (!h_.findAll<HelpLayer>().empty()) {
            EXPECT_TRUE(h_.tap("btnClose"));
            h_.stepFrames(2);
        }
        EXPECT_TRUE(h_.findAll<HelpLayer>().empty());
        return dynamic_cast<PlayScene*>(shell_tests::runningScreen());
    }

    testing_support::GameHarness h_;
};

TEST_F(LinesModeFlowTest, TheMenuOpensTheModeAndNamesIt) {
    PlayScene* lines = openLines();
    ASSERT_NE(lines, nullptr);
    const auto& sent = h_.host().messages();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(),
              (RecordingHost::Message{"setFirebaseScreenName", {{"name", "MoveScene"}}}));
}

TEST_F(LinesModeFlowTest, PauseHidesTheTapSwitchAndRestartStartsANewGame) {
    PlayScene* lines = openLines();
    ASSERT_NE(lines, nullptr);
    PauseLayer* dialog = shell_tests::openPause(h_);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), lines);
    EXPECT_FALSE(dialog->getNodes()->getChildByTag(PauseLayer::kTapTag)->isVisible());
    ASSERT_TRUE(shell_tests::confirmRestart(h_, dialog));
    auto* fresh = dynamic_cast<PlayScene*>(shell_tests::runningScreen());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, lines);
    EXPECT_TRUE(fresh->isNewGame());
    EXPECT_TRUE(h_.findAll<PauseLayer>().empty());
}

TEST_F(LinesModeFlowTest, MainMenuFromThePauseDialogGoesBack) {
    ASSERT_NE(openLines(), nullptr);
    PauseLayer* dialog = shell_tests::openPause(h_);
    ASSERT_NE(dialog, nullptr);
    shell_tests::press(h_, dialog, PauseLayer::kMainMenuTag);
    EXPECT_NE(dynamic_cast<MainScene*>(shell_tests::runningScreen()), nullptr);
}

}  // namespace
