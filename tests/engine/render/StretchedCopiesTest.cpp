// The software renderer keeps a picture stretched to a size it is drawn at more than once, so
// later frames copy it instead of stretching again; a size drawn once (a scale animation's) is
// stretched into one reused picture and not kept, but for the first size of a picture too large
// for the reused one. What is kept stays under one budget for all pictures, goes with its
// picture, and never changes a pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderFixture.h"
#include "engine/runtime/SpareTime.h"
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

    // A scene to open: a background too large for the reused picture (kept from its first
    // draw), a panel stretched for one draw, a picture drawn one for one and one of one colour.
    struct Opening {
        RefPtr<Scene> scene = Scene::create();
        RefPtr<Texture> background = softPicture(), panel = softPicture();
    };
    Opening opening() {
        Opening o;
        auto background = Sprite::createWithTexture(o.background);
        background->setPosition({16, 24});
        background->setScale(2.5f);
        auto panel = Sprite::createWithTexture(o.panel);
        panel->setPosition({12, 30});
        panel->setScale(1.6f);
        panel->setOpacity(170);
        auto plain = Sprite::createWithTexture(softPicture());
        plain->setPosition({20, 10});
        auto flat = Sprite::createWithTexture(solidTexture(4, 4, kGreen));
        flat->setPosition({6, 6});
        for (const auto& node : {background, panel, plain, flat})
            o.scene->addChild(node);
        return o;
    }
    // Sets `next` to run after a frame of the first scene, with the headless loop's spare time
    // between the two frames, warming or not.
    void replaceAfterAFrame(const RefPtr<Scene>& next, bool warming) {
        draw();
        Runtime::instance().replaceScene(next);
        if (!warming)
            Runtime::instance().spareTime().remove(Runtime::kWarmingWork);
        Runtime::instance().spareTime().runSteps(SpareTime::kHeadlessStepsBetweenFrames);
    }
};

TEST_F(StretchedCopiesTest, AWarmedOpeningDrawsAndKeepsWhatItWouldHaveWithoutWarming) {
    struct Frames {
        std::vector<Image> images;
        std::vector<std::size_t> bytes;
        std::vector<std::uint64_t> made;
        std::vector<int> calls;
    };
    const auto run = [this](bool warming) {
        useScreen(64, 96, 32, 48);
        scene_->addChild(Sprite::createWithTexture(softPicture()));
        const Opening o = opening();
        replaceAfterAFrame(o.scene, warming);
        Frames f;
        for (int i = 0; i < 4; ++i) {
            if (i == 1)
                o.scene->getChildren().front()->setVisible(false);  // the background
            f.images.push_back(draw());
            f.bytes.push_back(renderer().stretchedBytes());
            f.made.push_back(renderer().stretchedCopiesMade());
            f.calls.push_back(drawCalls());
        }
        return f;
    };
    const Frames without = run(false);
    const Frames with = run(true);
    for (std::size_t i = 0; i < with.images.size(); ++i) {
        EXPECT_TRUE(with.images[i].rgba == without.images[i].rgba) << "frame " << i;
        EXPECT_EQ(with.bytes[i], without.bytes[i]) << "frame " << i;
        EXPECT_EQ(with.made[i], without.made[i]) << "frame " << i;
        EXPECT_EQ(with.calls[i], without.calls[i]) << "frame " << i;
    }
    EXPECT_EQ(with.bytes[0], 80u * 80 * 4) << "the background, kept from its first draw";
    EXPECT_LT(with.bytes[2], 80u * 80 * 4) << "not drawn in the next frame, it goes";
}

TEST_F(StretchedCopiesTest, WarmingDoesNotFreeACopyTheOpeningSharesWithTheSceneBefore) {
    // Both scenes draw one background at one size; the opening adds a second as large, with no
    // room beside it: it is stretched for its draw, warmed or not, and the shared copy stays.
    const auto run = [this](bool warming) {
        useScreen(64, 96, 32, 48);
        const RefPtr<Texture> shared = softPicture();
        const auto background = [](const RefPtr<Texture>& picture) {
            auto sprite = Sprite::createWithTexture(picture);
            sprite->setPosition({16, 24});
            sprite->setScale(2.5f);  // 80 x 80 pixels, more than half the budget
            return sprite;
        };
        scene_->addChild(background(shared));
        draw();
        auto next = Scene::create();
        next->addChild(background(shared));
        next->addChild(background(softPicture()));
        replaceAfterAFrame(next, warming);
        std::vector<std::uint64_t> made;
        for (int i = 0; i < 3; ++i) {
            draw();
            made.push_back(renderer().stretchedCopiesMade());
        }
        return made;
    };
    EXPECT_EQ(run(true), run(false));
}

TEST_F(StretchedCopiesTest, ACopyAWarmedSceneSharedGoesAsUsualWhenAnotherSceneRunsInstead) {
    // The background is kept from its one draw; the scene warmed draws it too, and is replaced
    // by an empty one before it enters: the copy goes when it would have without warming.
    const auto run = [this](bool warming) {
        useScreen(64, 96, 32, 48);
        const RefPtr<Texture> shared = softPicture();
        const auto background = [&shared] {
            auto sprite = Sprite::createWithTexture(shared);
            sprite->setPosition({16, 24});
            sprite->setScale(2.5f);
            return sprite;
        };
        scene_->addChild(background());
        auto next = Scene::create();
        next->addChild(background());
        replaceAfterAFrame(next, warming);
        Runtime::instance().replaceScene(Scene::create());
        std::vector<std::size_t> bytes;
        for (int i = 0; i < 3; ++i) {
            draw();
            bytes.push_back(renderer().stretchedBytes());
        }
        return bytes;
    };
    const std::vector<std::size_t> without = run(false);
    EXPECT_EQ(without.back(), 0u);
    EXPECT_EQ(run(true), without);
}

TEST_F(StretchedCopiesTest, WarmingMakesTheOpeningsCopiesAheadAndForgetsThemUndrawn) {
    const Opening o = opening();
    replaceAfterAFrame(o.scene, true);
    EXPECT_NE(o.background->deviceCopy(renderer().id()), nullptr);
    EXPECT_NE(o.panel->deviceCopy(renderer().id()), nullptr);
    EXPECT_EQ(renderer().stretchedBytes(), 80u * 80 * 4) << "the background only";
    EXPECT_EQ(renderer().stretchedCopiesMade(), 1u);
    EXPECT_EQ(drawCalls(), 0) << "the warming counts no draw";

    // Another scene runs instead: the copy made for the frame that does not draw it goes.
    Runtime::instance().replaceScene(Scene::create());
    draw();
    EXPECT_EQ(renderer().stretchedBytes(), 80u * 80 * 4);
    draw();
    EXPECT_EQ(renderer().stretchedBytes(), 0u);
}

TEST_F(StretchedCopiesTest, AWarmingPassLeavesTheScreenAndTheDrawCountAsTheyWere) {
    // The screen keeps its pixels from frame to frame: what a pass wrote would stay wherever the
    // next frame redraws nothing. Each way a draw can go is there: a kept stretch, one for one
    // draws, a stretch for one draw, and triangles (a turned picture).
    scene_->addChild(Sprite::createWithTexture(softPicture()));
    const Image before = draw();
    const int calls = drawCalls();
    const Opening o = opening();
    auto turned = Sprite::createWithTexture(softPicture());
    turned->setPosition({16, 30});
    turned->setRotation(30);
    o.scene->addChild(turned);
    Runtime::instance().replaceScene(o.scene);
    EXPECT_GT(Runtime::instance().spareTime().runSteps(SpareTime::kHeadlessStepsBetweenFrames), 0);
    EXPECT_NE(turned->getTexture()->deviceCopy(renderer().id()), nullptr) << "it was warmed";
    EXPECT_TRUE(platform_->readPixels().rgba == before.rgba);
    EXPECT_EQ(drawCalls(), calls);
}

TEST_F(StretchedCopiesTest, ASizeDrawnAgainIsKeptAndGivesTheSamePixels) {
    auto sprite = Sprite::createWithTexture(softPicture());
    sprite->setPosition({16, 24});
    sprite->setScale(1.7f);
    sprite->setOpacity(200);
    scene_->addChild(sprite);
    const Image first = draw();
    EXPECT_EQ(renderer().stretchedBytes(), 0u) << "a size drawn once is not kept";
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

TEST_F(StretchedCopiesTest, AKeptCopyIsHandedToSdlWhileTheScreenIsNotOursToDrawOn) {
    // A copy kept in memory for our own copy onto the screen; then the SDL renderer is given a
    // logical size (the screen's own, so SDL draws the same pixels), which leaves the drawing to
    // SDL: the copy goes to it in a texture, without being stretched again.
    auto sprite = Sprite::createWithTexture(softPicture());
    sprite->setPosition({16, 24});
    sprite->setScale(2.2f);
    sprite->setOpacity(150);
    scene_->addChild(sprite);
    const Image first = draw();
    draw();
    const std::uint64_t made = renderer().stretchedCopiesMade();
    const std::size_t kept = renderer().stretchedBytes();
    ASSERT_GT(kept, 0u);
    SDL_Renderer* sdl = renderer().sdlRenderer();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    SDL_RenderSetLogicalSize(sdl, w, h);
    EXPECT_EQ(draw().rgba, first.rgba) << "drawn by SDL";
    SDL_RenderSetLogicalSize(sdl, 0, 0);
    EXPECT_EQ(draw().rgba, first.rgba) << "drawn by our copy again";
    EXPECT_EQ(renderer().stretchedCopiesMade(), made);
    EXPECT_EQ(renderer().stretchedBytes(), kept);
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

TEST_F(StretchedCopiesTest, ALargePictureIsKeptFromItsFirstDrawForTheNextFrameOnly) {
    // More than a quarter of the budget (the 64 x 96 screen's two screens of bytes): too large
    // for the reused picture, so it is kept at once, as long as the next frame draws it again.
    auto background = Sprite::createWithTexture(softPicture());
    background->setPosition({16, 24});
    background->setScale(2.5f);  // 80 x 80 pixels, past the screen's edges
    scene_->addChild(background);
    const Image first = draw();
    const std::size_t kept = renderer().stretchedBytes();
    EXPECT_EQ(kept, 80u * 80 * 4);
    EXPECT_EQ(draw().rgba, first.rgba);
    EXPECT_EQ(draw().rgba, first.rgba);
    EXPECT_EQ(renderer().stretchedBytes(), kept) << "drawn again, it stays";

    auto once = Sprite::createWithTexture(softPicture());
    once->setPosition({16, 24});
    once->setScale(2.1f);  // 67 x 67 pixels: both fit the budget
    scene_->addChild(once);
    draw();
    EXPECT_GT(renderer().stretchedBytes(), kept);
    once->setVisible(false);
    draw();
    draw();
    EXPECT_EQ(renderer().stretchedBytes(), kept) << "not drawn in the next frame, it goes";

    // A scale animation of a large picture keeps none of its later sizes.
    once->setVisible(true);
    for (int i = 0; i < 20; ++i) {
        once->setScale(2.15f + static_cast<float>(i) * 0.05f);
        draw();
        EXPECT_LE(renderer().stretchedBytes(), renderer().stretchedBudget());
    }
    EXPECT_EQ(renderer().stretchedBytes(), kept);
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

TEST_F(StretchedCopiesTest, APictureDrawnEveryFrameOutlastsOnesNoLongerDrawn) {
    // A background drawn every frame (about half the budget) and panels of one size (about a
    // fifth each), a new one shown for two frames after the other: the third panel needs room,
    // and the panel no longer drawn gives it, not the background.
    auto background = Sprite::createWithTexture(softPicture());
    background->setPosition({16, 24});
    background->setScale(2.4f);
    scene_->addChild(background);
    std::vector<RefPtr<Sprite>> panels;
    for (int i = 0; i < 3; ++i) {
        panels.push_back(Sprite::createWithTexture(softPicture()));
        panels.back()->setPosition({16, 24});
        panels.back()->setScale(1.6f);
        panels.back()->setVisible(false);
        scene_->addChild(panels.back());
    }
    draw();
    draw();
    const std::size_t backgroundBytes = renderer().stretchedBytes();
    ASSERT_GT(backgroundBytes, renderer().stretchedBudget() * 2 / 5);
    std::size_t panelBytes = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            panels[i - 1]->setVisible(false);
        panels[i]->setVisible(true);
        draw();
        draw();
        if (i == 0)
            panelBytes = renderer().stretchedBytes() - backgroundBytes;
    }
    ASSERT_GT(backgroundBytes + 3 * panelBytes, renderer().stretchedBudget()) << "no room for all";
    EXPECT_EQ(renderer().stretchedBytes(), backgroundBytes + 2 * panelBytes);
}

TEST_F(StretchedCopiesTest, PicturesThatDoNotAllFitAreNotMadeAgainEachFrame) {
    // Three pictures of some two fifths of the budget each, drawn every frame: the two kept
    // stay and the third is stretched for its draw, rather than each frame freeing a copy that
    // is drawn later in it to make one.
    std::vector<RefPtr<Sprite>> sprites;
    for (int i = 0; i < 3; ++i) {
        sprites.push_back(Sprite::createWithTexture(softPicture()));
        sprites.back()->setPosition({16, 24});
        sprites.back()->setScale(2.2f);
        scene_->addChild(sprites.back());
    }
    std::vector<Image> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(draw());
    const std::uint64_t made = renderer().stretchedCopiesMade();
    for (int i = 0; i < 3; ++i)
        frames.push_back(draw());
    EXPECT_EQ(renderer().stretchedCopiesMade(), made);
    EXPECT_LE(renderer().stretchedBytes(), renderer().stretchedBudget());
    EXPECT_GT(renderer().stretchedBytes(), renderer().stretchedBudget() / 2) << "two are kept";
    for (const Image& frame : frames)
        EXPECT_EQ(frame.rgba, frames[0].rgba);
}

}  // namespace
