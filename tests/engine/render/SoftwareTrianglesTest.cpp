// Our own drawing of textured and flat triangles must give, byte for byte, what SDL's software
// renderer gives for SDL_RenderGeometry: each case is drawn by both into the same background and
// the two surfaces compared. A future SDL that rounds differently fails here, loudly, before any
// frame changes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sdl/SoftwareTriangles.h"

using engine::SoftwareTriangles;
using Blend = SoftwareTriangles::Blend;

namespace {

// Two triangles that share the edge between corners 0 and 2. Which way that edge runs on the
// screen decides whether our path takes the quad.
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

// A software renderer on an ARGB8888 surface (the headless screen's format), a texture known to
// both SDL and our path, and a background of noise so that every blend shows.
class Surfaces {
  public:
    Surfaces(int width, int height, int textureWidth, int textureHeight, std::uint32_t seed)
        : width_(width), height_(height), random_(seed) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        picture_ = softEdgedPicture(textureWidth, textureHeight);
        argb_.resize(picture_.size() / 4);
        for (std::size_t i = 0; i < argb_.size(); ++i) {
            const std::uint8_t* p = &picture_[i * 4];
            argb_[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                       (std::uint32_t{p[1]} << 8) | p[2];
        }
        texture_ = renderer_
                       ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, textureWidth, textureHeight)
                       : nullptr;
        if (texture_)
            SDL_UpdateTexture(texture_, nullptr, argb_.data(), textureWidth * 4);
        textureWidth_ = textureWidth;
        textureHeight_ = textureHeight;
        // Our triangles read the picture at a pitch wider than its rows, with opaque noise in
        // the gap: a texel taken from the wrong row or past a row's end shows.
        std::mt19937 gap(seed ^ 0x9E3779B9u);
        texelPitch_ = textureWidth + kRowGap;
        texels_.resize(static_cast<std::size_t>(texelPitch_) * textureHeight);
        for (int y = 0; y < textureHeight; ++y) {
            for (int x = 0; x < texelPitch_; ++x) {
                texels_[static_cast<std::size_t>(y) * texelPitch_ + x] =
                    x < textureWidth ? argb_[static_cast<std::size_t>(y) * textureWidth + x]
                                     : gap() | 0xFF000000u;
            }
        }
    }
    ~Surfaces() {
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
    }
    Surfaces(const Surfaces&) = delete;
    Surfaces& operator=(const Surfaces&) = delete;

    // Must be checked before compare(), which uses the surface, renderer and texture without
    // testing them.
    bool ready() const { return texture_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The tests draw their cases from the same generator that makes the backgrounds. An added or
    // removed draw therefore shifts each later case of that test.
    std::mt19937& random() { return random_; }

    // Draws the triangles with SDL and with our path, with the texture or (`textured` false)
    // flat; "" when every byte is the same, else where they differ.
    std::string compare(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                        Blend blend, const SDL_Rect* clip, bool textured = true) {
        const std::vector<std::uint32_t> background = noise();
        std::vector<std::uint32_t> ours = background;

        const SDL_BlendMode mode = blend == Blend::None    ? SDL_BLENDMODE_NONE
                                   : blend == Blend::Blend ? SDL_BLENDMODE_BLEND
                                                           : SDL_BLENDMODE_ADD;
        SDL_SetTextureBlendMode(texture_, mode);
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_RenderSetClipRect(renderer_, clip);
        SDL_RenderGeometry(renderer_, textured ? texture_ : nullptr, vertices.data(),
                           static_cast<int>(vertices.size()),
                           indices.empty() ? nullptr : indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(renderer_);

        if (!drawOurs(ours, vertices, indices, blend, clip, textured))
            return "refused";
        return firstDifference(ours, background);
    }

    // Copies `from` of the texture to `to` one pixel for one with SDL_RenderCopy and with our
    // path; "" when every byte is the same, else where they differ.
    std::string compareCopy(SDL_Rect from, SDL_Point to, Blend blend, SDL_Color mod,
                            const SDL_Rect* clip) {
        const std::vector<std::uint32_t> background = noise();
        std::vector<std::uint32_t> ours = background;
        SDL_SetTextureBlendMode(texture_,
                                blend == Blend::None ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture_, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(texture_, mod.a);
        SDL_RenderSetClipRect(renderer_, clip);
        const SDL_Rect at{to.x, to.y, from.w, from.h};
        SDL_RenderCopy(renderer_, texture_, &from, &at);
        SDL_RenderFlush(renderer_);
        const SoftwareTriangles::Target target{ours.data(), width_ * 4, width_, height_,
                                               clip ? *clip : SDL_Rect{0, 0, width_, height_}};
        if (!SoftwareTriangles::copy(
                target, {argb_.data(), textureWidth_ * 4, textureWidth_, textureHeight_}, from, to,
                blend, mod))
            return "refused";
        return firstDifference(ours, background);
    }

    // True when our path refuses the triangles and leaves the target as it was (SDL is not
    // asked: it might read outside the picture).
    bool refuses(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                 bool textured = true, Blend blend = Blend::Blend) {
        const std::vector<std::uint32_t> background(static_cast<std::size_t>(width_) * height_,
                                                    0x80402010u);
        std::vector<std::uint32_t> ours = background;
        return !drawOurs(ours, vertices, indices, blend, nullptr, textured) && ours == background;
    }

    // A glyph-like quad: `source` texels of the picture over the pixel rectangle, corners
    // listed from the bottom left anticlockwise on the screen, as the labels make them.
    std::vector<SDL_Vertex> quad(SDL_FRect dst, SDL_Rect source, SDL_Color color) const {
        // Texture coordinates are fractions of the whole picture, taken at texel edges. On a
        // picture 64 wide, a source from x = 3 with width 20 runs from 3 / 64 to 23 / 64.
        const float u0 = static_cast<float>(source.x) / static_cast<float>(textureWidth_);
        const float v0 = static_cast<float>(source.y) / static_cast<float>(textureHeight_);
        const float u1 =
            static_cast<float>(source.x + source.w) / static_cast<float>(textureWidth_);
        const float v1 =
            static_cast<float>(source.y + source.h) / static_cast<float>(textureHeight_);
        // Screen y grows downwards, so dst.y + dst.h is the bottom. Corner 0 is bottom left and
        // corner 2 top right, which makes the edge shared by kQuad's triangles rise from the
        // bottom left, the direction our path accepts.
        return {{{dst.x, dst.y + dst.h}, color, {u0, v1}},
                {{dst.x + dst.w, dst.y + dst.h}, color, {u1, v1}},
                {{dst.x + dst.w, dst.y}, color, {u1, v0}},
                {{dst.x, dst.y}, color, {u0, v0}}};
    }

  private:
    // A background of noise, in the surface and returned.
    std::vector<std::uint32_t> noise() {
        std::vector<std::uint32_t> background(static_cast<std::size_t>(width_) * height_);
        for (std::uint32_t& p : background)
            p = random_();
        std::memcpy(surface_->pixels, background.data(), background.size() * 4);
        return background;
    }

    // "" when SDL's surface holds `ours`, else the first pixel where they differ.
    std::string firstDifference(const std::vector<std::uint32_t>& ours,
                                const std::vector<std::uint32_t>& background) const {
        const auto* theirs = static_cast<const std::uint32_t*>(surface_->pixels);
        for (int i = 0; i < width_ * height_; ++i) {
            if (theirs[i] != ours[i]) {
                char where[120];
                std::snprintf(where, sizeof where, "pixel (%d, %d): SDL %08x, ours %08x, was %08x",
                              i % width_, i / width_, theirs[i], ours[i], background[i]);
                return where;
            }
        }
        return "";
    }

    bool drawOurs(std::vector<std::uint32_t>& pixels, const std::vector<SDL_Vertex>& vertices,
                  const std::vector<int>& indices, Blend blend, const SDL_Rect* clip,
                  bool textured) {
        const SoftwareTriangles::Target target{pixels.data(), width_ * 4, width_, height_,
                                               clip ? *clip : SDL_Rect{0, 0, width_, height_}};
        if (!textured) {
            return triangles_.fill(target, vertices.data(), static_cast<int>(vertices.size()),
                                   indices.data(), static_cast<int>(indices.size()), blend);
        }
        const SoftwareTriangles::Picture picture{texels_.data(), texelPitch_ * 4, textureWidth_,
                                                 textureHeight_};
        return triangles_.draw(target, picture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data(), static_cast<int>(indices.size()), blend);
    }

    // Colours of noise under an alpha that fades in from every edge over a few texels, with
    // clear and opaque stretches inside, like glyphs on a font page.
    std::vector<std::uint8_t> softEdgedPicture(int w, int h) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
                // Distance in texels to the nearest border, 0 on the outermost ring.
                const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
                const std::uint32_t noise = random_();
                // Alpha comes from the top byte of the random word and the colours from the three
                // below, so they do not follow each other.
                int alpha = static_cast<int>(noise >> 24);
                // Integer division cuts the picture into small blocks, and the sums put clear and
                // opaque ones in diagonal bands. At (7, 10) the sum is 1 + 3 = 4, so the texel is
                // clear. At (4, 3) the first sum is 0 + 1 and the second 1 + 0, so it is opaque
                // before the fade. Where both tests hold, clear wins.
                if ((x / 5 + y / 3) % 4 == 0)
                    alpha = 0;
                else if ((x / 4 + y / 5) % 4 == 1)
                    alpha = 255;
                // Caps alpha at 0, 80, 160 and 240 on the four outer rings; from the fifth on the
                // cap is at least 320 and has no effect. The opaque texel at (4, 3), three in from
                // the border, ends at 240.
                alpha = std::min(alpha, edge * 80);
                p[0] = static_cast<std::uint8_t>(noise);
                p[1] = static_cast<std::uint8_t>(noise >> 8);
                p[2] = static_cast<std::uint8_t>(noise >> 16);
                p[3] = static_cast<std::uint8_t>(alpha);
            }
        }
        return px;
    }

    int width_, height_;
    std::mt19937 random_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    std::vector<std::uint8_t> picture_;
    std::vector<std::uint32_t> argb_;  // the texture's pixels
    // The same rows texelPitch_ pixels apart, as our triangles read them.
    static constexpr int kRowGap = 3;
    int texelPitch_ = 0;
    std::vector<std::uint32_t> texels_;
    SoftwareTriangles triangles_;
};

float uniform(std::mt19937& r, float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(r() % 1000001) / 1000000.0f;
}
int between(std::mt19937& r, int lo, int hi) {
    return lo + static_cast<int>(r() % static_cast<std::uint32_t>(hi - lo + 1));
}
SDL_Color anyColor(std::mt19937& r) {
    switch (r() % 4) {
        case 0:
            return {255, 255, 255, 255};
        case 1:
            return {255, 255, 255, static_cast<Uint8>(r())};
        case 2:
            return {static_cast<Uint8>(r()), static_cast<Uint8>(r()), static_cast<Uint8>(r()), 255};
        default:
            return {static_cast<Uint8>(r()), static_cast<Uint8>(r()), static_cast<Uint8>(r()),
                    static_cast<Uint8>(r())};
    }
}
// SDL blends a picture with alpha onto the screen, unmodulated, with its MMX blitter only on
// x86-64 (a translucent flat colour goes through such a picture): elsewhere our path refuses.
#if defined(__x86_64__)
constexpr bool kBlendsByMmx = true;
#else
constexpr bool kBlendsByMmx = false;
#endif

Blend anyBlend(std::mt19937& r) {
    const Blend all[] = {Blend::Blend, Blend::Blend, Blend::Add, Blend::None};
    return all[r() % 4];
}

struct QuadCase {
    const char* what;
    SDL_FRect dst;
    SDL_Rect source;
    SDL_Color color;
    Blend blend;
    SDL_Rect clip = {};  // w == 0: no clipping rectangle
};

TEST(SoftwareTriangles, TheLinkedSdlIsTheSeriesItRepeats) {
    // Else the renderer leaves every triangle to SDL, and the comparisons below say whether this
    // SDL still draws them the same way.
    EXPECT_TRUE(SoftwareTriangles::matchesLinkedSdl());
}

TEST(SoftwareTriangles, HandPickedQuadsMatchSdl) {
    Surfaces s(120, 90, 64, 48, 7);
    ASSERT_TRUE(s.ready()) << SDL_GetError();
    const SDL_Color white{255, 255, 255, 255};
    // The picture is 64 x 48, so a source of {0, 0, 64, 48} is all of it. The sizes give the
    // scales named: 16.8 / 20 = 0.84 and 33.8 / 20 = 1.69. The quad outside the clip ends at x =
    // 30.6 while the clip starts at 60; our path must accept it and draw nothing. Negative sizes
    // turn the quad half round, which swaps the ends of the shared edge but keeps its direction.
    const QuadCase cases[] = {
        {"one texel to one pixel at whole pixels",
         {10, 12, 20, 16},
         {3, 4, 20, 16},
         white,
         Blend::Blend},
        {"texels drawn at 0.84 pixels, fractional corners",
         {10.37f, 12.91f, 16.8f, 13.45f},
         {3, 4, 20, 16},
         white,
         Blend::Blend},
        {"texels drawn at 1.69 pixels",
         {5.5f, 7.25f, 33.8f, 27.04f},
         {30, 2, 20, 16},
         white,
         Blend::Blend},
        {"a tinted, translucent label",
         {20.6f, 30.2f, 40.1f, 22.7f},
         {0, 0, 64, 48},
         {250, 200, 30, 128},
         Blend::Blend},
        {"additive glow",
         {20.6f, 30.2f, 40.1f, 22.7f},
         {0, 0, 64, 48},
         {255, 180, 90, 200},
         Blend::Add},
        {"unblended copy, tinted",
         {-3.2f, 40.9f, 50.5f, 30.3f},
         {8, 8, 40, 30},
         {90, 255, 255, 77},
         Blend::None},
        {"past the left and top edges",
         {-12.7f, -9.3f, 30.4f, 25.5f},
         {0, 0, 32, 24},
         white,
         Blend::Blend},
        {"past the right and bottom edges",
         {101.3f, 80.6f, 30.4f, 25.5f},
         {0, 0, 32, 24},
         white,
         Blend::Blend},
        {"cut by the clipping rectangle",
         {10.4f, 10.4f, 60.2f, 50.9f},
         {0, 0, 64, 48},
         white,
         Blend::Blend,
         {25, 17, 30, 31}},
        {"wholly outside the clipping rectangle",
         {10.4f, 10.4f, 20.2f, 20.9f},
         {0, 0, 64, 48},
         white,
         Blend::Blend,
         {60, 50, 30, 31}},
        {"smaller than a pixel", {40.2f, 40.6f, 0.7f, 0.6f}, {5, 5, 3, 3}, white, Blend::Blend, {}},
        {"one texel over many pixels",
         {3.3f, 4.4f, 30.5f, 20.5f},
         {10, 10, 1, 1},
         white,
         Blend::Blend},
        {"turned half a turn", {60.6f, 50.5f, -30.3f, -40.4f}, {0, 0, 64, 48}, white, Blend::Blend},
    };
    for (const QuadCase& c : cases) {
        const SDL_Rect* clip = c.clip.w > 0 ? &c.clip : nullptr;
        // A refusal also differs from "", so each of these quads has to be drawn by our path, not
        // passed on.
        EXPECT_EQ(s.compare(s.quad(c.dst, c.source, c.color), {kQuad, kQuad + 6}, c.blend, clip),
                  "")
            << c.what;
    }
}

TEST(SoftwareTriangles, ManyQuadsInOneDrawMatchSdl) {
    // A line of overlapping glyphs in one call, as a label draws its page; and the same without
    // indices (SDL then takes every three vertices in order).
    Surfaces s(200, 60, 64, 48, 11);
    ASSERT_TRUE(s.ready()) << SDL_GetError();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int g = 0; g < 24; ++g) {
        // The step of 8.43 is less than the width of 11.8, so neighbours overlap by 3.37 pixels
        // and the order of blending matters. The first glyph starts off the left edge; the last
        // ends at 199.39, just inside the 200.
        const SDL_FRect dst{-6.3f + static_cast<float>(g) * 8.43f,
                            10.7f + static_cast<float>(g % 3), 11.8f, 16.9f};
        // Stays within the 64 x 48 picture: x is at most 49, plus 14 is 63; y is at most 25, plus
        // 18 is 43.
        const SDL_Rect source{(g * 7) % 50, (g * 5) % 30, 14, 18};
        const auto q = s.quad(dst, source, {255, 240, 220, 230});
        // The indices go in before the corners, while vertices.size() is still the number of this
        // glyph's first corner. For the third glyph that is 8, giving 8, 9, 10, 8, 10, 11.
        for (int k : kQuad)
            indices.push_back(static_cast<int>(vertices.size()) + k);
        vertices.insert(vertices.end(), q.begin(), q.end());
    }
    EXPECT_EQ(s.compare(vertices, indices, Blend::Blend, nullptr), "");
    // Writes each shared corner out again: 24 glyphs of 6 indices become 144 vertices, a whole
    // number of triangles.
    std::vector<SDL_Vertex> unindexed;
    for (int k : indices)
        unindexed.push_back(vertices[static_cast<std::size_t>(k)]);
    EXPECT_EQ(s.compare(unindexed, {}, Blend::Add, nullptr), "");
}

TEST(SoftwareTriangles, RandomQuadsAndTrianglesMatchSdl) {
    // Seeded, so a failure repeats: glyph-like quads of every scale, sub-rectangle, colour,
    // blend and clip, mirrored or not, their corners listed from any corner in either
    // direction (those whose shared edge runs from the top left are SDL's to draw); then free
    // triangles with a colour per corner.
    Surfaces s(97, 83, 61, 47, 12345);
    ASSERT_TRUE(s.ready()) << SDL_GetError();
    // A reference, not a copy: the cases and the noise in compare() take turns on one sequence.
    std::mt19937& r = s.random();
    int failures = 0;
    // Stops after five failures so that a broken rounding rule does not flood the log. The count
    // carries on into the triangle loop below.
    for (int i = 0; i < 3000 && failures < 5; ++i) {
        const SDL_Rect source{between(r, 0, 59), between(r, 0, 45), 0, 0};
        // The start is at most (59, 45) on a 61 x 47 picture, so there is room for at least 2
        // texels each way and the rectangle never leaves the picture.
        const SDL_Rect sized{source.x, source.y, between(r, 1, 61 - source.x),
                             between(r, 1, 47 - source.y)};
        const float scale = uniform(r, 0.3f, 3.0f);
        // A separate factor per axis stretches the quad a little, so the horizontal and vertical
        // scales differ.
        const SDL_FRect dst{uniform(r, -30, 100), uniform(r, -30, 90),
                            static_cast<float>(sized.w) * scale * uniform(r, 0.9f, 1.1f),
                            static_cast<float>(sized.h) * scale * uniform(r, 0.9f, 1.1f)};
        std::vector<SDL_Vertex> corners = s.quad(dst, sized, anyColor(r));
        const bool mirrorX = r() % 4 == 0, mirrorY = r() % 4 == 0;
        for (SDL_Vertex& v : corners) {
            // Reflects the corner about the quad's middle. With dst.x = 10 and dst.w = 20, 10
            // becomes 30 and 30 becomes 10. The texture coordinates stay with their corner, so the
            // picture appears mirrored.
            if (mirrorX)
                v.position.x = 2 * dst.x + dst.w - v.position.x;
            if (mirrorY)
                v.position.y = 2 * dst.y + dst.h - v.position.y;
        }
        // Changes which corner comes first and so which diagonal the two triangles share: moving
        // on by one or three corners switches to the other diagonal.
        std::rotate(corners.begin(), corners.begin() + between(r, 0, 3), corners.end());
        if (r() % 2)
            std::reverse(corners.begin(), corners.end());
        const SDL_Rect clip{between(r, 0, 40), between(r, 0, 40), between(r, 5, 90),
                            between(r, 5, 80)};
        const std::string diff =
            s.compare(corners, {kQuad, kQuad + 6}, anyBlend(r), r() % 3 == 0 ? &clip : nullptr);
        const SDL_FPoint a = corners[0].position, b = corners[2].position;
        // Corners 0 and 2 end the shared edge. From (2, 22) to (22, 2) x rises while y falls, so
        // this is true and the bytes must match. From (2, 2) to (22, 22) both rise, so it is false
        // and only "refused" will do; drawing such a quad counts as a failure even if it looks
        // right.
        const bool upFromBottomLeft = (a.x < b.x) != (a.y < b.y);
        if (diff != (upFromBottomLeft ? "" : "refused")) {
            ++failures;
            ADD_FAILURE() << "quad " << i << ": " << diff;
        }
    }
    for (int i = 0; i < 2000 && failures < 5; ++i) {
        std::vector<SDL_Vertex> corners(3);
        // Corners may lie outside the 97 x 83 surface, and the texture coordinates are unrelated
        // to the shape, so the picture is skewed and stretched freely.
        for (SDL_Vertex& v : corners) {
            v = {{uniform(r, -30, 120), uniform(r, -30, 110)},
                 {static_cast<Uint8>(r()), static_cast<Uint8>(r()), static_cast<Uint8>(r()),
                  static_cast<Uint8>(r())},
                 {uniform(r, 0, 1), uniform(r, 0, 1)}};
        }
        const std::string diff = s.compare(corners, {0, 1, 2}, anyBlend(r), nullptr);
        // A lone triangle has no shared edge, so a refusal is a failure here whatever its shape.
        if (!diff.empty()) {
            ++failures;
            ADD_FAILURE() << "triangle " << i << ": " << diff;
        }
    }
}

TEST(SoftwareTriangles, BurstsOfQuadsInOneDrawMatchSdl) {
    // A particle system's draw: upright quads of every size (each drawn as the rectangle its two
    // halves make), overlapping, tinted and fading, in one call, with pieces that must still be
    // drawn as triangles among them: a lone triangle first (so that the pairs shift by one), a
    // quad turned either way, a quad whose fourth corner shows another texel (its halves map the
    // picture differently), and one with a colour per corner.
    Surfaces s(160, 120, 32, 32, 2024);
    ASSERT_TRUE(s.ready()) << SDL_GetError();
    std::mt19937& r = s.random();
    int failures = 0;
    for (int burst = 0; burst < 60 && failures < 5; ++burst) {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        const auto add = [&](std::vector<SDL_Vertex> corners) {
            for (int k : kQuad)
                indices.push_back(static_cast<int>(vertices.size()) + k);
            vertices.insert(vertices.end(), corners.begin(), corners.end());
        };
        if (burst % 2 == 0) {
            for (int k = 0; k < 3; ++k)
                indices.push_back(static_cast<int>(vertices.size()) + k);
            vertices.push_back({{uniform(r, 0, 60), uniform(r, 0, 60)}, anyColor(r), {0, 0}});
            vertices.push_back({{uniform(r, 60, 150), uniform(r, 0, 60)}, anyColor(r), {1, 0}});
            vertices.push_back({{uniform(r, 0, 150), uniform(r, 60, 110)}, anyColor(r), {1, 1}});
        }
        for (int i = 0; i < 40; ++i) {
            const float size = uniform(r, 0.5f, 70);
            const SDL_FRect dst{uniform(r, -20, 150), uniform(r, -20, 110), size,
                                size * uniform(r, 0.8f, 1.2f)};
            std::vector<SDL_Vertex> corners = s.quad(dst, {0, 0, 32, 32}, anyColor(r));
            switch (i % 10) {
                case 3: {
                    // Turned about its corner, either way, by up to 34 degrees or half a turn
                    // more: its shared edge still rises (else SDL copies it).
                    const float turn = uniform(r, -0.6f, 0.6f) + (r() % 2 ? 3.1416f : 0);
                    const float c = std::cos(turn), n = std::sin(turn);
                    for (SDL_Vertex& v : corners) {
                        const float x = v.position.x - dst.x, y = v.position.y - dst.y;
                        v.position = {dst.x + x * c - y * n, dst.y + x * n + y * c};
                    }
                    break;
                }
                case 5:  // skewed mapping
                    corners[3].tex_coord.x = uniform(r, 0, 1);
                    break;
                case 7:  // colours per corner
                    corners[1].color = anyColor(r);
                    break;
                default:
                    break;
            }
            add(corners);
        }
        const SDL_Rect clip{between(r, 0, 40), between(r, 0, 30), between(r, 20, 120),
                            between(r, 20, 90)};
        const std::string diff =
            s.compare(vertices, indices, anyBlend(r), burst % 3 == 0 ? &clip : nullptr);
        if (!diff.empty()) {
            ++failures;
            ADD_FAILURE() << "burst " << burst << ": " << diff;
        }
    }
}

// A colour whose channels are each 0, 255 or anything: tints that clear or keep every texel.
SDL_Color extremeColor(std::mt19937& r) {
    const auto channel = [&] {
        const std::uint32_t pick = r() % 3;
        return static_cast<Uint8>(pick == 0 ? 0 : pick == 1 ? 255 : r());
    };
    return {channel(), channel(), channel(), channel()};
}

TEST(SoftwareTriangles, DenseDrawsOfOneColourMatchSdl) {
    // Each draw mixes upright quads (drawn as rectangles) with corners on fractional pixels,
    // mirrored either way, any part of an odd-sized picture, from smaller than a pixel to far
    // past the screen, shown many pixels a texel or many texels a pixel, some turned a hair or
    // with a corner showing another texel (their halves drawn each on its own); and free
    // triangles of one colour (drawn four pixels a step without reusing rows). Each quad's corners
    // and each triangle's indices start anywhere, in either winding: those SDL copies as a
    // rectangle must be refused.
    Surfaces s(203, 151, 37, 29, 31337);
    ASSERT_TRUE(s.ready()) << SDL_GetError();
    std::mt19937& r = s.random();
    const auto color = [&] { return r() % 2 ? anyColor(r) : extremeColor(r); };
    const auto texel = [&] {
        const std::uint32_t pick = r() % 4;
        return pick == 0 ? 0.0f : pick == 1 ? 1.0f : uniform(r, 0, 1);
    };
    int failures = 0;
    for (int draw = 0; draw < 1000 && failures < 5; ++draw) {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        bool copiedBySdl = false;
        for (int piece = 0; piece < 12; ++piece) {
            const int base = static_cast<int>(vertices.size());
            if (r() % 4 == 0) {
                const SDL_Color c = color();
                // Not all three on the picture's right or bottom edge, which is refused.
                vertices.push_back({{uniform(r, -40, 240), uniform(r, -40, 190)},
                                    c,
                                    {uniform(r, 0, 0.9f), uniform(r, 0, 0.9f)}});
                for (int k = 1; k < 3; ++k) {
                    vertices.push_back(
                        {{uniform(r, -40, 240), uniform(r, -40, 190)}, c, {texel(), texel()}});
                }
                for (int k = 0; k < 3; ++k)
                    indices.push_back(base + k);
                continue;
            }
            SDL_Rect part{between(r, 0, 36), between(r, 0, 28), 0, 0};
            part.w = between(r, 1, 37 - part.x);
            part.h = between(r, 1, 29 - part.y);
            const float scales[] = {uniform(r, 0.02f, 0.5f), uniform(r, 0.5f, 2),
                                    uniform(r, 2, 12)};
            const float scale = scales[r() % 3];
            const SDL_FRect dst{uniform(r, -60, 220), uniform(r, -60, 170),
                                static_cast<float>(part.w) * scale * uniform(r, 0.7f, 1.4f),
                                static_cast<float>(part.h) * scale * uniform(r, 0.7f, 1.4f)};
            std::vector<SDL_Vertex> corners = s.quad(dst, part, color());
            switch (r() % 8) {
                case 0: {
                    // Turned a hair: its corners may or may not land on a rectangle's pixels.
                    const float turn = uniform(r, -0.01f, 0.01f);
                    const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
                    for (SDL_Vertex& v : corners) {
                        const float x = v.position.x - cx, y = v.position.y - cy;
                        v.position = {cx + x * std::cos(turn) - y * std::sin(turn),
                                      cy + x * std::sin(turn) + y * std::cos(turn)};
                    }
                    break;
                }
                case 1: {  // one corner shows another texel column or row
                    SDL_Vertex& v = corners[r() % 4];
                    float& moved = r() % 2 ? v.tex_coord.x : v.tex_coord.y;
                    moved = uniform(r, 0, 0.9f);
                    break;
                }
                default:
                    break;
            }
            if (r() % 3 == 0) {
                for (SDL_Vertex& v : corners)
                    v.position.x = 2 * dst.x + dst.w - v.position.x;
            }
            if (r() % 3 == 0) {
                for (SDL_Vertex& v : corners)
                    v.position.y = 2 * dst.y + dst.h - v.position.y;
            }
            std::rotate(corners.begin(), corners.begin() + between(r, 0, 3), corners.end());
            // The shared edge falls from the top left in one draw in ten; else it is turned to
            // the other diagonal.
            const auto falls = [&] {
                const SDL_FPoint a = corners[0].position, b = corners[2].position;
                return (a.x < b.x) == (a.y < b.y);
            };
            if (falls() && draw % 10 != 0)
                std::rotate(corners.begin(), corners.begin() + 1, corners.end());
            copiedBySdl = copiedBySdl || falls();
            vertices.insert(vertices.end(), corners.begin(), corners.end());
            // Each half's indices start at any corner, and one half in four winds the other way.
            for (int half = 0; half < 6; half += 3) {
                const int turn = between(r, 0, 2), way = r() % 4 == 0 ? 2 : 1;
                for (int k = 0; k < 3; ++k)
                    indices.push_back(base + kQuad[half + (turn + k * way) % 3]);
            }
        }
        const SDL_Rect clip{between(r, 0, 80), between(r, 0, 60), between(r, 10, 200),
                            between(r, 10, 150)};
        const std::string diff =
            s.compare(vertices, indices, anyBlend(r), r() % 3 == 0 ? &clip : nullptr);
        if (diff != (copiedBySdl ? "refused" : "")) {
            ++failures;
            ADD_FAILURE() << "draw " << draw << ": " << diff;
        }
    }
}

TEST(SoftwareTriangles, LargeQuadsOnAFontPageMatchSdl) {
    // A font page's size and quads up to the whole screen: SDL's sums come near the limits of
    // its integers.
    Surfaces s(540, 300, 512, 512, 99);
    ASSERT_TRUE(s.ready()) << SDL_GetError();
    std::mt19937& r = s.random();
    for (int i = 0; i < 40; ++i) {
        // Reaches at most texel 500 of 512, so it is the size that is under test, not the
        // picture's border.
        const SDL_Rect source{between(r, 0, 200), between(r, 0, 200), between(r, 100, 300),
                              between(r, 100, 300)};
        // Up to 700 x 400 on a 540 x 300 surface: many of these quads run off the screen, which
        // leaves sums that start well outside it.
        const SDL_FRect dst{uniform(r, -100, 100), uniform(r, -100, 50), uniform(r, 200, 700),
                            uniform(r, 100, 400)};
        EXPECT_EQ(
            s.compare(s.quad(dst, source, anyColor(r)), {kQuad, kQuad + 6}, anyBlend(r), nullptr),
            "")
            << "quad " << i;
    }
}

TEST(SoftwareTriangles, RefusesWhatItCannotReproduceAndDrawsNothing) {
    Surfaces s(40, 40, 64, 64, 3);
    ASSERT_TRUE(s.ready()) << SDL_GetError();
    const SDL_Color white{255, 255, 255, 255};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Bad {
        const char* what;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // The quad the faulty ones are built from. Its corners are (2, 22), (22, 22), (22, 2) and (2,
    // 2), and its texture coordinates reach exactly 1, which is allowed as long as the triangle
    // also covers texels inside.
    const std::vector<SDL_Vertex> good = s.quad({2, 2, 20, 20}, {0, 0, 64, 64}, white);
    // Works on a copy, so each case differs from the good quad in one corner only.
    auto with = [&](int corner, SDL_Vertex v) {
        std::vector<SDL_Vertex> q = good;
        q[static_cast<std::size_t>(corner)] = v;
        return q;
    };
    const std::vector<int> quad{kQuad, kQuad + 6};
    // A coordinate of 1.5 would mean texel 96 of 64. A triangle with u = 1 throughout would read
    // column 64, one past the last. Listing the good corners from the second one puts (22, 22) and
    // (2, 2) on the shared edge, the direction left to SDL. Index 4 is one past the four vertices,
    // and five indices leave a triangle unfinished.
    const Bad cases[] = {
        {"texture coordinate past 1", with(1, {{22, 22}, white, {1.5f, 1}}), quad},
        {"negative texture coordinate", with(3, {{2, 2}, white, {-0.2f, 0}}), quad},
        {"a whole triangle on the picture's right edge",
         {{{2, 2}, white, {1, 0}}, {{20, 2}, white, {1, 0.5f}}, {{2, 20}, white, {1, 1}}},
         {0, 1, 2}},
        {"position not a number", with(2, {{nan, 2}, white, {1, 0}}), quad},
        {"position far off the screen", with(2, {{1e6f, 2}, white, {1, 0}}), quad},
        {"texel sums past SDL's integers",
         {{{-3900, -3900}, white, {0, 0}},
          {{3900, -3900}, white, {1, 0}},
          {{3900, 3900}, white, {1, 1}}},
         {0, 1, 2}},
        {"two triangles sharing an edge from the top left",
         {good[1], good[2], good[3], good[0]},
         quad},
        {"index past the vertices", good, {0, 1, 2, 0, 2, 4}},
        {"indices not a whole number of triangles", good, {0, 1, 2, 0, 2}},
    };
    for (const Bad& c : cases)
        EXPECT_TRUE(s.refuses(c.vertices, c.indices)) << c.what;
    // The control: if the good quad were refused as well, the cases above would pass without
    // proving anything.
    EXPECT_FALSE(s.refuses(good, quad));
}

TEST(SoftwareTriangles, RandomFlatQuadsAndTrianglesMatchSdl) {
    // Colour layers: quads of one colour at any opacity, blended or not, upright (as a dim over
    // the screen, past its edges too), turned or mirrored, cut by a clip; then free triangles of
    // one colour. Those whose shared edge runs from the top left SDL fills as a rectangle, with
    // other arithmetic, and are refused.
    Surfaces s(131, 97, 8, 8, 4242);
    ASSERT_TRUE(s.ready()) << SDL_GetError();
    std::mt19937& r = s.random();
    int failures = 0;
    for (int i = 0; i < 3000 && failures < 5; ++i) {
        const SDL_FRect dst{uniform(r, -40, 120), uniform(r, -40, 90), uniform(r, 0.5f, 160),
                            uniform(r, 0.5f, 130)};
        const SDL_Color c = anyColor(r);
        std::vector<SDL_Vertex> corners = s.quad(dst, {0, 0, 1, 1}, c);
        if (r() % 4 == 0) {
            const float turn = uniform(r, 0, 6.3f);
            const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2;
            for (SDL_Vertex& v : corners) {
                const float x = v.position.x - cx, y = v.position.y - cy;
                v.position = {cx + x * std::cos(turn) - y * std::sin(turn),
                              cy + x * std::sin(turn) + y * std::cos(turn)};
            }
        }
        std::rotate(corners.begin(), corners.begin() + between(r, 0, 3), corners.end());
        if (r() % 2)
            std::reverse(corners.begin(), corners.end());
        const SDL_Rect clip{between(r, 0, 60), between(r, 0, 50), between(r, 5, 120),
                            between(r, 5, 90)};
        const Blend blend = r() % 3 == 0 ? Blend::None : Blend::Blend;
        const std::string diff =
            s.compare(corners, {kQuad, kQuad + 6}, blend, r() % 3 == 0 ? &clip : nullptr, false);
        if (!diff.empty() && diff != "refused") {
            ++failures;
            ADD_FAILURE() << "quad " << i << ": " << diff;
        }
        const SDL_FPoint a = corners[0].position, b = corners[2].position;
        const bool mayRefuse = !kBlendsByMmx && blend == Blend::Blend && c.a != 0 && c.a != 255;
        if (diff == "refused" && (a.x < b.x) != (a.y < b.y) && !mayRefuse) {
            ++failures;
            ADD_FAILURE() << "quad " << i << " refused, its shared edge rising";
        }
    }
    for (int i = 0; i < 2000 && failures < 5; ++i) {
        const SDL_Color c = anyColor(r);
        std::vector<SDL_Vertex> corners(3);
        for (SDL_Vertex& v : corners)
            v = {{uniform(r, -30, 150), uniform(r, -30, 120)}, c, {0, 0}};
        const Blend blend = r() % 3 == 0 ? Blend::None : Blend::Blend;
        const std::string diff = s.compare(corners, {0, 1, 2}, blend, nullptr, false);
        const bool mayRefuse = !kBlendsByMmx && blend == Blend::Blend && c.a != 0 && c.a != 255;
        if (!diff.empty() && !(diff == "refused" && mayRefuse)) {
            ++failures;
            ADD_FAILURE() << "triangle " << i << ": " << diff;
        }
    }
}

TEST(SoftwareTriangles, LeavesFlatTrianglesItCannotReproduceToSdl) {
    Surfaces s(40, 40, 8, 8, 5);
    ASSERT_TRUE(s.ready()) << SDL_GetError();
    const std::vector<int> quad{kQuad, kQuad + 6};
    const std::vector<SDL_Vertex> good = s.quad({2, 2, 20, 20}, {0, 0, 1, 1}, {10, 20, 30, 128});
    std::vector<SDL_Vertex> twoColours = good;
    twoColours[2].color = {10, 20, 31, 128};
    EXPECT_TRUE(s.refuses(twoColours, quad, false)) << "corners of different colours";
    EXPECT_TRUE(s.refuses(good, quad, false, Blend::Add)) << "additive";
    EXPECT_TRUE(s.refuses({good[1], good[2], good[3], good[0]}, quad, false))
        << "two triangles sharing an edge from the top left";
    EXPECT_EQ(s.refuses(good, quad, false), !kBlendsByMmx) << "translucent, blended";
    EXPECT_FALSE(s.refuses(s.quad({2, 2, 20, 20}, {0, 0, 1, 1}, {10, 20, 30, 255}), quad, false));
    EXPECT_FALSE(s.refuses(good, quad, false, Blend::None));
}

TEST(SoftwareTriangles, RandomOneForOneCopiesMatchSdl) {
    // Pictures (and their stretched copies) drawn at their own size: any part, anywhere, past
    // the edges, cut by a clip, blended or not, at full colour or tinted and faded.
    Surfaces s(150, 110, 64, 48, 777);
    ASSERT_TRUE(s.ready()) << SDL_GetError();
    std::mt19937& r = s.random();
    int failures = 0;
    for (int i = 0; i < 2000 && failures < 5; ++i) {
        SDL_Rect from{between(r, 0, 63), between(r, 0, 47), 0, 0};
        from.w = between(r, 1, 64 - from.x);
        from.h = between(r, 1, 48 - from.y);
        const SDL_Point to{between(r, -70, 160), between(r, -50, 120)};
        const SDL_Rect clip{between(r, 0, 80), between(r, 0, 60), between(r, 5, 150),
                            between(r, 5, 110)};
        const SDL_Color mod = anyColor(r);
        const Blend blend = r() % 3 == 0 ? Blend::None : Blend::Blend;
        const std::string diff =
            s.compareCopy(from, to, blend, mod, r() % 3 == 0 ? &clip : nullptr);
        const bool mayRefuse = !kBlendsByMmx && blend == Blend::Blend && mod.r == 255 &&
                               mod.g == 255 && mod.b == 255 && mod.a == 255;
        if (!diff.empty() && !(diff == "refused" && mayRefuse)) {
            ++failures;
            ADD_FAILURE() << "copy " << i << ": " << diff;
        }
    }
}

}  // namespace
