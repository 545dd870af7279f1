#pragma once
// A running scene stepped at 1/60 s and drawn into a renderer that keeps each frame's batches;
// the system-library seam is back to the system functions after each test.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/System.h"
#include "engine/base/Value.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ParticleSystem.h"

namespace particle_test {

// Keeps the batches of the last frame drawn.
class RecordingRenderer : public engine::Renderer {
  public:
    struct Batch {
        const engine::Texture* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<int> indices;
        engine::BlendMode blend;
    };
    void beginFrame(engine::Color4B) override {
        batches.clear();
        drawCalls_ = 0;
    }
    void endFrame() override {}
    void drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount,
                       engine::BlendMode blend) override {
        ++drawCalls_;
        batches.push_back(
            {texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}, blend});
    }
    std::vector<Batch> batches;
};

class ParticleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Runtime::instance().reset();
        engine::Runtime::instance().setRenderer(&renderer);
        scene = engine::Scene::create();
        engine::Runtime::instance().runWithScene(scene);
    }
    void TearDown() override {
        engine::Runtime::instance().reset();
        engine::sys::reset();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine::Runtime::instance().frame(1.0f / 60);
    }
    int frame() const { return static_cast<int>(engine::Runtime::instance().frameCount()); }

    RecordingRenderer renderer;
    engine::RefPtr<engine::Scene> scene;
};

// A description dict from key/value pairs.
inline engine::Value dict(engine::ValueMap m) {
    return engine::Value(std::move(m));
}
inline engine::Value rgba(double r, double g, double b, double a) {
    return dict({{"r", r}, {"g", g}, {"b", b}, {"a", a}});
}

}  // namespace particle_test
