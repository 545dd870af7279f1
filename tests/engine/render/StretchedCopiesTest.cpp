// The software renderer keeps a picture stretched to a size it is drawn at more than once, so
// later frames copy it instead of stretching again; a size drawn once (a scale animation's) is
// left to SDL. What is kept stays under one budget for all pictures, goes with its picture, and
// never changes a pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderFixture.h"
#include "engine/scene/Sprite.h"
#include "sdl/SdlRenderer.h"

using namespace render_test;

namespace {

// Soft-edged colours, so that stretching, blending and fading all show.
RefPtr<Texture> softPicture() {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            px.insert(px.end(),
                      {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16),
                       static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(40 + x * 12)});
        }
    }
    return Texture::createFromRGBA(16, 16, std::move(px));
}

class StretchedCopiesTest : public RenderFixture {
  protected:
    SdlRenderer& renderer() { return dynamic_cast<SdlRenderer&>(platform_->renderer()); }
};

TEST_F(StretchedCopiesTest, ASizeDrawnAgainIsKeptAndGivesTheSamePixels) {
    auto sprite = Sprite::createWithTexture(softPicture());
    sprite->setPosition({16, 24});
    sprite->setScale(1.7f);
    sprite->setOpacity(200);
    scene_->addChild(sprite);
    const Image first = draw();
    EXPECT_EQ(renderer().stretchedBytes(), 0u) << "a size drawn once is SDL's to stretch";
    const Image second = draw();
    EXPECT_GT(renderer().stretchedBytes(), 0u);
    const std::size_t kept = renderer().stretchedBytes();
    const Image third = draw();
    EXPECT_EQ(renderer().stretchedBytes(), kept) << "one copy for one size";
    EXPECT_EQ(second.rgba, first.rgba);
    EXPECT_EQ(third.rgba, first.rgba);

    sprite->removeFromParent();
    sprite = nullptr;
    draw();
    EXPECT_EQ(renderer().stretchedBytes(), 0u) << "the copy goes with its picture";
}

TEST_F(StretchedCopiesTest, PicturesStretchedForOneDrawGiveTheKeptCopiesPixels) {
    // New sizes in one frame go one after another through one reused picture, drawn by our
    // copy or (additive) queued for SDL; the next frame draws the same sizes from kept copies.
    const struct {
        float scale;
        BlendMode blend;
        std::uint8_t opacity;
    } kinds[] = {{1.7f, BlendMode::Additive, 255},
                 {2.3f, BlendMode::Normal, 255},
                 {1.4f, BlendMode::Additive, 180},
                 {2.9f, BlendMode::Normal, 120}};
    std::vector<RefPtr<Sprite>> sprites;
    for (const auto& k : kinds) {
        auto sprite = Sprite::createWithTexture(softPicture());
        sprite->setPosition({16, 24});
        sprite->setScale(k.scale);
        sprite->setBlendMode(k.blend);
        sprite->setOpacity(k.opacity);
        scene_->addChild(sprite);
        sprites.push_back(sprite);
    }
    const Image once = draw();
    const Image kept = draw();
    EXPECT_GT(renderer().stretchedBytes(), 0u);
    EXPECT_EQ(once.rgba, kept.rgba);
}

TEST_F(StretchedCopiesTest, AScaleAnimationKeepsNothing) {
    auto sprite = Sprite::createWithTexture(softPicture());
    sprite->setPosition({16, 24});
    scene_->addChild(sprite);
    for (int i = 0; i < 40; ++i) {
        sprite->setScale(1.2f + static_cast<float>(i) * 0.05f);
        draw();
    }
    EXPECT_EQ(renderer().stretchedBytes(), 0u);
}

TEST_F(StretchedCopiesTest, ManySizesStayUnderTheBudgetAndTheLatestAreKept) {
    // More sizes, each drawn frame after frame, than the budget holds.
    std::vector<RefPtr<Sprite>> sprites;
    for (int i = 0; i < 30; ++i) {
        auto sprite = Sprite::createWithTexture(softPicture());
        sprite->setPosition({16, 24});
        sprite->setScale(1.5f + static_cast<float>(i) * 0.1f);
        scene_->addChild(sprite);
        sprites.push_back(sprite);
    }
    std::vector<Image> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back(draw());
        EXPECT_LE(renderer().stretchedBytes(), renderer().stretchedBudget());
    }
    EXPECT_GT(renderer().stretchedBytes(), renderer().stretchedBudget() / 2);
    for (const Image& frame : frames)
        EXPECT_EQ(frame.rgba, frames[0].rgba);
}

}  // namespace
