#pragma once
// One finger driven at design points through the runtime, as the platform would deliver it.
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"

namespace engine::testing {

inline void touch(InputEvent::Kind kind, Vec2 at) {
    Runtime::instance().deliver(InputEvent{kind, 1, {}}, at);
}
inline void press(Vec2 at) {
    touch(InputEvent::Kind::TouchBegan, at);
}
inline void drag(Vec2 to) {
    touch(InputEvent::Kind::TouchMoved, to);
}
inline void lift(Vec2 at) {
    touch(InputEvent::Kind::TouchEnded, at);
}
inline void cancel(Vec2 at) {
    touch(InputEvent::Kind::TouchCancelled, at);
}
inline void tap(Vec2 at) {
    press(at);
    lift(at);
}

// A fresh runtime with one scene; enter() makes it the running scene.
class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Runtime::instance().reset();
        scene = Scene::create();
    }
    void TearDown() override { Runtime::instance().reset(); }
    void enter() {
        Runtime::instance().runWithScene(scene);
        Runtime::instance().frame(1 / 60.f);
    }
    // A listener behind the node tree (fixed priority 1) that counts the touches it sees.
    void listenBehindTheTree() {
        auto listener = TouchListener::create();
        listener->onBegan = [this](Touch&) {
            ++touchesBehind;
            return true;
        };
        Runtime::instance().events().addTouchListener(listener.get(), 1);
    }

    RefPtr<Scene> scene;
    int touchesBehind = 0;
};

}  // namespace engine::testing
