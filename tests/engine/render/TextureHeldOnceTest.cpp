// A picture drawn by a software renderer is held once, by its device copy: the texture's RGBA
// is freed, read back byte for byte when asked for, and handed back to the texture when its
// renderer goes, so that a later renderer still gets the picture. Frames drawn without the RGBA
// keep every pixel (PixelsKeptTest's checksums, taken while textures kept it, hold as well).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "RenderFixture.h"
#include "engine/scene/Sprite.h"
#include "sdl/SdlRenderer.h"

using namespace render_test;

namespace {

// Noise under every alpha, clear texels with colours of their own included: a read-back that
// loses a colour under alpha 0 or rounds a channel shows.
PixelBytes noise(int w, int h, std::uint32_t seed) {
    std::mt19937 random(seed);
    PixelBytes px(static_cast<std::size_t>(w) * h * 4);
    for (std::uint8_t& byte : px)
        byte = static_cast<std::uint8_t>(random());
    for (std::size_t i = 3; i < px.size(); i += 16)
        px[i] = 0;
    return px;
}

// The picture three ways: one for one (our copy), stretched (a stretched copy) and turned (our
// triangles), on a screen of its own, as the runtime's renderer.
struct Screen {
    explicit Screen(const RefPtr<Texture>& texture)
        : platform(std::make_unique<HeadlessPlatform>(64, 96)) {
        Runtime::instance().setDesignResolution(32, 48, ResolutionPolicy::ShowAll);
        auto scene = Scene::create();
        const auto add = [&](Vec2 at, float scale, float rotation) {
            auto sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(at);
            sprite->setScale(scale);
            sprite->setRotation(rotation);
            scene->addChild(sprite);
        };
        add({8, 8}, 0.5f, 0);  // two pixels a unit
        add({20, 20}, 1.7f, 0);
        add({12, 36}, 1.2f, 33);
        Runtime::instance().runWithScene(scene);
    }
    Image draw() {
        platform->stepFrames(1);
        return platform->readPixels();
    }
    std::unique_ptr<HeadlessPlatform> platform;
};

class TextureHeldOnceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetEngine();
        setLogEcho(false);
    }
    void TearDown() override {
        resetEngine();
        setLogEcho(true);
    }
};

TEST_F(TextureHeldOnceTest, ADrawnPictureIsFreedReadBackExactlyAndDrawnTheSame) {
    const PixelBytes bytes = noise(12, 10, 7);
    auto texture = Texture::createFromRGBA(12, 10, bytes);
    Screen screen(texture);
    ASSERT_TRUE(texture->holdsPixels());
    const Image first = screen.draw();
    EXPECT_FALSE(texture->holdsPixels()) << "the device copy holds the picture alone";
    int coloured = 0;
    for (std::size_t i = 0; i < first.rgba.size(); i += 4)
        coloured += (first.rgba[i] | first.rgba[i + 1] | first.rgba[i + 2]) != 0;
    ASSERT_GT(coloured, 3 * 100) << "the three pictures are drawn";
    const Image second = screen.draw();
    EXPECT_EQ(second.rgba, first.rgba);

    EXPECT_EQ(texture->pixels(), bytes) << "read back from the device copy";
    EXPECT_TRUE(texture->holdsPixels());
    EXPECT_EQ(screen.draw().rgba, first.rgba);
    EXPECT_EQ(logLinesMentioning("lost its pixels"), 0);
}

TEST_F(TextureHeldOnceTest, ARendererThatGoesHandsThePictureBackAndANewOneDrawsIt) {
    const PixelBytes bytes = noise(9, 14, 3);
    auto texture = Texture::createFromRGBA(9, 14, bytes);
    Image drawn;
    {
        Screen first(texture);
        drawn = first.draw();
        ASSERT_FALSE(texture->holdsPixels());
        // A second renderer while the first still runs: its copy is made from the first's,
        // which goes; the first renderer's end then has nothing of this texture to hand back.
        Screen second(texture);
        EXPECT_EQ(second.draw().rgba, drawn.rgba);
        EXPECT_FALSE(texture->holdsPixels());
        first.platform.reset();
        EXPECT_FALSE(texture->holdsPixels()) << "held by the second renderer's copy";
        EXPECT_EQ(second.draw().rgba, drawn.rgba);
    }
    EXPECT_TRUE(texture->holdsPixels()) << "handed back by the renderer that went";
    EXPECT_EQ(texture->pixels(), bytes);
    resetEngine();
    Screen again(texture);
    EXPECT_EQ(again.draw().rgba, drawn.rgba);
}

TEST_F(TextureHeldOnceTest, APictureMadeReadyAndNeverDrawnIsHandedBackWhenItsRendererGoes) {
    const PixelBytes bytes = noise(9, 14, 5);
    auto texture = Texture::createFromRGBA(9, 14, bytes);
    {
        HeadlessPlatform platform(64, 96);
        platform.renderer().makeReady(*texture);
        EXPECT_NE(texture->deviceCopy(dynamic_cast<SdlRenderer&>(platform.renderer()).id()),
                  nullptr);
        EXPECT_FALSE(texture->holdsPixels()) << "held by its device copy alone";
    }
    EXPECT_TRUE(texture->holdsPixels());
    EXPECT_EQ(texture->pixels(), bytes);

    // A renderer without SDL's makes no copy, and the picture keeps its pixels.
    SdlRenderer none(nullptr, nullptr);
    none.makeReady(*texture);
    EXPECT_EQ(texture->deviceCopy(none.id()), nullptr);
    EXPECT_TRUE(texture->holdsPixels());
}

}  // namespace
