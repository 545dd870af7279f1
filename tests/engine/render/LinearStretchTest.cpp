// Our smooth stretch must give, byte for byte, what SDL_SoftStretchLinear gives, by its SSE2
// code and by its portable one: every case is stretched by SDL and by both from the same picture
// (seeded noise, or the game's own backgrounds) and the results compared.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "sdl/LinearStretch.h"

namespace {

struct Case {
    int pictureW, pictureH;
    SDL_Rect part;
    int width, height;
};

using engine::linear_stretch::Path;

// Stretches `c` of `picture` (ARGB8888) with SDL and with ours by `path`; the count of pixels
// that differ (or -1 when one of the two refused).
long differingPixels(SDL_Surface* picture, const Case& c, Path path) {
    SDL_Surface* bySdl =
        SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect part = c.part;
    const bool sdl = SDL_SoftStretchLinear(picture, &part, bySdl, nullptr) == 0;
    // Rows of ours one pixel longer than needed, so a write past a row's end shows.
    const int pitch = (c.width + 1) * 4;
    std::vector<std::uint32_t> ours(static_cast<std::size_t>(c.width + 1) * c.height, 0x5a5a5a5a);
    const bool drawn = engine::linear_stretch::stretch(
        {static_cast<const std::uint32_t*>(picture->pixels), picture->pitch, picture->w,
         picture->h},
        c.part.x, c.part.y, c.part.w, c.part.h, ours.data(), pitch, c.width, c.height, path);
    long differing = -1;
    if (sdl && drawn) {
        differing = 0;
        for (int y = 0; y < c.height; ++y) {
            const auto* a = static_cast<const std::uint32_t*>(bySdl->pixels) +
                            static_cast<std::ptrdiff_t>(y) * bySdl->pitch / 4;
            const std::uint32_t* b = ours.data() + static_cast<std::ptrdiff_t>(y) * (c.width + 1);
            for (int x = 0; x < c.width; ++x)
                differing += a[x] != b[x];
            differing += b[c.width] != 0x5a5a5a5a;
        }
    }
    SDL_FreeSurface(bySdl);
    return differing;
}

// A picture of seeded noise, every byte of every channel.
SDL_Surface* noise(int width, int height, std::uint32_t seed) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(seed);
    auto* bytes = static_cast<std::uint8_t*>(picture->pixels);
    for (int i = 0; i < picture->pitch * picture->h; ++i)
        bytes[i] = static_cast<std::uint8_t>(random());
    return picture;
}

// `c` of `picture` stretched by both of our paths; where SSE2 is missing only the portable one.
void expectSdlsBytes(SDL_Surface* picture, const Case& c) {
    EXPECT_EQ(differingPixels(picture, c, Path::Portable), 0) << "portable";
#if defined(__SSE2__)
    EXPECT_EQ(differingPixels(picture, c, Path::Sse2), 0) << "SSE2";
#endif
}

// `c` stretched from noise.
void expectSdlsBytes(const Case& c, std::uint32_t seed) {
    SDL_Surface* picture = noise(c.pictureW, c.pictureH, seed);
    expectSdlsBytes(picture, c);
    SDL_FreeSurface(picture);
}

TEST(LinearStretchTest, ChosenSizesGiveSdlsBytes) {
    const Case cases[] = {
        {640, 1280, {0, 0, 640, 1280}, 1080, 2160},  // a mode's background on a tall phone
        {640, 640, {0, 0, 640, 640}, 1080, 1080},    // its board
        {640, 1136, {0, 0, 640, 1136}, 540, 959},    // made smaller
        {64, 64, {10, 7, 30, 41}, 300, 17},          // a part, much wider, lower
        {2, 2, {0, 0, 2, 2}, 97, 3},                 // the smallest part taken
        {50, 3, {0, 1, 50, 2}, 1, 1},                // to a single pixel
        {33, 33, {1, 1, 31, 31}, 31, 62},            // one side kept
        {8, 300, {3, 0, 5, 300}, 4099, 5},           // wider than a screen
        {30000, 2, {0, 0, 30000, 2}, 3, 1},          // positions past 2^31 after the last pixel
    };
    std::uint32_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.part.w << "x" << c.part.h << " to " << c.width << "x" << c.height);
        expectSdlsBytes(c, seed++);
    }
}

TEST(LinearStretchTest, TheGamesBackgroundsAtPhoneSizesGiveSdlsBytes) {
    // The pictures' RGBA bytes taken as ARGB: the arithmetic is the same on every channel.
    const struct {
        const char* file;
        int width, height;
    } stretches[] = {{"images/bg_game.png", 1080, 2160},
                     {"images/bg_menu.png", 1080, 2160},
                     {"images/grid.png", 1080, 1080},
                     {"images/bg_game.png", 540, 1080},
                     {"images/grid.png", 506, 506}};
    for (const auto& s : stretches) {
        SCOPED_TRACE(testing::Message() << s.file << " to " << s.width << "x" << s.height);
        const auto bytes =
            engine::Resources::readFileAtPath(std::string(PROJECT_RESOURCES_DIR) + "/" + s.file);
        ASSERT_TRUE(bytes);
        const auto image = engine::decodeImage(*bytes);
        ASSERT_TRUE(image);
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 32,
                                                              SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < image->height; ++y) {
            std::memcpy(static_cast<std::uint8_t*>(picture->pixels) + y * picture->pitch,
                        image->rgba.data() + static_cast<std::size_t>(y) * image->width * 4,
                        static_cast<std::size_t>(image->width) * 4);
        }
        const Case c{
            image->width, image->height, {0, 0, image->width, image->height}, s.width, s.height};
        expectSdlsBytes(picture, c);
        SDL_FreeSurface(picture);
    }
}

TEST(LinearStretchTest, SeededRandomPartsAndSizesGiveSdlsBytes) {
    std::mt19937 random(20270103);
    auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int i = 0; i < 1500; ++i) {
        Case c{};
        c.pictureW = between(2, 200);
        c.pictureH = between(2, 200);
        c.part.w = between(2, c.pictureW);
        c.part.h = between(2, c.pictureH);
        c.part.x = between(0, c.pictureW - c.part.w);
        c.part.y = between(0, c.pictureH - c.part.h);
        c.width = between(1, 400);
        c.height = between(1, 400);
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << c.part.w << "x" << c.part.h
                                        << " to " << c.width << "x" << c.height);
        expectSdlsBytes(c, static_cast<std::uint32_t>(i));
        if (HasFailure())
            return;
    }
}

TEST(LinearStretchTest, PartsItCannotTakeAreRefused) {
    // Room for a row of 65,536 pixels, or a column of as many, so a stretch not refused shows
    // in the pixels rather than writing past them.
    std::vector<std::uint32_t> picture(16 * 16, 0), out(65536, 0x11111111);
    const engine::linear_stretch::Pixels source{picture.data(), 16 * 4, 16, 16};
    struct Refused {
        int x, y, w, h, width, height;
    };
    for (const Refused& r :
         {Refused{0, 0, 1, 16, 32, 32}, Refused{0, 0, 16, 1, 32, 32}, Refused{1, 0, 16, 16, 32, 32},
          Refused{0, -1, 8, 8, 32, 32}, Refused{0, 0, 8, 8, 0, 32}, Refused{0, 0, 8, 8, 32, -1},
          // Over 65,535 pixels a side, as SDL refuses.
          Refused{0, 0, 8, 8, 65536, 1}, Refused{0, 0, 8, 8, 1, 65536}}) {
        for (Path path : {Path::Sse2, Path::Portable}) {
            EXPECT_FALSE(engine::linear_stretch::stretch(source, r.x, r.y, r.w, r.h, out.data(),
                                                         std::max(r.width, 1) * 4, r.width,
                                                         r.height, path));
        }
    }
    for (std::uint32_t p : out)
        ASSERT_EQ(p, 0x11111111u);
}

}  // namespace
