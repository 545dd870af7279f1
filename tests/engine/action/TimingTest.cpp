// When actions start, end and hand time on, counted in frames of 1/60 s.
#include <vector>

#include "ActionTestSupport.h"

using namespace engine;
using action_test::ActionTest;

using TimingTest = ActionTest;

TEST_F(TimingTest, WaitThenCallBackFiresInFrameThirty) {
    std::vector<int> fired;
    // The wait of 0.5 s is 30 frames. The recorder stores the frame number, counted from 1.
    node->runAction(Sequence::create({Wait::create(0.5), recordFrame(&fired)}));
    step(29);
    EXPECT_TRUE(fired.empty()) << "29 frames are 0.483 s";
    step();
    EXPECT_EQ(fired, std::vector<int>{30});
    step(5);
    EXPECT_EQ(fired, std::vector<int>{30}) << "a call back runs once";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TimingTest, SequenceHandsTheRestOfAStepToTheNextAction) {
    node->runAction(
        Sequence::create({MoveTo::create(0.025, {10, 0}), MoveTo::create(0.1, {10, 100})}));
    step();
    // One frame is 0.01667 s of the 0.025 s move, so x is about 6.67.
    EXPECT_NEAR(node->getPosition().x, 10 * (1 / 60.0) / 0.025, 1e-3);
    step();
    // The first move took 0.025 s of the 0.0333 s so far; the second got the other 0.00833 s.
    EXPECT_EQ(node->getPosition().x, 10);
    // The leftover 0.00833 s is a twelfth of the second move, so y is about 8.33. Had the leftover
    // been dropped, y would still be 0 here.
    EXPECT_NEAR(node->getPosition().y, 100 * (2 / 60.0 - 0.025) / 0.1, 1e-3);
    // These bring the total to 7 frames, and the eighth, at 0.1333 s, passes the full 0.125 s.
    step(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "0.1167 s of 0.125 s";
    step();
    EXPECT_EQ(node->getPosition(), Vec2(10, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TimingTest, InstantsRunInTheStepThatReachesThem) {
    std::vector<int> fired;
    // The wait of 0.05 s ends in frame 3. Nothing after it takes time, the zero wait included, so
    // the last three records and the hiding all fall in that frame.
    node->runAction(Sequence::create({recordFrame(&fired), Wait::create(0.05), recordFrame(&fired),
                                      Hide::create(), recordFrame(&fired), Wait::create(0),
                                      recordFrame(&fired)}));
    step(2);
    EXPECT_EQ(fired, std::vector<int>{1});
    EXPECT_TRUE(node->isVisible());
    step();
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 3, 3}));
    EXPECT_FALSE(node->isVisible());
}

TEST_F(TimingTest, ZeroLengthMoveCompletesOnItsFirstStep) {
    node->runAction(MoveTo::create(0, {5, 6}));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "nothing happens before the first step";
    step();
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TimingTest, SpawnLastsAsLongAsItsLongestChild) {
    std::vector<int> fired;
    // The children run side by side, so the duration is the longer of 0.5 s and 1.0 s, not their
    // sum.
    auto spawn = Spawn::create({MoveTo::create(0.5, {50, 0}), FadeOut::create(1.0)});
    EXPECT_DOUBLE_EQ(spawn->getDuration(), 1.0);
    node->runAction(Sequence::create({spawn, recordFrame(&fired)}));
    step(30);
    EXPECT_EQ(node->getPosition(), Vec2(50, 0)) << "the shorter child ends on its own time";
    // Half of the fade from 255 leaves 127.5; the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    // At frame 59 the move has long ended, yet the next action must still wait for the fade, which
    // ends at frame 60.
    step(29);
    EXPECT_TRUE(fired.empty());
    step();
    EXPECT_EQ(fired, std::vector<int>{60});
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(TimingTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    struct Case {
        const char* name;
        RefPtr<TimedAction> inner;
        int times;
        std::vector<int> frames;  // frames in which the call back inside runs
    };
    // The recorders inside the cases keep a pointer to this vector, so it has to be declared
    // before them and is cleared, not replaced, between rows.
    std::vector<int> fired;
    // In the last row the rounds end at 0.025, 0.05, 0.075 and 0.1 s, that is after 1.5, 3, 4.5
    // and 6 frames, and each call falls in the frame that reaches its time: 2, 3, 5 and 6.
    // Dropping the leftover of a round would make each one 2 frames long and give 2, 4, 6 and 8.
    const Case cases[] = {
        {"wait then call",
         Sequence::create({Wait::create(0.1), recordFrame(&fired)}),
         3,
         {6, 12, 18}},
        {"call alone", recordFrame(&fired), 4, {1, 1, 1, 1}},
        {"never", recordFrame(&fired), 0, {}},
        {"rounds not on frame edges",
         Sequence::create({Wait::create(0.025), recordFrame(&fired)}),
         4,
         {2, 3, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected frames count from 1 in each row, so the fixture is set up again by hand.
        // SetUp has already run once for the test and has to bear being repeated.
        SetUp();
        fired.clear();
        node->runAction(Repeat::create(c.inner, c.times));
        step(30);
        EXPECT_EQ(fired, c.frames);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(TimingTest, RepeatedMoveByAddsItsOffsetEachRound) {
    node->setPosition(1, 1);
    node->runAction(Repeat::create(MoveBy::create(0.1, {10, -2}), 3));
    // Three rounds of 6 frames: x goes from 1 to 1 + 3 * 10 and y from 1 to 1 - 3 * 2.
    step(18);
    EXPECT_EQ(node->getPosition(), Vec2(31, -5));
}

TEST_F(TimingTest, RepeatForeverKeepsGoingUntilStopped) {
    int calls = 0;
    auto forever = RepeatForever::create(
        Sequence::create({Wait::create(0.025), CallFunc::create([&] { ++calls; })}));
    node->runAction(forever);
    // 59 frames are 0.983 s, which holds 39 whole rounds of 0.025 s and a part of the fortieth.
    step(59);
    EXPECT_EQ(calls, 39);
    step();
    // 40 rounds of 0.025 s in one second: each round's leftover went on to the next.
    EXPECT_EQ(calls, 40);
    EXPECT_EQ(forever->getRounds(), 40);
    // 660 frames in all are 11 s, or 440 rounds, so no time is lost over a long run.
    step(600);
    EXPECT_EQ(calls, 440);
    node->stopAllActions();
    step(60);
    EXPECT_EQ(calls, 440);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// An instant uses up no time, so a loop that repeats until the step's time is spent would not end.
// One round per step is the rule that prevents it.
TEST_F(TimingTest, RepeatForeverOfAnInstantRunsOncePerStep) {
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    step(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(TimingTest, StopByTagStopsOnlyThatAction) {
    int first = 0, second = 0;
    auto a = RepeatForever::create(CallFunc::create([&] { ++first; }));
    auto b = RepeatForever::create(CallFunc::create([&] { ++second; }));
    a->setTag(1);
    b->setTag(2);
    node->runAction(a);
    node->runAction(b);
    step(3);
    EXPECT_EQ(node->getActionByTag(1), a.get());
    node->stopActionByTag(1);
    // The lookup must fail at once, before another step has run.
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    step(3);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(TimingTest, LeavingTheTreeStopsTheNodesActions) {
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    step(2);
    // The node is used again below and put back, so this test relies on the fixture holding a
    // reference of its own; the tree's is given up here.
    node->removeFromParent();
    step(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    scene->addChild(node);
    step(2);
    EXPECT_EQ(calls, 2) << "stopped actions do not come back when the node returns";
}

TEST_F(TimingTest, ActionsOfANodeOutsideTheTreeWaitUntilItEnters) {
    auto later = Node::create();
    std::vector<int> fired;
    later->runAction(Sequence::create({Wait::create(0.5), recordFrame(&fired)}));
    // 40 frames are more than the 30 that the wait needs, so the call back would have run if time
    // counted outside the tree.
    step(40);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(later->getNumberOfRunningActions(), 1u);
    scene->addChild(later);
    step(30);
    EXPECT_EQ(fired, std::vector<int>{70}) << "the wait counts from frame 41, its first step";
}

TEST_F(TimingTest, OneActionObjectRunsOnOneNodeAtATime) {
    auto other = Node::create();
    scene->addChild(other);
    auto move = MoveTo::create(0.5, {100, 0});
    node->runAction(move);
    other->runAction(move);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u) << "refused with a log line";
    // The clone is a separate object with its own progress, so it is accepted although the
    // original is still running.
    other->runAction(move->clone());
    step(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(other->getPosition(), Vec2(100, 0));
}

TEST_F(TimingTest, AFinishedActionCanRunAgain) {
    auto move = MoveBy::create(0.1, {10, 0});
    node->runAction(move);
    step(6);
    // The first run has ended after 6 frames, which frees the object for use. The second must take
    // its start from the node's present place, x = 10; keeping the old start would end at 10
    // instead of 20.
    node->runAction(move);
    step(6);
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
}
