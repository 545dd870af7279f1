// Every property action ends exactly on its target, also when eased, and blinks and fades leave
// the node as they promise.
#include <functional>
#include <vector>

#include "ActionTestSupport.h"

using namespace engine;
using action_test::ActionTest;

namespace {

// make builds a new action each time it is called, since every case runs once plain and once under
// each easing wrapper.
struct EndCase {
    const char* name;
    std::function<RefPtr<TimedAction>()> make;
    std::function<void(const Node&)> check;
};

// Start values whose arithmetic rounds in float, so an end reached by interpolation would miss.
void prepare(Node& n) {
    n.setPosition(3.3f, 7.7f);
    n.setScale(1.1f);
    n.setRotation(350);
    n.setOpacity(200);
}

// Function-local static: built on the first call, then shared by both tests that loop over it.
const std::vector<EndCase>& endCases() {
    static const std::vector<EndCase> cases = {
        {"MoveTo",
         [] {
             return MoveTo::create(0.35, {123.456f, -78.9f});
         },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(123.456f, -78.9f)); }},
        {"MoveBy",
         [] {
             // The expected sums repeat the float arithmetic of start plus delta, so they can be
             // compared for equality.
             return MoveBy::create(0.35, {0.1f, 0.2f});
         },
         [](const Node& n) { EXPECT_EQ(n.getPosition(), Vec2(3.3f + 0.1f, 7.7f + 0.2f)); }},
        {"ScaleTo uniform", [] { return ScaleTo::create(0.35, 0.37f); },
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 0.37f);
             EXPECT_EQ(n.getScaleY(), 0.37f);
         }},
        {"ScaleTo x/y", [] { return ScaleTo::create(0.35, 0.3f, 2.7f); },
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 0.3f);
             EXPECT_EQ(n.getScaleY(), 2.7f);
         }},
        {"ScaleBy", [] { return ScaleBy::create(0.35, 0.3f, 3); },
         [](const Node& n) {
             EXPECT_EQ(n.getScaleX(), 1.1f * 0.3f);
             EXPECT_EQ(n.getScaleY(), 1.1f * 3);
         }},
        {"RotateTo the short way", [] { return RotateTo::create(0.35, 10.1f); },
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 10.1f); }},
        {"RotateBy", [] { return RotateBy::create(0.35, -0.7f); },
         [](const Node& n) { EXPECT_EQ(n.getRotation(), 350 - 0.7f); }},
        {"FadeIn", [] { return FadeIn::create(0.35); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"FadeOut", [] { return FadeOut::create(0.35); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"FadeTo", [] { return FadeTo::create(0.35, 77); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 77); }},
        {"Blink", [] { return Blink::create(0.35, 3); },
         [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"Spawn",
         [] {
             // The move ends at 0.2 s and has to hold its end until the fade finishes at 0.35 s.
             return Spawn::create({MoveTo::create(0.2, {1, 2}), FadeOut::create(0.35)});
         },
         [](const Node& n) {
             EXPECT_EQ(n.getPosition(), Vec2(1, 2));
             EXPECT_EQ(n.getOpacity(), 0);
         }},
    };
    return cases;
}

}  // namespace

using EndStateTest = ActionTest;

TEST_F(EndStateTest, ActionsEndExactlyOnTheirTarget) {
    for (const auto& c : endCases()) {
        SCOPED_TRACE(c.name);
        // Calling SetUp again resets the runtime and replaces scene and node, so no case starts
        // from the end state of the one before.
        SetUp();
        prepare(*node);
        node->runAction(c.make());
        step(21);  // 0.35 s
        // Frame 1 already steps the action, so 0.35 * 60 = 21 frames are enough, and the finished
        // action must be removed by then.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        c.check(*node);
    }
}

TEST_F(EndStateTest, EasedActionsEndExactlyOnTheirTarget) {
    using Wrap = RefPtr<TimedAction> (*)(RefPtr<TimedAction>);
    // Back and elastic run beyond 1 on the way, so the overshoot must leave no trace in the end
    // state. The lambdas give the easing classes one signature and fix the rate of EaseInOut at 3.
    const Wrap wraps[] = {
        [](RefPtr<TimedAction> a) -> RefPtr<TimedAction> { return EaseBackOut::create(a); },
        [](RefPtr<TimedAction> a) -> RefPtr<TimedAction> { return EaseSineInOut::create(a); },
        [](RefPtr<TimedAction> a) -> RefPtr<TimedAction> { return EaseElasticOut::create(a); },
        [](RefPtr<TimedAction> a) -> RefPtr<TimedAction> { return EaseBounceOut::create(a); },
        [](RefPtr<TimedAction> a) -> RefPtr<TimedAction> { return EaseInOut::create(a, 3); },
    };
    for (const auto& c : endCases()) {
        for (Wrap wrap : wraps) {
            SCOPED_TRACE(c.name);
            SetUp();
            prepare(*node);
            node->runAction(wrap(c.make()));
            step(21);
            c.check(*node);
        }
    }
}

TEST_F(EndStateTest, BlinkTogglesOnASquareWaveAndRestoresVisibility) {
    node->runAction(Blink::create(1.0, 2));  // two blinks of 0.5 s: hidden, then shown
    std::vector<bool> seen;
    for (int f : {10, 20, 40, 50}) {
        // f is a frame number counted from the start, so only the difference is stepped. One blink
        // is 30 frames, 15 hidden and 15 shown: 10 is hidden, 20 shown, 40 hidden, 50 shown.
        step(f - frame());
        seen.push_back(node->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));

    SetUp();
    node->setVisible(false);
    node->runAction(Blink::create(1.0, 5));
    // One frame more than the 60 of the second, so the blink is over.
    step(61);
    EXPECT_FALSE(node->isVisible()) << "a hidden node stays hidden after blinking";
}

TEST_F(EndStateTest, StoppedBlinkRestoresVisibility) {
    node->runAction(Blink::create(1.0, 2));
    // Frame 10 is in the hidden half of the first blink; stopping there must not leave the node
    // invisible.
    step(10);
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(EndStateTest, FadesPassThroughTheMiddle) {
    node->setOpacity(0);
    node->runAction(Sequence::create({FadeIn::create(0.5), FadeOut::create(0.5)}));
    step(15);
    // Half of 255 is 127.5, so 1 is allowed either way for the rounding.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    step(15);
    EXPECT_EQ(node->getOpacity(), 255);
    step(15);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    step(15);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(EndStateTest, RotateToTurnsTheShortWayRound) {
    node->setRotation(350);
    node->runAction(RotateTo::create(1.0, 10));
    step(30);
    // 350 to 10 is 20 degrees forwards, so half-way is 360, not wrapped to 0; the long way round
    // would pass 180.
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
}

TEST_F(EndStateTest, MovesByInASpawnAddUp) {
    // Each MoveBy must add its own share; if one wrote an absolute position, it would wipe out the
    // other's.
    node->runAction(Spawn::create({MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {0, 20})}));
    step(30);
    EXPECT_NEAR(node->getPosition().x, 10, 1e-4);
    EXPECT_NEAR(node->getPosition().y, 20, 1e-4);
}

TEST_F(EndStateTest, CloneRunsTheSameChangeFromTheNodesStateThen) {
    auto fade = Sequence::create({Wait::create(0.1), FadeTo::create(0.1, 40)});
    auto copy = fade->clone();
    EXPECT_DOUBLE_EQ(copy->getDuration(), 0.2);
    node->runAction(copy);
    // 6 frames of waiting and 6 of fading.
    step(12);
    EXPECT_EQ(node->getOpacity(), 40);
}
