// Drawing cost per frame: 500 sprites on the headless screen (640x960 pixels for a 320x480
// design, as a phone would show it), through the engine's whole draw path.
#include <benchmark/benchmark.h>

#include <vector>

#include "SpriteField.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "headless/HeadlessPlatform.h"

namespace {

using namespace engine;

// `rotated`: every sprite turned a little, so none can be copied as an upright rectangle.
void drawSprites(benchmark::State& state, bool rotated) {
    Runtime& rt = Runtime::instance();
    rt.reset();
    HeadlessPlatform platform(640, 960);
    rt.setDesignResolution(320, 480, ResolutionPolicy::ShowAll);
    rt.setContentScaleFactor(2);
    auto scene = spriteField(rotated);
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
