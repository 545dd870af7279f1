// The frame numbers that scene tests count with (docs/engine.md, "Frame conventions"). Frame n is
// the n-th Runtime::frame since the harness started; frameCount() reads n during frame n.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/action/Actions.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

int frameNow() {
    return static_cast<int>(Runtime::instance().frameCount());
}

// Writes "<name> <event> <frame>" for its enter and its per-frame updates.
struct FrameLog : Scene {
    FrameLog(std::string n, std::vector<std::string>* out) : name(std::move(n)), log(out) {
        scheduleUpdate();  // before it runs: waits for the scene to enter
    }
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + " enter " + std::to_string(frameNow()));
    }
    void update(float dt) override {
        log->push_back(name + " update " + std::to_string(frameNow()));
        EXPECT_FLOAT_EQ(dt, 1.0f / 60);
        if (onUpdate)
            onUpdate();
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onUpdate;
};

class FrameConventionsTest : public ::testing::Test {
  protected:
    testing_support::Harness h{{.render = false}};
    std::vector<std::string> log;
};

}  // namespace

TEST_F(FrameConventionsTest, ANewSceneEntersAndFirstUpdatesInTheNextFrame) {
    auto& rt = Runtime::instance();
    rt.runWithScene(makeRef<FrameLog>("a", &log));
    EXPECT_TRUE(log.empty());
    h.stepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter 1", "a update 1", "a update 2"}));

    log.clear();
    rt.replaceScene(makeRef<FrameLog>("b", &log));  // between frames 2 and 3
    h.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b enter 3", "b update 3"}));

    // Replaced from its own update in frame 4: it still finishes frame 4, "c" takes frame 5.
    log.clear();
    auto* b = static_cast<FrameLog*>(rt.getRunningScene());
    b->onUpdate = [&] {
        rt.replaceScene(makeRef<FrameLog>("c", &log));
        b->onUpdate = nullptr;
    };
    h.stepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b update 4", "c enter 5", "c update 5"}));
}

TEST_F(FrameConventionsTest, AShortMoveCallsBackInTheSixthFrameThatStepsIt) {
    auto scene = makeRef<FrameLog>("s", &log);
    Runtime::instance().runWithScene(scene);
    h.stepFrames(3);
    std::vector<std::string> calls;
    auto moveThenCall = [&](const std::string& who) {
        auto node = Node::create();
        scene->addChild(node);
        node->runAction(
            Sequence::create({MoveTo::create(0.1, {10, 0}), CallFunc::create([&calls, who] {
                                  calls.push_back(who + " " + std::to_string(frameNow()));
                              })}));
    };
    // Started between frames 3 and 4: steps in frames 4 .. 9.
    moveThenCall("between frames");
    // Started by a per-frame update in frame 4, before that frame's actions: frames 4 .. 9.
    scene->onUpdate = [&] {
        moveThenCall("from an update");
        scene->onUpdate = nullptr;
    };
    // Started by a call back in frame 4, after that frame's actions have stepped: frames 5 .. 10.
    auto starter = Node::create();
    scene->addChild(starter);
    starter->runAction(CallFunc::create([&] { moveThenCall("from a call back"); }));
    // A timer counts the same way.
    scene->scheduleOnce([&](float) { calls.push_back("timer " + std::to_string(frameNow())); },
                        0.1f, "once");
    h.stepFrames(8);
    // Within a frame the timers run before the actions.
    EXPECT_EQ(calls, (std::vector<std::string>{"timer 9", "between frames 9", "from an update 9",
                                               "from a call back 10"}));
}

TEST_F(FrameConventionsTest, AHarnessTapTakesTwoFramesBeganInTheFirstEndedInTheSecond) {
    auto scene = makeRef<FrameLog>("s", &log);
    Runtime::instance().runWithScene(scene);
    h.stepFrames(3);
    auto listener = TouchListener::create();
    listener->onBegan = [&](Touch&) {
        log.push_back("began " + std::to_string(frameNow()));
        return true;
    };
    listener->onMoved = [&](Touch&) { log.push_back("moved " + std::to_string(frameNow())); };
    std::function<void()> whenEnded;
    listener->onEnded = [&](Touch&) {
        log.push_back("ended " + std::to_string(frameNow()));
        whenEnded();
    };
    Runtime::instance().events().addTouchListener(listener.get(), 1);
    log.clear();

    // A 0.1 s move started on release steps in frames 5 .. 10.
    whenEnded = [&] {
        scene->runAction(Sequence::create({MoveTo::create(0.1, {5, 5}), CallFunc::create([&] {
                                               log.push_back("moved " + std::to_string(frameNow()));
                                           })}));
    };
    h.tap(Vec2{100, 100});
    EXPECT_EQ(frameNow(), 5);
    // Each frame delivers its input before it runs the updates.
    EXPECT_EQ(log, (std::vector<std::string>{"began 4", "s update 4", "ended 5", "s update 5"}));
    h.stepFrames(5);
    EXPECT_EQ(log.back(), "moved 10");

    whenEnded = [&] { Runtime::instance().replaceScene(makeRef<FrameLog>("next", &log)); };
    h.tap(Vec2{100, 100});  // frames 11 and 12
    log.clear();
    h.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"next enter 13", "next update 13"}))
        << "a scene replaced on release enters in the first frame after the tap";

    // A drag of 3 moves: began, a frame for each move, ended: 5 frames.
    log.clear();
    whenEnded = [] {};
    h.drag({10, 10}, {40, 10}, 3);
    EXPECT_EQ(frameNow(), 18);
    EXPECT_EQ(log,
              (std::vector<std::string>{"began 14", "next update 14", "moved 15", "next update 15",
                                        "moved 16", "next update 16", "moved 17", "next update 17",
                                        "ended 18", "next update 18"}));
}

TEST_F(FrameConventionsTest, InputWaitsForTheNextFrameAndReachesTheSceneThatEntersInIt) {
    auto& rt = Runtime::instance();
    auto scene = makeRef<FrameLog>("s", &log);
    std::vector<std::string> seen;
    auto touches = TouchListener::create();
    touches->onBegan = [&](Touch&) {
        seen.push_back("touch " + std::to_string(frameNow()) + " in " +
                       rt.getRunningScene()->getName());
        return true;
    };
    rt.events().addTouchListener(touches.get(), scene.get());
    auto keys = KeyListener::create();
    keys->onKeyReleased = [&](KeyCode) { seen.push_back("back " + std::to_string(frameNow())); };
    rt.events().addKeyListener(keys.get(), scene.get());
    scene->setName("s");
    rt.runWithScene(scene);
    h.press({5, 5});  // before the scene has entered
    EXPECT_TRUE(seen.empty()) << "queued, not delivered at once";
    h.stepFrames(1);
    h.release({5, 5});
    h.pressBack();  // one frame
    EXPECT_EQ(frameNow(), 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"touch 1 in s", "back 2"}));
}
