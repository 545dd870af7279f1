// Drawing cost per frame: 500 sprites on the headless screen (640x960 pixels for a 320x480
// design, as a phone would show it), through the engine's whole draw path; and the smooth
// stretch of a mode's background to a 1080 x 1920 phone's size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "SpriteField.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "headless/HeadlessPlatform.h"
#include "sdl/LinearStretch.h"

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

// The game's background (640 x 1280) stretched to 1080 x 2160, as the frame that opens a mode
// at 1080 x 1920 does, by the SSE2 code and by the portable one; the pixels' channel order does
// not change the work. Instructions per stretched pixel: callgrind with
// --toggle-collect='engine::linear_stretch::stretch(*' over one of them, divided by the
// stretched pixels it counts.
void BM_StretchBackgroundToPhone(benchmark::State& state, linear_stretch::Path path) {
    std::ifstream file(std::string(PROJECT_RESOURCES_DIR) + "/images/bg_game.png",
                       std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const std::optional<Image> picture = decodeImage(bytes);
    if (!picture) {
        state.SkipWithError("cannot read images/bg_game.png");
        return;
    }
    constexpr int kWidth = 1080, kHeight = 2160;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kWidth) * kHeight);
    const linear_stretch::Pixels source{
        reinterpret_cast<const std::uint32_t*>(picture->rgba.data()), picture->width * 4,
        picture->width, picture->height};
    for (auto _ : state) {
        if (!linear_stretch::stretch(source, 0, 0, source.width, source.height, out.data(),
                                     kWidth * 4, kWidth, kHeight, path)) {
            state.SkipWithError("no smooth stretch of our own on this machine");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["stretched pixels"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kWidth * kHeight);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

BENCHMARK_CAPTURE(BM_StretchBackgroundToPhone, sse2, linear_stretch::Path::Sse2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StretchBackgroundToPhone, portable, linear_stretch::Path::Portable)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
