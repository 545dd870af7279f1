// Drawing cost per frame: 500 sprites on the headless screen (640x960 pixels for a 320x480
// design, as a phone would show it), through the engine's whole draw path.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "headless/HeadlessPlatform.h"

namespace {

using namespace engine;

RefPtr<Texture> tileTexture() {
    // 64x64 pixels, a soft-edged tile like the game's cells.
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool edge = x < 4 || y < 4 || x >= 60 || y >= 60;
            px.insert(px.end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                                 200, static_cast<std::uint8_t>(edge ? 128 : 255)});
        }
    }
    return Texture::createFromRGBA(64, 64, std::move(px));
}

// `rotated`: every sprite turned a little, so none can be copied as an upright rectangle.
void drawSprites(benchmark::State& state, bool rotated) {
    Runtime& rt = Runtime::instance();
    rt.reset();
    HeadlessPlatform platform(640, 960);
    rt.setDesignResolution(320, 480, ResolutionPolicy::ShowAll);
    rt.setContentScaleFactor(2);
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({30, 30, 60, 255}));
    RefPtr<Texture> texture = tileTexture();
    for (int i = 0; i < 500; ++i) {
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>((i * 37) % 320), static_cast<float>((i * 53) % 480));
        sprite->setOpacity(static_cast<std::uint8_t>(128 + i % 128));
        if (rotated)
            sprite->setRotation(static_cast<float>(i % 80) + 5);
        scene->addChild(sprite);
    }
    rt.runWithScene(scene);
    platform.stepFrames(1);  // enters the scene and makes the device copy
    for (auto _ : state)
        rt.draw();
    state.counters["draw calls"] = platform.renderer().drawCallCount();
    state.SetItemsProcessed(state.iterations() * 500);
    rt.reset();
}

void BM_Draw500UprightSprites(benchmark::State& state) {
    drawSprites(state, false);
}
void BM_Draw500RotatedSprites(benchmark::State& state) {
    drawSprites(state, true);
}

BENCHMARK(BM_Draw500UprightSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw500RotatedSprites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
