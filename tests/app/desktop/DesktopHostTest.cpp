// The desktop development host on the headless engine: its log line, the advertisement overlay
// that takes every touch for about two seconds, the rewarded callback through the frame loop,
// and the notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "DesktopHost.h"
#include "GameHarness.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "host/HostBridge.h"

namespace {

using engine::Runtime;

class DesktopHostTest : public ::testing::Test {
  protected:
    // The raw pointer is taken before the bridge receives ownership, as the unique_ptr is empty
    // after the move. The stepped frame gives the tests a scene that is already running, and the
    // log is cleared last so that it holds only what comes after the set-up.
    void SetUp() override {
        auto host = std::make_unique<DesktopHost>();
        host_ = host.get();
        HostBridge::getInstance()->setHost(std::move(host));
        Runtime::instance().runWithScene(engine::Scene::create());
        harness_.stepFrames(1);
        engine::clearLogRecords();
    }

    testing_support::GameHarness harness_;
    DesktopHost* host_ = nullptr;  // owned by the bridge
};

TEST_F(DesktopHostTest, LogsEachMessageWithItsParametersOnOneLine) {
    HostBridge::getInstance()->sendMessage("setFirebaseScreenName", {{"name", "ClassicScene"}});
    const auto& records = engine::logRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().text, "host message \"setFirebaseScreenName\" name=\"ClassicScene\"");
}

TEST_F(DesktopHostTest, ReadinessIsSwitchable) {
    host_->setInterstitialAdReady(false);
    host_->setRewardedAdReady(false);
    EXPECT_FALSE(host_->isIntersitialAdReady());
    EXPECT_FALSE(host_->isRewardedAdReady());
    host_->setInterstitialAdReady(true);
    EXPECT_TRUE(host_->isIntersitialAdReady());
}

TEST_F(DesktopHostTest, ScreenAdCoversTheSceneAndTakesTouchesForAboutTwoSeconds) {
    int boardTouches = 0;
    auto board = engine::TouchListener::create();
    // Counts the touch, then claims it by returning true.
    board->onBegan = [&](engine::Touch&) { return ++boardTouches, true; };
    // The board listener is registered first and stays registered, so a count of 0 below means
    // that the overlay took the touch before it.
    Runtime::instance().events().addTouchListener(board.get(), 1);

    HostBridge::getInstance()->sendMessage("showScreenAd");
    harness_.stepFrames(1);
    engine::Node* overlay = harness_.find(DesktopHost::kAdOverlayName);
    ASSERT_NE(overlay, nullptr);
    ASSERT_FALSE(harness_.findAll<engine::Label>().empty());
    EXPECT_EQ(harness_.findAll<engine::Label>().front()->getString(), "Advertisement");
    harness_.tap(engine::Vec2{160, 240});
    EXPECT_EQ(boardTouches, 0);

    harness_.stepSeconds(DesktopHost::kAdSeconds);
    EXPECT_EQ(harness_.find(DesktopHost::kAdOverlayName), nullptr);
    // The same tap at the same point now arrives, which shows that the listener worked and that
    // the overlay had held the touch back.
    harness_.tap(engine::Vec2{160, 240});
    EXPECT_EQ(boardTouches, 1);
}

TEST_F(DesktopHostTest, RewardedVideoCallsBackThroughTheFrameLoopAfterTheVideo) {
    int rewards = 0;
    HostBridge& bridge = *HostBridge::getInstance();
    bridge.addCallback("RewardedVideoAd", "onAdVideoRewarded", harness_.scene(),
                       [&](const HostParameters&) { ++rewards; });
    bridge.sendMessage("startRewardVideo");
    EXPECT_EQ(rewards, 0);  // not from inside the request
    harness_.stepFrames(1);
    ASSERT_NE(harness_.find(DesktopHost::kAdOverlayName), nullptr);
    auto labels = harness_.findAll<engine::Label>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](auto* l) { return l->getString() == "Rewarded video"; }));

    // One frame plus half the time: the video still runs, so no reward yet.
    harness_.stepSeconds(DesktopHost::kAdSeconds / 2);
    EXPECT_EQ(rewards, 0);
    // The extra 0.1 s carries the clock past the end even if the frame steps round slightly short.
    harness_.stepSeconds(DesktopHost::kAdSeconds / 2 + 0.1);
    EXPECT_EQ(rewards, 1);
    // Another full length passes to show that the reward is given once, not again on later frames.
    harness_.stepSeconds(DesktopHost::kAdSeconds);
    EXPECT_EQ(rewards, 1);
}

TEST_F(DesktopHostTest, RatingFeedbackAndMoreGamesShowAShortNotice) {
    for (const char* message :
         {"startRate", "startFeedback", "startExchangeAd", "startRateInApp"}) {
        SCOPED_TRACE(message);
        HostBridge::getInstance()->sendMessage(message);
        harness_.stepFrames(1);
        EXPECT_NE(harness_.find(DesktopHost::kNoticeName), nullptr);
        EXPECT_EQ(harness_.find(DesktopHost::kAdOverlayName), nullptr);
        // All four messages run in one fixture, so each notice must be gone before the next is
        // sent, or the lookup could find the old one.
        harness_.stepSeconds(DesktopHost::kNoticeSeconds + 0.1);
        EXPECT_EQ(harness_.find(DesktopHost::kNoticeName), nullptr);
    }
}

TEST_F(DesktopHostTest, QuietMessagesShowNothing) {
    HostBridge::getInstance()->sendMessage("loadScreenAd");
    harness_.stepFrames(1);
    // SetUp's scene starts without children, so a count of 0 means nothing was added to it.
    EXPECT_EQ(harness_.scene()->getChildrenCount(), 0u);
}

}  // namespace
