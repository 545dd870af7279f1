// The host bridge over the recording host: messages, activity calls, callbacks and the rule
// that a callback registration ends with its target scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameHarness.h"
#include "RecordingHost.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "host/AdHelper.h"
#include "host/HostBridge.h"
#include "host/ShareCallback.h"

namespace {

using engine::makeRef;
using engine::Node;
using engine::RefPtr;
using engine::Runtime;
using engine::Scene;

// A registration is identified by its group and its callback name together. Removal goes by group,
// while firing and counting go by name across groups.
const char* const kGroup = "RewardedVideoAd";
const char* const kRewarded = "onAdVideoRewarded";

// The bridge is a singleton that outlives a test, while the harness and its recording host are
// made anew for each one.
class HostBridgeTest : public ::testing::Test {
  protected:
    static HostBridge& bridge() { return *HostBridge::getInstance(); }

    // Must stay declared before the reference below, which is bound from it: members are
    // initialised in the order of declaration.
    testing_support::GameHarness harness_;
    RecordingHost& host_ = harness_.host();
};

TEST_F(HostBridgeTest, MessagesReachTheHostWithTheirParameters) {
    bridge().sendMessage("setFirebaseScreenName", {{"name", "MainScene"}});
    bridge().sendMessage("showScreenAd");
    const std::vector<RecordingHost::Message> expected = {
        {"setFirebaseScreenName", {{"name", "MainScene"}}},
        {"showScreenAd", {}},
    };
    // Comparing the whole log also checks the order and that nothing else was sent. A message
    // without parameters is recorded with an empty set.
    EXPECT_EQ(host_.messages(), expected);
}

TEST_F(HostBridgeTest, ActivityCallsAskTheHost) {
    // A fresh host answers no to these three questions, so the later yes can come only from the
    // setters.
    EXPECT_FALSE(AdHelper::isInterstitialReady());
    EXPECT_FALSE(AdHelper::isRewardedVideoReady());
    EXPECT_FALSE(bridge().isNotch());
    host_.setInterstitialAdReady(true);
    host_.setRewardedAdReady(true);
    host_.setNotch(true);
    EXPECT_TRUE(AdHelper::isInterstitialReady());
    EXPECT_TRUE(AdHelper::isRewardedVideoReady());
    EXPECT_TRUE(bridge().isNotch());
    AdHelper::loadRewardedVideo();
    EXPECT_EQ(host_.rewardedLoads(), 1);
}

TEST_F(HostBridgeTest, WithoutAHostMessagesGoNowhereAndQuestionsAnswerFalse) {
    bridge().setHost(nullptr);
    bridge().sendMessage("showScreenAd");
    EXPECT_FALSE(AdHelper::isInterstitialReady());
    EXPECT_FALSE(bridge().isNotch());
    // There is nothing to compare without a host; the check is that the call returns.
    AdHelper::loadRewardedVideo();
}

TEST_F(HostBridgeTest, RewardedVideoFlowRemovesItsGroupBeforeGranting) {
    auto scene = Scene::create();
    Runtime::instance().runWithScene(scene);
    harness_.stepFrames(1);

    int rewards = 0;
    // Starts at -1, so that a callback that did not run cannot be mistaken for one that found zero
    // registrations.
    int registeredWhileGranting = -1;
    bridge().removeCallbacks(kGroup);
    bridge().addCallback(kGroup, kRewarded, scene.get(), [&](const HostParameters&) {
        // The callback removes its own registration while it runs, and goes on to use its
        // captures. Delivery must therefore keep the function alive until it returns, even though
        // the registration is already gone.
        bridge().removeCallbacks(kGroup);
        registeredWhileGranting = bridge().callbackCount(kRewarded);
        ++rewards;
    });
    bridge().sendMessage("startRewardVideo");
    EXPECT_EQ(host_.messageNames(), std::vector<std::string>{"startRewardVideo"});

    host_.fireCallback(kRewarded, {{"ignored", "yes"}});
    // Removing the group before granting is what keeps a repeated report from paying twice: the
    // count stays at 1.
    host_.fireCallback(kRewarded);  // a second report finds nothing registered
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(registeredWhileGranting, 0);
}

TEST_F(HostBridgeTest, SecondRegistrationOfANameInAGroupReplacesTheFirst) {
    auto scene = Scene::create();
    std::vector<std::string> calls;
    bridge().addCallback(kGroup, kRewarded, scene.get(), [&](auto&) { calls.push_back("first"); });
    bridge().addCallback(kGroup, kRewarded, scene.get(), [&](auto&) { calls.push_back("second"); });
    bridge().addCallback("Other", kRewarded, scene.get(), [&](auto&) { calls.push_back("other"); });
    // Three registrations leave two, since the second took the place of the first under the same
    // group and name. The group "Other" keeps its own.
    EXPECT_EQ(bridge().callbackCount(kRewarded), 2);

    host_.fireCallback(kRewarded);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "other"}));

    // Removing one group must leave the same callback name in another group in place.
    bridge().removeCallbacks("Other");
    calls.clear();
    host_.fireCallback(kRewarded);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(HostBridgeTest, RegistrationEndsWithItsTargetScene) {
    struct GameScreen : engine::Layer {
        int* rewards = nullptr;
        void grant() { ++*rewards; }  // touches the screen: a dangling call would be caught
    };
    int rewards = 0;
    {
        auto scene = Scene::create();
        auto screen = makeRef<GameScreen>();
        screen->rewards = &rewards;
        scene->addChild(screen);
        GameScreen* raw = screen.get();
        // The lambda holds a raw pointer, which does not keep the screen alive. This is valid only
        // because the registration ends with its target.
        bridge().addCallback(kGroup, kRewarded, raw, [raw](auto&) { raw->grant(); });
        Runtime::instance().runWithScene(scene);
        harness_.stepFrames(1);
        host_.fireCallback(kRewarded);
        EXPECT_EQ(rewards, 1);
    }
    // The player leaves: the old scene and its screen are released on the next frame.
    Runtime::instance().replaceScene(Scene::create());
    harness_.stepFrames(2);

    // Nobody called removeCallbacks: the registration went with its target.
    EXPECT_EQ(bridge().callbackCount(kRewarded), 0);
    host_.fireCallback(kRewarded);
    EXPECT_EQ(rewards, 1);
}

TEST_F(HostBridgeTest, TargetOutsideAnySceneIsCoveredToo) {
    int calls = 0;
    {
        // This node is never added to a scene and has one owner, so it dies at the closing brace.
        // Its registration must end there without any scene change.
        auto target = Node::create();
        bridge().addCallback(kGroup, kRewarded, target.get(), [&](auto&) { ++calls; });
        EXPECT_EQ(bridge().callbackCount(kRewarded), 1);
    }
    host_.fireCallback(kRewarded);
    EXPECT_EQ(calls, 0);
}

TEST_F(HostBridgeTest, CallbackMayDestroyAnotherRegistrationsTargetMidDelivery) {
    auto scene = Scene::create();
    RefPtr<Node> doomed = Node::create();
    scene->addChild(doomed);
    std::vector<std::string> calls;
    // Registered first, so it runs first, while the second registration is still waiting in the
    // same delivery.
    bridge().addCallback(kGroup, kRewarded, scene.get(), [&](auto&) {
        calls.push_back("scene");
        // Both steps are needed, because the scene's child list and the local reference each keep
        // the node alive.
        doomed->removeFromParent();
        doomed.reset();  // destroys the second target and its registration
    });
    bridge().addCallback("Other", kRewarded, doomed.get(),
                         [&](auto&) { calls.push_back("doomed"); });

    host_.fireCallback(kRewarded);
    EXPECT_EQ(calls, std::vector<std::string>{"scene"});
    // The one left is the scene's own. Delivery has to check that a registration still exists
    // right before calling it, not just when the round begins.
    EXPECT_EQ(bridge().callbackCount(kRewarded), 1);
}

TEST_F(HostBridgeTest, RegistrationNeedsATargetAndAFunction) {
    bridge().addCallback(kGroup, kRewarded, nullptr, [](auto&) {});
    auto node = Node::create();
    // A valid target with an empty function is refused as well, so that a later delivery has
    // nothing uncallable to run.
    bridge().addCallback(kGroup, kRewarded, node.get(), HostCallback{});
    EXPECT_EQ(bridge().callbackCount(kRewarded), 0);
    // A refused registration must leave nothing attached to the node.
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(HostBridgeTest, ShareResultsReachEveryRegisteredCallback) {
    struct Recorder : ShareCallback {
        std::vector<std::pair<int, std::string>> results;
        void onUmShared(int code, const std::string& text) override {
            results.emplace_back(code, text);
        }
    } first, second;
    // The bridge is given plain pointers to objects on the stack, so each must be removed again
    // before the test returns.
    bridge().addShareCallback(&first);
    bridge().addShareCallback(&second);
    bridge().deliverShareResult(200, "shared");
    // Removed between two deliveries, so the first recorder should hold one result and the second
    // both.
    bridge().removeShareCallback(&first);
    bridge().deliverShareResult(-1, "cancelled");
    bridge().removeShareCallback(&second);

    using Results = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(first.results, (Results{{200, "shared"}}));
    EXPECT_EQ(second.results, (Results{{200, "shared"}, {-1, "cancelled"}}));
}

// A screen that hears a share result may take another one away (and destroy it): the one taken
// away is no longer registered and must not be called.
TEST_F(HostBridgeTest, ShareCallbackRemovedByAnEarlierOneIsNotCalled) {
    struct Counter : ShareCallback {
        int calls = 0;
        void onUmShared(int, const std::string&) override { ++calls; }
    };
    struct Remover : ShareCallback {
        ShareCallback* victim = nullptr;
        // Changes the list of callbacks while the bridge is going through it.
        void onUmShared(int, const std::string&) override {
            HostBridge::getInstance()->removeShareCallback(victim);
        }
    } remover;
    Counter victim, bystander;
    remover.victim = &victim;
    // The order matters: the remover has to come before its victim to take it away in time, and
    // the bystander after it.
    bridge().addShareCallback(&remover);
    bridge().addShareCallback(&victim);
    bridge().addShareCallback(&bystander);

    bridge().deliverShareResult(200, "shared");
    // Two removals are enough, as the victim was already taken out during the delivery.
    bridge().removeShareCallback(&remover);
    bridge().removeShareCallback(&bystander);
    EXPECT_EQ(victim.calls, 0);
    // The bystander shows that the delivery goes on past the gap: a list that closed up under a
    // running index could skip it.
    EXPECT_EQ(bystander.calls, 1);
}

}  // namespace
