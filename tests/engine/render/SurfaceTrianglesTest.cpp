// On the headless screen the renderer draws textured triangles into the screen's surface itself
// (SoftwareTriangles). Whatever state the SDL renderer is put in, before the frame or during it
// (another render target, a viewport, a scale, a logical size, a clipping rectangle:
// SdlRenderer::sdlRenderer() hands it out), the triangles must land where SDL_RenderGeometry puts
// them, byte for byte.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "sdl/SdlRenderer.h"

namespace render_test {
namespace {

constexpr int kWidth = 64, kHeight = 96;  // RenderFixture's screen: 2 pixels a unit, no bands

// RGBA rows with an alpha that varies, so blending shows.
PixelBytes picture() {
    PixelBytes rgba(16 * 16 * 4);
    for (int i = 0; i < 16 * 16; ++i) {
        rgba[i * 4] = static_cast<std::uint8_t>(i * 13);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(255 - i);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(i * 7 + 40);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(60 + i % 180);
    }
    return rgba;
}

// A turned quad (never an upright copy), in design units, y up; its shared edge runs from the
// bottom left to the top right, as SDL draws as triangles.
const Vertex kQuad[4] = {{{8, 8}, {255, 255, 255, 255}, {0, 1}},
                         {{24, 12}, {255, 255, 255, 255}, {1, 1}},
                         {{20, 28}, {255, 255, 255, 255}, {1, 0}},
                         {{4, 24}, {255, 255, 255, 255}, {0, 0}}};
const int kIndices[6] = {0, 1, 2, 0, 2, 3};

struct Frame {
    std::vector<std::uint8_t> drawnInto;  // what the target in force at the end holds
    std::vector<std::uint8_t> screen;
    bool operator==(const Frame&) const = default;
};

std::vector<std::uint8_t> readTarget(SDL_Renderer* sdl) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kWidth * 4),
              0)
        << SDL_GetError();
    return rgba;
}

Frame readAndRestore(SDL_Renderer* sdl) {
    Frame f;
    f.drawnInto = readTarget(sdl);
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderSetLogicalSize(sdl, 0, 0);
    SDL_RenderSetScale(sdl, 1, 1);
    SDL_RenderSetViewport(sdl, nullptr);
    SDL_RenderSetClipRect(sdl, nullptr);
    f.screen = readTarget(sdl);
    return f;
}

std::vector<std::uint8_t> blackFrame() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return rgba;
}

// The screen and the render target, black.
void clearBoth(SDL_Renderer* sdl, SDL_Texture* target) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    for (SDL_Texture* t : {target, static_cast<SDL_Texture*>(nullptr)}) {
        SDL_SetRenderTarget(sdl, t);
        SDL_RenderClear(sdl);
    }
}

struct Change {
    const char* what;
    bool beforeTheFrame;
    std::function<void(SDL_Renderer*, SDL_Texture* target)> apply;
};

using SurfaceTrianglesTest = RenderFixture;

TEST_F(SurfaceTrianglesTest, TrianglesLandWhereSdlPutsThemWhateverTheRendererDrawsInto) {
    auto& renderer = dynamic_cast<SdlRenderer&>(platform_->renderer());
    SDL_Renderer* sdl = renderer.sdlRenderer();
    auto texture = Texture::createFromRGBA(16, 16, picture());
    // SDL's own copy of the picture for the reference drawing.
    std::vector<std::uint32_t> argb(16 * 16);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = texture->pixels().data() + i * 4;
        argb[i] =
            std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
    SDL_Texture* own =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    ASSERT_TRUE(own && target) << SDL_GetError();
    SDL_UpdateTexture(own, nullptr, argb.data(), 16 * 4);
    SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> pixels;
    for (const Vertex& v : kQuad) {
        pixels.push_back({{v.position.x * 2, kHeight - v.position.y * 2},
                          {v.color.r, v.color.g, v.color.b, v.color.a},
                          {v.uv.x, v.uv.y}});
    }

    const Change changes[] = {
        {"nothing", false, [](SDL_Renderer*, SDL_Texture*) {}},
        {"a render target, set before the frame", true,
         [](SDL_Renderer* r, SDL_Texture* t) { SDL_SetRenderTarget(r, t); }},
        {"a render target, set during the frame", false,
         [](SDL_Renderer* r, SDL_Texture* t) { SDL_SetRenderTarget(r, t); }},
        {"a viewport, set during the frame", false,
         [](SDL_Renderer* r, SDL_Texture*) {
             const SDL_Rect v{10, 6, 40, 70};
             SDL_RenderSetViewport(r, &v);
         }},
        {"a scale, set during the frame", false,
         [](SDL_Renderer* r, SDL_Texture*) { SDL_RenderSetScale(r, 1.5f, 1.25f); }},
        {"a logical size, set during the frame", false,
         [](SDL_Renderer* r, SDL_Texture*) { SDL_RenderSetLogicalSize(r, 48, 64); }},
        {"a clipping rectangle, set during the frame", false,
         [](SDL_Renderer* r, SDL_Texture*) {
             const SDL_Rect clip{20, 30, 16, 40};
             SDL_RenderSetClipRect(r, &clip);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // SDL alone.
        clearBoth(sdl, target);
        c.apply(sdl, target);
        ASSERT_EQ(SDL_RenderGeometry(sdl, own, pixels.data(), 4, kIndices, 6), 0) << SDL_GetError();
        const Frame sdlFrame = readAndRestore(sdl);

        // The engine's renderer, the SDL renderer changed before or during its frame.
        clearBoth(sdl, target);
        if (c.beforeTheFrame)
            c.apply(sdl, target);
        renderer.beginFrame({0, 0, 0, 255});
        if (!c.beforeTheFrame)
            c.apply(sdl, target);
        renderer.drawTriangles(texture.get(), kQuad, 4, kIndices, 6, BlendMode::Normal);
        const Frame ours = readAndRestore(sdl);
        renderer.endFrame();

        EXPECT_TRUE(ours == sdlFrame);
        EXPECT_NE(sdlFrame.drawnInto, blackFrame()) << "SDL drew nothing: the case shows nothing";
    }
    SDL_DestroyTexture(target);
    SDL_DestroyTexture(own);
}

}  // namespace
}  // namespace render_test
