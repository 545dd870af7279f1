// A window's software renderer draws into the window's surface, which under X11 (and SDL's dummy
// driver) is RGB888: ARGB8888's colour channels and a fourth byte that is padding. The renderer's
// own drawing goes there too (SdlRenderer::setSurface), so frames of random draws of every kind
// the engine makes (turned, upright, stretched, tinted, faded, additive and flat quads, partly
// off the screen, letterboxed or not) must come out as SDL alone draws them, on that format as on
// the headless screen's ARGB8888.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "RenderFixture.h"
#include "sdl/SdlRenderer.h"

namespace render_test {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL software renderer on a surface of its own; `drawsItself`: the renderer is given the
// surface, so its own drawing paths apply, else SDL draws everything.
struct Target {
    SurfacePtr surface;
    std::unique_ptr<SdlRenderer> renderer;

    Target(Uint32 format, int w, int h, bool drawsItself)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {
        SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
        if (sdl)
            renderer = std::make_unique<SdlRenderer>(sdl, drawsItself ? surface.get() : nullptr);
    }
};

// One quad to draw: on which picture (none: a flat colour), where and how.
struct Quad {
    int picture = -1;  // index into the frame's pictures; -1: flat
    Vertex corners[4];
    BlendMode blend = BlendMode::Normal;
};

// The engine's corner order: bottom left, bottom right, top right, top left, so the two
// triangles share the edge from the bottom left to the top right.
const int kIndices[6] = {0, 1, 2, 0, 2, 3};

PixelBytes randomPicture(std::mt19937& rng, int w, int h) {
    const int kind = static_cast<int>(rng() % 3);  // opaque, translucent, with clear holes
    PixelBytes rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>(rng());
        const auto a = static_cast<std::uint8_t>(rng());
        rgba[i + 3] = kind == 0 ? 255 : kind == 1 ? a : (a < 100 ? 0 : a);
    }
    return rgba;
}

Quad randomQuad(std::mt19937& rng, int pictures) {
    std::uniform_real_distribution<float> centre(-4, 40), size(0.5f, 30), any(0, 6.2831853f);
    Quad q;
    q.picture = rng() % 5 == 0 ? -1 : static_cast<int>(rng() % pictures);
    const float cx = centre(rng), cy = centre(rng) * 1.4f, hw = size(rng) / 2, hh = size(rng) / 2;
    // Upright most of the time (copied one for one or stretched), else turned.
    const float angle = rng() % 3 == 0 ? any(rng) : 0.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    const float dx[4] = {-hw, hw, hw, -hw}, dy[4] = {-hh, -hh, hh, hh};
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    Color4B colour{255, 255, 255, 255};
    if (rng() % 2)
        colour = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                  static_cast<std::uint8_t>(rng()), 255};
    if (rng() % 2)
        colour.a = static_cast<std::uint8_t>(rng());
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = {
            {cx + dx[i] * c - dy[i] * s, cy + dx[i] * s + dy[i] * c}, colour, {u[i], v[i]}};
    }
    if (rng() % 6 == 0)
        q.blend = BlendMode::Additive;
    return q;
}

using WindowSurfaceTest = RenderFixture;

TEST_F(WindowSurfaceTest, RandomFramesComeOutAsSdlDrawsThemOnEitherScreenFormat) {
    struct Case {
        const char* what;
        Uint32 format;
        int width, height;  // the surface; the frame is 64 x 96 pixels, fitted into it
    };
    const Case cases[] = {
        {"RGB888, the frame's size", SDL_PIXELFORMAT_RGB888, 64, 96},
        {"RGB888, wider: bands left and right", SDL_PIXELFORMAT_RGB888, 90, 96},
        {"ARGB8888, taller: bands above and below", SDL_PIXELFORMAT_ARGB8888, 64, 130},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            std::mt19937 rng(seed);
            Target sdl(c.format, c.width, c.height, false), ours(c.format, c.width, c.height, true);
            ASSERT_TRUE(sdl.renderer && ours.renderer) << SDL_GetError();
            // Each renderer keeps its device and stretched copies in the texture, so each draws
            // its own textures of the same pixels.
            std::vector<RefPtr<Texture>> sdlPictures, ourPictures;
            for (int i = 0; i < 4; ++i) {
                const int w = 1 + static_cast<int>(rng() % 40),
                          h = 1 + static_cast<int>(rng() % 40);
                const PixelBytes rgba = randomPicture(rng, w, h);
                const bool smooth = rng() % 2;
                for (auto* list : {&sdlPictures, &ourPictures}) {
                    list->push_back(Texture::createFromRGBA(w, h, rgba));
                    list->back()->setSmooth(smooth);
                }
            }
            std::vector<Quad> quads;
            for (int i = 0; i < 24; ++i)
                quads.push_back(randomQuad(rng, static_cast<int>(sdlPictures.size())));
            const Color4B clear{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                                static_cast<std::uint8_t>(rng()), 255};
            // Two frames: the second draws from the stretched copies the first kept.
            for (int frame = 0; frame < 2; ++frame) {
                for (auto [target, pictures] :
                     {std::pair{&sdl, &sdlPictures}, std::pair{&ours, &ourPictures}}) {
                    SdlRenderer& r = *target->renderer;
                    r.beginFrame(clear);
                    for (const Quad& q : quads) {
                        r.drawTriangles(q.picture < 0 ? nullptr : (*pictures)[q.picture].get(),
                                        q.corners, 4, kIndices, 6, q.blend);
                    }
                    r.endFrame();
                }
                const Image want = sdl.renderer->readPixels(), got = ours.renderer->readPixels();
                ASSERT_EQ(got.width, c.width);
                EXPECT_TRUE(got.rgba == want.rgba) << "frame " << frame;
            }
        }
    }
}

}  // namespace
}  // namespace render_test
