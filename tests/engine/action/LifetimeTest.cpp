// A node removed by its own action stays alive until the step that removed it is over, and its
// remaining actions stop. Run under the sanitizer build too: a use after free shows there.
#include <vector>

#include "ActionTestSupport.h"

using namespace engine;
using action_test::ActionTest;

namespace {

// The destructor writes through a pointer to a bool that is a local of the test, while the scene
// belongs to the fixture. The node must therefore be gone before the test body returns, or the
// write would land in a dead local.
struct TrackedNode : Node {
    explicit TrackedNode(bool* destroyed) : destroyed_(destroyed) {}
    ~TrackedNode() override { *destroyed_ = true; }
    bool* destroyed_;
};

}  // namespace

using LifetimeTest = ActionTest;

TEST_F(LifetimeTest, CallBackThatRemovesItsNodeKeepsItAliveUntilItReturns) {
    bool destroyed = false;
    bool aliveAfterRemoval = false;
    bool laterStep = false;
    {
        // The inner block ends the life of this reference, so from then on only the scene keeps
        // the node alive.
        auto tracked = makeRef<TrackedNode>(&destroyed);
        scene->addChild(tracked);
        tracked->runAction(Sequence::create({
            Wait::create(0.1),
            CallFunc::create([&](Node* n) {
                n->removeFromParent();  // the tree held the only reference
                n->setName("still here");
                aliveAfterRemoval = !destroyed && n->getName() == "still here";
            }),
            CallFunc::create([&] { laterStep = true; }),
            MoveTo::create(0.5, {1, 1}),
        }));
    }
    // The wait of 0.1 s is 6 frames of 1/60 s, so the call back runs in the last of these steps.
    step(6);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed) << "released at the end of the step";
    EXPECT_FALSE(laterStep) << "removal with cleanup stops the rest of the sequence";
    // More steps after the node's death would expose an action still pointing at it.
    step(3);
}

TEST_F(LifetimeTest, RemoveSelfReleasesTheNodeAfterTheStep) {
    bool destroyed = false;
    bool afterRemoval = false;
    {
        auto tracked = makeRef<TrackedNode>(&destroyed);
        scene->addChild(tracked);
        tracked->runAction(Sequence::create({FadeOut::create(0.1), RemoveSelf::create(),
                                             CallFunc::create([&] { afterRemoval = true; })}));
        // A second, endless action makes the removal happen while the same node has another one
        // still running.
        tracked->runAction(RepeatForever::create(RotateBy::create(0.2, 90)));
    }
    // Five frames are 0.083 s, so the fade of 0.1 s is not over; the sixth ends it and RemoveSelf
    // runs in that same step.
    step(5);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    step();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(afterRemoval);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    step(3);
}

TEST_F(LifetimeTest, RemovingAnotherNodeInsideACallBackStopsItsActions) {
    bool destroyed = false;
    int otherSteps = 0;
    RefPtr<Node> victim = makeRef<TrackedNode>(&destroyed);
    scene->addChild(victim);
    victim->runAction(RepeatForever::create(CallFunc::create([&] { ++otherSteps; })));
    Node* raw = victim.get();
    victim.reset();
    node->runAction(CallFunc::create([raw] { raw->removeFromParent(); }));
    step(3);
    EXPECT_TRUE(destroyed);
    // Either 0 or 1 is right: it depends on which node's action is updated first in the frame of
    // the removal.
    EXPECT_LE(otherSteps, 1);
}
