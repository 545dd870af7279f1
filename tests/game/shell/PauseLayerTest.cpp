// The pause dialog over a screen that is none of the three modes: its layout and titles, the
// switches, resume, the restart confirmation and the main-menu button with its advertisement
// rule. What it does over each mode is tested with the modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "MainScene.h"
#include "NoCoinsLayout.h"
#include "PauseLayer.h"
#include "engine/base/Log.h"
#include "engine/base/System.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/PushButton.h"
#include "services/AudioManager.h"
#include "services/GameData.h"

namespace {

using engine::ControlState;
using engine::Runtime;

const char* const kMusic = "sounds/game_music.mp3";

// The fixture gives each test a harness, a fixed clock and helpers that open the dialog and press
// its buttons by tag.
class PauseLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The hook captures the fixture and reads now_ at each call. SetUp runs after h_ is
        // constructed, so a reset of the system hooks while a harness is built, as Harness does,
        // cannot undo it.
        engine::sys::install({.time = [this] { return now_; }});
        // Drops records left from building the harness or from an earlier test, so the log a test
        // reads is its own.
        engine::clearLogRecords();
    }
    // Opens the dialog as a mode's pause button does: a child of the mode's root at z 100.
    PauseLayer* open() {
        auto scene = engine::Scene::create();
        auto root = engine::Layer::create();
        root_ = root.get();
        scene->addChild(root);
        Runtime::instance().runWithScene(scene);
        // The scene is pending until a frame runs; after this one the root is on the running scene
        // and the dialog can enter at once.
        h_.stepFrames(1);
        engine::RefPtr<PauseLayer> pause = PauseLayer::getLayer();
        root_->addChild(pause, 100);
        h_.stepFrames(20);  // the panel has opened
        // The local references end here, so the caller gets a pointer kept alive by the dialog's
        // parent. A test that closes the dialog and still looks at it must hold its own reference.
        return pause.get();
    }
    std::string title(PauseLayer* pause, int tag) const {
        // A missing child or one of another type gives a text that matches no expected title, so
        // the test fails with a readable message and not on a null pointer.
        auto* button = dynamic_cast<engine::PushButton*>(pause->getNodes()->getChildByTag(tag));
        return button ? button->getTitleForState(ControlState::Normal) : "(no button)";
    }
    void press(PauseLayer* pause, int tag) {
        h_.tap(h_.centreOf(pause->getNodes()->getChildByTag(tag)));
    }
    bool menuIsRunning() const {
        engine::Scene* scene = Runtime::instance().getRunningScene();
        // The count is tested before front(), which must not be called on an empty list. A menu
        // scene that is still pending does not count.
        return scene && scene->getChildrenCount() == 1 &&
               dynamic_cast<MainScene*>(scene->getChildren().front().get());
    }

    // Seconds, fixed for the whole test. The value is below the 32-bit int limit of 2,147,483,647,
    // so the casts to int in the advertisement tests lose nothing.
    std::time_t now_ = 1'800'000'000;
    // Declared after now_ and so destroyed before it, while the value behind the time hook still
    // exists.
    testing_support::GameHarness h_;
    engine::Layer* root_ = nullptr;  // held by the running scene
};

TEST_F(PauseLayerTest, LoadsWithEveryMemberTitledFromTheSettings) {
    // Both settings are changed before the dialog opens, to the opposite of what the switch test
    // starts from, so the titles must follow the settings and cannot be fixed text.
    GameData::getInstance()->setSoundOn(false);
    GameData::getInstance()->setSingleTap(false);
    PauseLayer* pause = open();
    EXPECT_TRUE(engine::assertionRecords().empty());
    ASSERT_NE(pause->getNodes(), nullptr);
    ASSERT_NE(pause->getLoadingAd(), nullptr);
    ASSERT_NE(pause->getAdText(), nullptr);
    EXPECT_FALSE(pause->getLoadingAd()->isVisible());
    EXPECT_EQ(pause->getAdText()->getString(), "Loading ad...");
    EXPECT_EQ(h_.labelText(PauseLayer::kTitleName), "Paused");

    EXPECT_EQ(title(pause, PauseLayer::kResumeTag), "Resume");
    EXPECT_EQ(title(pause, PauseLayer::kMusicTag), "Music: On");
    EXPECT_EQ(title(pause, PauseLayer::kSoundTag), "Sound: Off");
    EXPECT_EQ(title(pause, PauseLayer::kTapTag), "Tap: Double");
    EXPECT_EQ(title(pause, PauseLayer::kRestartTag), "Restart");
    EXPECT_EQ(title(pause, PauseLayer::kMainMenuTag), "Main Menu");
    // Over a screen that is not the classic mode the tap switch is hidden.
    EXPECT_FALSE(pause->getNodes()->getChildByTag(PauseLayer::kTapTag)->isVisible());
}

TEST_F(PauseLayerTest, ResumeClosesTheDialogAndNothingElse) {
    PauseLayer* pause = open();
    // Opening may have left messages and sounds; both logs are emptied so the checks see the
    // effect of Resume alone.
    h_.host().clear();
    h_.clearSounds();
    // Closing removes the dialog from its parent, which may be its last owner; this reference
    // keeps getParent() below valid.
    engine::RefPtr<PauseLayer> held(pause);
    press(pause, PauseLayer::kResumeTag);
    EXPECT_EQ(pause->getParent(), nullptr);
    EXPECT_EQ(h_.playedSounds(), std::vector<std::string>{"sounds/button_click.wav"});
    EXPECT_TRUE(h_.host().messages().empty());
    EXPECT_EQ(Runtime::instance().getPendingScene(), nullptr);
}

TEST_F(PauseLayerTest, MusicSwitchStopsAndRestartsTheTrack) {
    PauseLayer* pause = open();
    AudioManager::getInstance()->playMusic(kMusic, true);
    // The id names this one play, so it can still be asked about after the log is cleared.
    const int playingId = h_.audio().plays().back().id;
    h_.audio().clear();

    press(pause, PauseLayer::kMusicTag);
    EXPECT_FALSE(GameData::getInstance()->isMusicOn());
    EXPECT_EQ(title(pause, PauseLayer::kMusicTag), "Music: Off");
    EXPECT_FALSE(h_.audio().isPlaying(playingId));
    EXPECT_EQ(h_.audio().plays().size(), 1u);  // only the click

    h_.audio().clear();
    press(pause, PauseLayer::kMusicTag);
    EXPECT_TRUE(GameData::getInstance()->isMusicOn());
    EXPECT_EQ(title(pause, PauseLayer::kMusicTag), "Music: On");
    const auto plays = h_.audio().plays();
    // Fatal on mismatch because both entries are indexed below. Switching on starts the track as a
    // new play, after the click.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].name, "sounds/button_click.wav");
    EXPECT_EQ(plays[1].name, kMusic);
    EXPECT_TRUE(plays[1].loop);
}

TEST_F(PauseLayerTest, SoundAndTapSwitchesFlipTheirSettingAndTitle) {
    PauseLayer* pause = open();
    press(pause, PauseLayer::kSoundTag);
    EXPECT_FALSE(GameData::getInstance()->isSoundOn());
    EXPECT_EQ(title(pause, PauseLayer::kSoundTag), "Sound: Off");
    press(pause, PauseLayer::kSoundTag);
    EXPECT_TRUE(GameData::getInstance()->isSoundOn());
    EXPECT_EQ(title(pause, PauseLayer::kSoundTag), "Sound: On");

    // The tap switch is hidden here; its handler still works as over the classic mode.
    auto* tap = pause->getNodes()->getChildByTag(PauseLayer::kTapTag);
    pause->onButtonClicked(tap, engine::ControlEvent::TouchUpInside);
    // Single tap was on before, so one call of the handler must turn it off.
    EXPECT_FALSE(GameData::getInstance()->isSingleTap());
    EXPECT_EQ(title(pause, PauseLayer::kTapTag), "Tap: Double");
}

TEST_F(PauseLayerTest, RestartAsksFirstAndCancelLeavesTheDialogOpen) {
    PauseLayer* pause = open();
    press(pause, PauseLayer::kRestartTag);
    auto confirms = h_.findAll<NoCoinsLayout>();
    // Fatal on mismatch, since the first entry is used below.
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(confirms[0]->getParent(), pause);
    EXPECT_EQ(confirms[0]->getLocalZOrder(), PauseLayer::kConfirmZ);
    EXPECT_EQ(confirms[0]->getContentLabel()->getString(), "Restart? Your progress will be lost.");

    h_.tap(h_.centreOf(confirms[0]->getCancelButton()));
    EXPECT_TRUE(h_.findAll<NoCoinsLayout>().empty());
    EXPECT_TRUE(pause->isRunning());
    EXPECT_EQ(Runtime::instance().getPendingScene(), nullptr);

    // Confirmed over a screen that is no mode: nothing to restart.
    press(pause, PauseLayer::kRestartTag);
    // Looked up again because cancelling removed the first confirmation, so the old list must not
    // be used.
    h_.tap(h_.centreOf(h_.findAll<NoCoinsLayout>()[0]->getConfirmButton()));
    EXPECT_TRUE(pause->isRunning());
    EXPECT_EQ(Runtime::instance().getPendingScene(), nullptr);
}

TEST_F(PauseLayerTest, MainMenuGoesAtOnceUnlessAnAdIsReadyAndDue) {
    struct Case {
        const char* name;
        bool adReady;
        int secondsSinceLastAd;
    };
    // The first case is long overdue but has no ad; the other two have one but come too soon. At
    // exactly 180 s the ad is still not due, while the next test uses 181 s, so together they pin
    // the limit to more than 180.
    for (const Case& c : {Case{"no ad ready", false, 1000}, Case{"ad shown 100 s ago", true, 100},
                          Case{"ad shown exactly 180 s ago", true, 180}}) {
        SCOPED_TRACE(c.name);
        h_.host().setInterstitialAdReady(c.adReady);
        GameData::getInstance()->setLastShowAdTime(static_cast<int>(now_) - c.secondsSinceLastAd);
        PauseLayer* pause = open();
        h_.host().clear();
        press(pause, PauseLayer::kMainMenuTag);
        // The button hears the release in the tap's second frame; a scene replaced there enters
        // one frame later.
        h_.stepFrames(1);
        EXPECT_TRUE(menuIsRunning());
        EXPECT_EQ(GameData::getInstance()->getLastShowAdTime(),
                  static_cast<int>(now_) - c.secondsSinceLastAd);
        const auto names = h_.host().messageNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "showScreenAd"), 0);
    }
}

TEST_F(PauseLayerTest, MainMenuWithADueAdShowsItThenChangesScreen) {
    h_.host().setInterstitialAdReady(true);
    GameData::getInstance()->setLastShowAdTime(static_cast<int>(now_) - 181);
    PauseLayer* pause = open();
    h_.host().clear();
    press(pause, PauseLayer::kMainMenuTag);
    EXPECT_TRUE(pause->getLoadingAd()->isVisible());
    // The time is stored at the press, before the ad request goes out.
    EXPECT_EQ(GameData::getInstance()->getLastShowAdTime(), static_cast<int>(now_));

    // At 60 frames a second this is 27 frames, and the two steps below bring it to 33 and 39. The
    // request must therefore fall between 0.45 and 0.55 s and the screen change between 0.55 and
    // 0.65 s, in that order.
    h_.stepSeconds(0.45);
    EXPECT_TRUE(h_.host().messages().empty());
    h_.stepSeconds(0.1);  // 0.55 s
    EXPECT_EQ(h_.host().messageNames(), std::vector<std::string>{"showScreenAd"});
    EXPECT_FALSE(menuIsRunning());
    h_.stepSeconds(0.1);  // 0.65 s
    EXPECT_TRUE(menuIsRunning());
    const auto names = h_.host().messageNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "showScreenAd"), 1);
}

TEST_F(PauseLayerTest, ADamagedAdTimeCountsAsLongAgo) {
    h_.host().setInterstitialAdReady(true);
    // The time since this value is 1,800,000,000 + 2,147,483,648 = 3,947,483,648 s, too large for
    // a 32-bit int. The rule must still see it as more than 180 s and not as a negative span.
    GameData::getInstance()->setLastShowAdTime(std::numeric_limits<int>::min());
    PauseLayer* pause = open();
    press(pause, PauseLayer::kMainMenuTag);
    EXPECT_TRUE(pause->getLoadingAd()->isVisible());
    EXPECT_EQ(GameData::getInstance()->getLastShowAdTime(), static_cast<int>(now_));
}

}  // namespace
