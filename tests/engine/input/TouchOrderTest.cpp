/*
 * Checks the order in which the event dispatcher offers touches and keys to its listeners, and
 * which of them hear the later phases. Each test attaches logging listeners to nodes or to fixed
 * priorities, delivers events through the runtime and compares the shared log, so a wrong order
 * fails as surely as a wrong receiver. SetUp already has the scene running, so nodes added by a
 * test belong to the running scene at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

class TouchOrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::instance().reset();
        scene = Scene::create();
        Runtime::instance().runWithScene(scene);
        Runtime::instance().frame(1.0f / 60);
    }
    void TearDown() override { Runtime::instance().reset(); }

    // A listener that logs every phase under `name`; claims when `claim` is set.
    RefPtr<TouchListener> listener(const std::string& name, bool claim, bool swallow) {
        // The closures copy `name` and `claim`, since they run long after this call has returned.
        // They also use the fixture's log, so they must not outlive the fixture; TearDown resets
        // the runtime before that.
        auto l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onBegan = [this, name, claim](Touch&) {
            log.push_back(name + ".began");
            return claim;
        };
        l->onMoved = [this, name](Touch&) { log.push_back(name + ".moved"); };
        l->onEnded = [this, name](Touch&) { log.push_back(name + ".ended"); };
        l->onCancelled = [this, name](Touch&) { log.push_back(name + ".cancelled"); };
        return l;
    }
    // Sends all three phases, so a listener that claims logs three entries, while one that
    // declines logs only its ".began".
    void tap() {
        auto& rt = Runtime::instance();
        rt.deliver({InputEvent::Kind::TouchBegan, 1, {}}, {10, 10});
        rt.deliver({InputEvent::Kind::TouchMoved, 1, {}}, {11, 10});
        rt.deliver({InputEvent::Kind::TouchEnded, 1, {}}, {11, 10});
    }
    EventDispatcher& events() { return Runtime::instance().events(); }

    RefPtr<Scene> scene;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(TouchOrderTest, SwallowingNodeListenerDrawnAboveTakesTheTouchBeforeFixedPriorityOne) {
    auto board = Node::create();
    auto dialog = Node::create();
    scene->addChild(board, 0);
    scene->addChild(dialog, 100);
    // The reference returned by listener() ends with this statement, so the dispatcher has to hold
    // its own for the touch to be heard later. The same goes for the other calls of this form.
    events().addTouchListener(listener("fixed1", true, false).get(), 1);
    // This listener would decline and not swallow, so it could not hide the touch from others. Its
    // absence from the log shows that the dialog above it was asked first.
    events().addTouchListener(listener("board", false, false).get(), board.get());
    events().addTouchListener(listener("dialog", true, true).get(), dialog.get());
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog.began", "dialog.moved", "dialog.ended"}));
}

TEST_F(TouchOrderTest, NonSwallowingClaimStillLetsLaterListenersSeeTheTouch) {
    auto node = Node::create();
    scene->addChild(node);
    events().addTouchListener(listener("fixed1", true, true).get(), 1);
    events().addTouchListener(listener("node", true, false).get(), node.get());
    tap();
    // The phases interleave: each one goes to both claimants before the next phase starts, in the
    // same order as the first. The fixed listener swallows too, but it comes last, so that shows
    // no effect here.
    EXPECT_EQ(log, (std::vector<std::string>{"node.began", "fixed1.began", "node.moved",
                                             "fixed1.moved", "node.ended", "fixed1.ended"}));
}

TEST_F(TouchOrderTest, OrderIsNegativeFixedThenTreeTopmostFirstThenPositiveAscending) {
    auto low = Node::create();
    auto high = Node::create();
    auto child = Node::create();
    scene->addChild(low, 1);
    scene->addChild(high, 2);
    low->addChild(child, -1);  // drawn before `low` itself
    // The listeners are added in an order unlike the expected one, so the order of registration
    // cannot produce the right log. None of them claims, so each one sees the start of the touch
    // and nothing more.
    events().addTouchListener(listener("fixed5", false, false).get(), 5);
    events().addTouchListener(listener("fixed2", false, false).get(), 2);
    events().addTouchListener(listener("child", false, false).get(), child.get());
    events().addTouchListener(listener("low", false, false).get(), low.get());
    events().addTouchListener(listener("high", false, false).get(), high.get());
    events().addTouchListener(listener("fixedMinus", false, false).get(), -3);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"fixedMinus.began", "high.began", "low.began",
                                             "child.began", "fixed2.began", "fixed5.began"}));
}

TEST_F(TouchOrderTest, NodeListenerOutsideTheRunningSceneGetsNothing) {
    auto detached = Node::create();
    auto removedLater = Node::create();
    scene->addChild(removedLater);
    events().addTouchListener(listener("detached", true, true).get(), detached.get());
    events().addTouchListener(listener("removed", true, true).get(), removedLater.get());
    // The node was in the scene when its listener was added, so membership has to be judged when
    // the touch arrives. Both listeners would claim and log if they were reached.
    removedLater->removeFromParent();
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchOrderTest, EqualZKeepsOrderOfArrivalSoTheLaterSiblingIsOnTop) {
    auto first = Node::create();
    auto second = Node::create();
    scene->addChild(first, 3);
    // With equal z the sibling added last is drawn last and so asked first, the reverse of the
    // order of adding.
    scene->addChild(second, 3);
    events().addTouchListener(listener("first", false, false).get(), first.get());
    events().addTouchListener(listener("second", false, false).get(), second.get());
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"second.began", "first.began"}));
}

TEST_F(TouchOrderTest, ListenerGoesAwayWithItsNode) {
    {
        // The block ends the last reference to the node. Leaving the scene alone would only
        // silence the listener, while here it must also be gone from the dispatcher's count.
        auto node = Node::create();
        scene->addChild(node);
        events().addTouchListener(listener("node", true, true).get(), node.get());
        node->removeFromParent();
    }
    EXPECT_EQ(events().listenerCount(), 0u);
}

TEST_F(TouchOrderTest, KeyListenerRemovedByAnEarlierOneHearsNothing) {
    auto top = Node::create();
    auto below = Node::create();
    scene->addChild(below, 1);
    scene->addChild(top, 2);
    auto second = KeyListener::create();
    second->onKeyReleased = [this](KeyCode) { log.push_back("below"); };
    auto first = KeyListener::create();
    // `top` has the higher z, so this runs first and removes the other listener in the middle of
    // the same delivery. The test still holds a reference to `second`, so its silence comes from
    // the removal and not from its destruction.
    first->onKeyReleased = [this, &second](KeyCode k) {
        log.push_back(k == KeyCode::Back ? "top back" : "top");
        events().removeListener(second.get());
    };
    events().addKeyListener(second.get(), below.get());
    events().addKeyListener(first.get(), top.get());
    Runtime::instance().deliver({InputEvent::Kind::KeyReleased, 0, {}, KeyCode::Back}, {});
    // The text "top back" also shows that the key code reached the callback.
    EXPECT_EQ(log, (std::vector<std::string>{"top back"}));
}
