#pragma once
// A running scene stepped at the fixed 1/60 s, for action tests. Frame numbers count from 1:
// the scene enters at the start of frame 1 and its actions step in that same frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/action/Actions.h"
#include "engine/runtime/Runtime.h"

namespace action_test {

class ActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::instance().reset();
        scene = engine::Scene::create();
        node = engine::Node::create();
        scene->addChild(node);
        engine::Runtime::instance().runWithScene(scene);
    }
    void TearDown() override { engine::Runtime::instance().reset(); }

    // Runs `frames` frames of 1/60 s.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine::Runtime::instance().frame(1.0f / 60);
    }
    int frame() const { return static_cast<int>(engine::Runtime::instance().frameCount()); }
    // A callback that records the frame it runs in.
    engine::RefPtr<engine::CallFunc> recordFrame(std::vector<int>* frames) {
        return engine::CallFunc::create([this, frames] { frames->push_back(frame()); });
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Node> node;
};

}  // namespace action_test
