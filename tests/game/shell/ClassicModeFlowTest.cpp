// The shell around the classic mode, end to end through the game harness: the menu opens it,
// going to the background saves its run, and its pause dialog shows the tap switch, flips it
// and restarts with a new run.
#include <gtest/gtest.h>

#include <cstdint>

#include "GameApp.h"
#include "GameHarness.h"
#include "GameScene.h"
#include "MainScene.h"
#include "SeededRandom.h"
#include "ShellFlow.h"
#include "engine/base/System.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/PushButton.h"
#include "engine/storage/KeyValueStore.h"
#include "services/GameData.h"

namespace {

using engine::Runtime;

class ClassicModeFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The board's colours from a fixed sequence, so every run fills the same board.
        engine::sys::install(
            {.rand = [this] { return static_cast<int>((sequence_.step() >> 1) & 0x7fffffff); }});
        app_ = std::make_unique<GameApp>();
        ASSERT_TRUE(h_.launch(*app_));
        h_.stepFrames(1);
    }
    void TearDown() override { engine::sys::reset(); }

    // From the menu into the classic mode, until its fill has ended and the pause button works.
    GameScene* openClassic() {
        EXPECT_TRUE(h_.tap("btnClassic"));
        h_.stepFrames(20);  // the how-to-play page of a first entry has opened
        shell_tests::closeHowToPlay(h_);
        auto* classic = dynamic_cast<GameScene*>(shell_tests::runningScreen());
        auto* pause = dynamic_cast<engine::PushButton*>(h_.find("btnPause"));
        for (int i = 0; i < 900 && pause && !pause->isEnabled(); ++i)
            h_.stepFrames(1);
        EXPECT_TRUE(pause && pause->isEnabled()) << "the fill did not end";
        return classic;
    }
    engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }

    testing_support::Lcg31 sequence_{2024};
    testing_support::GameHarness h_;
    std::unique_ptr<GameApp> app_;
};

TEST_F(ClassicModeFlowTest, TheMenuOpensTheClassicModeAndNamesIt) {
    h_.host().clear();
    GameScene* classic = openClassic();
    ASSERT_NE(classic, nullptr);
    const auto& sent = h_.host().messages();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(),
              (RecordingHost::Message{"setFirebaseScreenName", {{"name", "ClassicScene"}}}));
}

TEST_F(ClassicModeFlowTest, GoingToTheBackgroundSavesTheRunOnTheScreen) {
    ASSERT_NE(openClassic(), nullptr);
    store().setBool("saved", false);
    store().setString("board", "");
    h_.enterBackground();
    EXPECT_TRUE(store().getBool("saved", false));
    EXPECT_FALSE(store().getString("board", "").empty());  // the board of the run
    h_.enterForeground();
}

TEST_F(ClassicModeFlowTest, ThePauseDialogShowsTheTapSwitchOverTheClassicModeAndFlipsIt) {
    GameScene* classic = openClassic();
    ASSERT_NE(classic, nullptr);
    PauseLayer* dialog = shell_tests::openPause(h_);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), classic);
    engine::Node* tap = dialog->getNodes()->getChildByTag(PauseLayer::kTapTag);
    ASSERT_TRUE(tap->isVisible());
    const bool single = GameData::getInstance()->isSingleTap();
    shell_tests::press(h_, dialog, PauseLayer::kTapTag);
    EXPECT_EQ(GameData::getInstance()->isSingleTap(), !single);
}

TEST_F(ClassicModeFlowTest, RestartConfirmedStartsANewRunInANewScene) {
    GameScene* classic = openClassic();
    ASSERT_NE(classic, nullptr);
    PauseLayer* dialog = shell_tests::openPause(h_);
    ASSERT_NE(dialog, nullptr);
    // The pause button saved the run; a run further on, which a resumed scene would continue.
    ASSERT_TRUE(store().getBool("saved", false));
    store().setInt("stage", 4);
    GameData::getInstance()->setScore(1234);
    ASSERT_TRUE(shell_tests::confirmRestart(h_, dialog));
    auto* fresh = dynamic_cast<GameScene*>(shell_tests::runningScreen());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, classic);
    EXPECT_EQ(fresh->getStage(), 0);
    EXPECT_EQ(fresh->getScore(), 0);
    EXPECT_TRUE(h_.findAll<PauseLayer>().empty());
}

}  // namespace
