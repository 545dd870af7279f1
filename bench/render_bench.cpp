// Drawing cost per frame: 500 sprites on the headless screen (640x960 pixels for a 320x480
// design, as a phone would show it), through the engine's whole draw path; the smooth stretch
// of a mode's background to a 1080 x 1920 phone's size; and our own triangles alone at
// 1080 x 1920 with the game's particle and font pictures, whose "pixels" counter (pixels drawn
// a frame) gives the instructions a drawn pixel under callgrind:
//   valgrind --tool=callgrind --collect-atstart=no '--toggle-collect=*SoftwareTriangles::draw*'
//     build/bench/render_bench --benchmark_filter=Burst
// divides by the iterations (fixed) times "pixels" (and '*SoftwareTriangles::copy*' and
// '*SoftwareTriangles::fill*' the same for the copies and the dim).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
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
#include "sdl/SoftwareTriangles.h"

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

Image resourceImage(const std::string& name) {
    std::ifstream in(std::string(PROJECT_RESOURCES_DIR) + "/" + name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return decodeImage(bytes).value_or(Image{});
}

// A picture's pixels as a software renderer's texture holds them: ARGB8888.
std::vector<std::uint32_t> argbOf(const Image& image) {
    std::vector<std::uint32_t> argb(image.rgba.size() / 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* c = &image.rgba[i * 4];
        argb[i] =
            std::uint32_t{c[3]} << 24 | std::uint32_t{c[0]} << 16 | std::uint32_t{c[1]} << 8 | c[2];
    }
    return argb;
}

// A 1080 x 1920 screen of one colour, as our own triangles draw on it.
struct Screen {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(1080 * 1920, 0xFF203040u);
    SoftwareTriangles::Target target{pixels.data(), 1080 * 4, 1080, 1920, {0, 0, 1080, 1920}};
};

// The pixels drawn a frame, as the "pixels" counter and the items processed.
void countPixels(benchmark::State& state, long pixels) {
    state.counters["pixels"] = static_cast<double>(pixels);
    state.SetItemsProcessed(state.iterations() * pixels);
}

// Upright quads on whole pixels, each drawn by its own pixels: (right - left) x (bottom - top).
struct Quads {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    long pixels = 0;

    // Corners listed from the bottom left anticlockwise on the screen, as the engine makes them.
    void add(SDL_Rect at, SDL_FRect texels, SDL_Color color) {
        const auto first = static_cast<int>(vertices.size());
        const auto x0 = static_cast<float>(at.x), y0 = static_cast<float>(at.y);
        const auto x1 = static_cast<float>(at.x + at.w), y1 = static_cast<float>(at.y + at.h);
        const float u0 = texels.x, v0 = texels.y, u1 = texels.x + texels.w,
                    v1 = texels.y + texels.h;
        vertices.insert(vertices.end(), {{{x0, y1}, color, {u0, v1}},
                                         {{x1, y1}, color, {u1, v1}},
                                         {{x1, y0}, color, {u1, v0}},
                                         {{x0, y0}, color, {u0, v0}}});
        for (int i : {0, 1, 2, 0, 2, 3})
            indices.push_back(first + i);
        pixels += static_cast<long>(at.w) * at.h;
    }
};

// A classic burst's drawing at 1080 x 1920 (3.375 pixels a design point): eight particle
// systems of 40 tinted sparks fading out, added (each system one draw), or eight score labels
// of three digits from the font page, blended.
void drawBurst(benchmark::State& state, bool labels) {
    const Image picture = resourceImage(labels ? "font/font_white_0.png" : "particles/spark.png");
    Screen screen;
    const SoftwareTriangles::Target& target = screen.target;
    const std::vector<std::uint32_t> texels = argbOf(picture);
    const SoftwareTriangles::Picture page{texels.data(), picture.width * 4, picture.width,
                                          picture.height};
    std::vector<Quads> draws(8);
    for (int d = 0; d < 8; ++d) {
        for (int i = 0; i < (labels ? 3 : 40); ++i) {
            const int k = d * 40 + i;
            if (labels) {
                // The digits' glyphs are 24 x 33 texels in the page's fourth row, drawn at
                // 0.8 to 1.0 of the font's size.
                const int w = 65 + k % 17, h = w * 33 / 24;
                const float u = static_cast<float>(306 + 26 * (k % 6)) / 512, v = 204.0f / 512;
                draws[static_cast<std::size_t>(d)].add(
                    {100 + (k * 97) % 800, 200 + (k * 131) % 1500, w, h},
                    {u, v, 24.0f / 512, 33.0f / 512}, {255, 255, 255, 255});
                continue;
            }
            const int size = 14 + (k * 7) % 68;
            const auto fade = static_cast<Uint8>(255 - (k * 23) % 256);
            draws[static_cast<std::size_t>(d)].add(
                {200 + (k * 37) % 600, 300 + (k * 53) % 1200, size, size}, {0, 0, 1, 1},
                {250, 190, 60, fade});
        }
    }
    const auto blend = labels ? SoftwareTriangles::Blend::Blend : SoftwareTriangles::Blend::Add;
    SoftwareTriangles triangles;
    long pixels = 0;
    for (const Quads& q : draws)
        pixels += q.pixels;
    for (auto _ : state) {
        for (const Quads& q : draws) {
            if (!triangles.draw(target, page, q.vertices.data(),
                                static_cast<int>(q.vertices.size()), q.indices.data(),
                                static_cast<int>(q.indices.size()), blend)) {
                state.SkipWithError("refused");
                return;
            }
        }
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    countPixels(state, pixels);
}

void BM_BurstParticles(benchmark::State& state) {
    drawBurst(state, false);
}
void BM_BurstLabels(benchmark::State& state) {
    drawBurst(state, true);
}

BENCHMARK(BM_BurstParticles)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BurstLabels)->Iterations(20)->Unit(benchmark::kMillisecond);

// A dialog's panel and a board copied one pixel for one, blended (`faded`: at an opacity, as
// while a dialog fades in) onto a 1080 x 1920 screen.
void copyPanels(benchmark::State& state, bool faded) {
    Screen screen;
    const SoftwareTriangles::Target& target = screen.target;
    std::vector<std::vector<std::uint32_t>> argb;
    std::vector<SoftwareTriangles::Pixels> pictures;
    long pixels = 0;
    for (const char* name : {"images/panel_large.png", "images/grid.png"}) {
        const Image image = resourceImage(name);
        const std::vector<std::uint32_t>& p = argb.emplace_back(argbOf(image));
        pictures.push_back({p.data(), image.width * 4, image.width, image.height});
        pixels += static_cast<long>(image.width) * image.height;
    }
    const SDL_Color mod = faded ? SDL_Color{255, 255, 255, 200} : SDL_Color{255, 255, 255, 255};
    for (auto _ : state) {
        for (const SoftwareTriangles::Pixels& p : pictures) {
            if (!SoftwareTriangles::copy(target, p, {0, 0, p.width, p.height}, {200, 300},
                                         SoftwareTriangles::Blend::Blend, mod)) {
                state.SkipWithError("refused");
                return;
            }
        }
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    countPixels(state, pixels);
}

void BM_BlendedCopies(benchmark::State& state) {
    copyPanels(state, false);
}
void BM_FadedCopies(benchmark::State& state) {
    copyPanels(state, true);
}

// A dialog's dim: a translucent flat quad over the whole 1080 x 1920 screen.
void BM_ScreenDim(benchmark::State& state) {
    Screen screen;
    const SoftwareTriangles::Target& target = screen.target;
    Quads dim;
    dim.add({0, 0, 1080, 1920}, {0, 0, 1, 1}, {0, 0, 0, 150});
    SoftwareTriangles triangles;
    for (auto _ : state) {
        if (!triangles.fill(target, dim.vertices.data(), static_cast<int>(dim.vertices.size()),
                            dim.indices.data(), static_cast<int>(dim.indices.size()),
                            SoftwareTriangles::Blend::Blend)) {
            state.SkipWithError("refused");
            return;
        }
        benchmark::DoNotOptimize(screen.pixels.data());
    }
    countPixels(state, dim.pixels);
}

BENCHMARK(BM_BlendedCopies)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FadedCopies)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenDim)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
