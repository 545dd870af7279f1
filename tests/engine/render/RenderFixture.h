#pragma once
// A small headless screen for drawing tests: 64x96 pixels showing a 32x48 design (2 pixels per
// unit, no bands), content scale 1, clear colour black. Pixel rows run from the top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/FrameCatalog.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "headless/HeadlessPlatform.h"

namespace render_test {

using namespace engine;

// A texture of one colour.
inline RefPtr<Texture> solidTexture(int w, int h, Color4B c) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i)
        px.insert(px.end(), {c.r, c.g, c.b, c.a});
    return Texture::createFromRGBA(w, h, std::move(px));
}

inline constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// 2x2 pixels: red top-left, green top-right, blue bottom-left, white bottom-right. Nearest
// filtering, so every quarter of a stretched copy has one exact colour.
inline RefPtr<Texture> quadrantTexture() {
    auto t = Texture::createFromRGBA(2, 2,
                                     {255, 0, 0, 255, 0, 255, 0, 255,  //
                                      0, 0, 255, 255, 255, 255, 255, 255});
    t->setSmooth(false);
    return t;
}

inline ::testing::AssertionResult colorNear(const Image& image, int x, int y, Color4B want,
                                            int tolerance = 6) {
    const Color4B got = image.pixel(x, y);
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
           << int(got.b) << " but should be " << int(want.r) << "," << int(want.g) << ","
           << int(want.b) << " (tolerance " << tolerance << ")";
}

// Puts the engine's singletons back to a fresh state around each test.
inline void resetEngine() {
    Runtime::instance().reset();
    Runtime::instance().setClearColor(kBlack);
    FrameCatalog::instance().removeAll();
    TextureCache::instance().removeAll();
    Resources::instance().reset();
    clearLogRecords();
}

// How many captured log lines mention `word`.
inline int logLinesMentioning(const std::string& word) {
    int n = 0;
    for (const LogRecord& r : logRecords())
        n += r.text.find(word) != std::string::npos;
    return n;
}

class RenderFixture : public ::testing::Test {
  protected:
    void SetUp() override { useScreen(64, 96, 32, 48); }
    void TearDown() override {
        platform_.reset();
        resetEngine();
        setLogEcho(true);
    }

    // A new screen of `w` x `h` pixels showing a design of `dw` x `dh` units (show-all) and an
    // empty running scene.
    void useScreen(int w, int h, float dw, float dh) {
        platform_.reset();
        resetEngine();
        setLogEcho(false);
        platform_ = std::make_unique<HeadlessPlatform>(w, h);
        Runtime::instance().setDesignResolution(dw, dh, ResolutionPolicy::ShowAll);
        scene_ = Scene::create();
        Runtime::instance().runWithScene(scene_);
    }

    // Draws one frame and returns it.
    Image draw() {
        platform_->stepFrames(1);
        return platform_->readPixels();
    }
    int drawCalls() { return platform_->renderer().drawCallCount(); }

    std::unique_ptr<HeadlessPlatform> platform_;
    RefPtr<Scene> scene_;
};

}  // namespace render_test
