// With damage tracking the headless screen redraws only where a frame's draws differ from the
// last frame's; every frame must come out byte for byte as the frame drawn whole. Seeded random
// scenes change from frame to frame in every way drawing can (moving, appearing, disappearing,
// recoloured, faded, stretched, turned and mirrored pictures, another picture in the same place,
// another blending, labels, flat fills, triangles with a colour per corner, additive particles, a
// new drawing order, a new clear colour), with stretches of each kind
// (inside the screen and past its edge, smooth and not) and SDL's own paths among them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "RenderFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "sdl/SdlRenderer.h"

using namespace render_test;

namespace {

// A screen with bands above and below the design (show-all).
constexpr int kWidth = 180, kHeight = 300;
constexpr float kDesignWidth = 90, kDesignHeight = 120;
constexpr Color4B kBlack{0, 0, 0, 255};

RefPtr<Texture> picture(int w, int h, bool opaque, std::uint32_t seed) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            px.insert(px.end(), {static_cast<std::uint8_t>(x * 255 / w + seed),
                                 static_cast<std::uint8_t>(y * 255 / h),
                                 static_cast<std::uint8_t>((x ^ y) * 9 + seed),
                                 opaque ? std::uint8_t{255}
                                        : static_cast<std::uint8_t>((x * 7 + y * 3) % 256)});
        }
    }
    return Texture::createFromRGBA(w, h, std::move(px));
}

// One batch of triangles, in design units: flat ones or textured quads.
class Triangles final : public Node {
  public:
    RefPtr<Texture> texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BlendMode blend = BlendMode::Normal;
    void draw(Renderer& renderer, const AffineTransform&, std::uint8_t) override {
        if (!vertices.empty()) {
            renderer.drawTriangles(texture.get(), vertices.data(),
                                   static_cast<int>(vertices.size()), indices.data(),
                                   static_cast<int>(indices.size()), blend);
        }
    }
};

// One scene and its changes, the same for a seed whatever the renderer does.
class RandomScene {
  public:
    RandomScene(Scene& scene, std::uint32_t seed) : scene_(scene), random_(seed) {
        Resources::instance().setRoots({PROJECT_RESOURCES_DIR});
        Runtime::instance().setClearColor(kBlack);
        auto background = Sprite::createWithTexture(picture(64, 80, true, 3));
        background->setPosition(kDesignWidth / 2, kDesignHeight / 2);
        background->setScale(1.5f);  // past the design area: too large for the reused picture
        scene_.addChild(background);
        const RefPtr<Texture> textures[] = {picture(24, 16, true, 1), picture(20, 20, false, 2),
                                            picture(32, 12, false, 5), picture(40, 40, false, 7),
                                            quadrantTexture()};
        for (int i = 0; i < 14; ++i) {
            auto sprite = Sprite::createWithTexture(textures[i % 5]);
            scene_.addChild(sprite);
            sprites_.push_back(sprite);
            change(*sprite);
        }
        swapped_ = Sprite::createWithTexture(picture(20, 20, false, 0));
        swapped_->setPosition(60, 30);
        scene_.addChild(swapped_);
        fill_ = ColorLayer::create({20, 200, 90, 120}, {30, 20});
        scene_.addChild(fill_);
        triangles_ = makeRef<Triangles>();
        scene_.addChild(triangles_);
        label_ = Label::createWithBitmapFont("font/font_white.fnt", "Score 0");
        label_->setPosition(45, 100);
        scene_.addChild(label_);
    }

    // Changes some of the scene, or nothing (about one frame in four).
    void step() {
        if (chance(0.25))
            return;
        for (auto& sprite : sprites_) {
            if (chance(0.12))
                change(*sprite);
        }
        if (chance(0.2))
            label_->setString("Score " + std::to_string(pick(0, 100000)));
        if (chance(0.1))
            label_->setColor({static_cast<std::uint8_t>(pick(0, 255)), 200, 80});
        if (chance(0.15)) {
            fill_->setPosition(spot(), spot());
            fill_->setFillColor({static_cast<std::uint8_t>(pick(0, 255)), 90, 200,
                                 static_cast<std::uint8_t>(pick(0, 255))});
        }
        if (chance(0.15))
            shapes();
        if (chance(0.1))
            sprites_[pick(0, 13)]->setLocalZOrder(pick(-2, 2));
        // Only the picture, only the blending or only the clear colour changes.
        if (chance(0.1))
            swapped_->setTexture(picture(20, 20, false, static_cast<std::uint32_t>(pick(0, 255))));
        if (chance(0.1)) {
            Sprite& sprite = *sprites_[pick(0, 13)];
            sprite.setBlendMode(sprite.getBlendMode() == BlendMode::Additive ? BlendMode::Normal
                                                                             : BlendMode::Additive);
        }
        if (chance(0.03))
            Runtime::instance().setClearColor({0, static_cast<std::uint8_t>(pick(0, 40)), 0, 255});
        if (!particles_ && chance(0.1))
            burst();
        if (particles_ && chance(0.1)) {
            particles_->removeFromParent();
            particles_ = nullptr;
        }
    }

  private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    float spot() { return std::uniform_real_distribution<float>(-10, 100)(random_); }

    void change(Sprite& sprite) {
        sprite.setVisible(!chance(0.15));
        sprite.setPosition(spot(), spot() * 1.2f);
        // Whole pixels and fractions of them, one for one, stretched and shrunk.
        const float scales[] = {1, 1, 0.5f, 1.5f, 2.25f, 3.7f, 0.8f};
        sprite.setScale(scales[pick(0, 6)]);
        if (chance(0.2))
            sprite.setScaleX(scales[pick(0, 6)]);
        const float turns[] = {0, 0, 0, 90, 180, 270, 30, -12.5f};
        sprite.setRotation(turns[pick(0, 7)]);
        sprite.setFlippedX(chance(0.15));
        sprite.setOpacity(chance(0.5) ? 255 : static_cast<std::uint8_t>(pick(0, 255)));
        sprite.setColor(chance(0.6) ? Color3B{255, 255, 255}
                                    : Color3B{static_cast<std::uint8_t>(pick(0, 255)), 160,
                                              static_cast<std::uint8_t>(pick(0, 255))});
        sprite.setBlendMode(chance(0.2) ? BlendMode::Additive : BlendMode::Normal);
    }

    void shapes() {
        triangles_->vertices.clear();
        triangles_->indices.clear();
        triangles_->texture = nullptr;
        if (chance(0.5)) {
            quads();
            return;
        }
        const int count = pick(0, 3);
        const bool oneColour = chance(0.5);
        for (int i = 0; i < count * 3; ++i) {
            const Color4B c{static_cast<std::uint8_t>(pick(0, 255)),
                            static_cast<std::uint8_t>(pick(0, 255)), 60,
                            static_cast<std::uint8_t>(pick(0, 255))};
            triangles_->vertices.push_back(
                {{spot(), spot()}, oneColour && i % 3 ? triangles_->vertices.back().color : c, {}});
        }
    }

    // Upright quads whose shared edge runs from the top left to the bottom right: SDL copies
    // each as a stretched rectangle, and so draws the whole batch.
    void quads() {
        triangles_->texture = dot_;
        triangles_->blend = chance(0.5) ? BlendMode::Additive : BlendMode::Normal;
        const int count = pick(1, 6);
        for (int i = 0; i < count; ++i) {
            const float x = spot(), y = spot(), size = static_cast<float>(pick(3, 20));
            const Color4B c{255, static_cast<std::uint8_t>(pick(0, 255)), 90,
                            static_cast<std::uint8_t>(pick(60, 255))};
            const int first = static_cast<int>(triangles_->vertices.size());
            triangles_->vertices.insert(triangles_->vertices.end(),
                                        {{{x, y + size}, c, {0, 0}},
                                         {{x + size, y + size}, c, {1, 0}},
                                         {{x + size, y}, c, {1, 1}},
                                         {{x, y}, c, {0, 1}}});
            for (int k : {0, 1, 2, 0, 2, 3})
                triangles_->indices.push_back(first + k);
        }
    }

    void burst() {
        ParticleDescription d;
        d.maxParticles = 40;
        d.life = 1;
        d.speed = 30;
        d.angleVariance = 180;
        d.startSize = 12;
        d.startSizeVariance = 6;
        d.endSize = 3;
        // Turned a quarter, each quad's shared edge runs from its top left to its bottom right:
        // SDL copies it as a stretched rectangle, and draws the whole batch.
        d.startSpin = d.endSpin = chance(0.5) ? 90.0f : 0.0f;
        d.startColor = {1, 0.6f, 0.2f, 1};
        d.endColor = {0.2f, 0.4f, 1, 0};
        d.blend = chance(0.7) ? BlendMode::Additive : BlendMode::Normal;
        particles_ = ParticleSystem::createWithDescription(d);
        particles_->setRandomSeed(static_cast<std::uint32_t>(pick(1, 1000)));
        particles_->setPosition(spot(), spot());
        scene_.addChild(particles_);
    }

    Scene& scene_;
    std::mt19937 random_;
    std::vector<RefPtr<Sprite>> sprites_;
    RefPtr<Sprite> swapped_;  // the same place and size, another picture now and then
    RefPtr<ColorLayer> fill_;
    RefPtr<Triangles> triangles_;
    RefPtr<Texture> dot_ = picture(12, 12, false, 9);
    RefPtr<Label> label_;
    RefPtr<ParticleSystem> particles_;
};

class FrameDamageTest : public RenderFixture {
  protected:
    SdlRenderer& renderer() { return dynamic_cast<SdlRenderer&>(platform_->renderer()); }

    struct Run {
        std::vector<Image> frames;
        int drawnInPart = 0, unchanged = 0;
    };
    Run play(std::uint32_t seed, bool damage, int frames) {
        useScreen(kWidth, kHeight, kDesignWidth, kDesignHeight);
        renderer().setDamageTracking(damage);
        RandomScene scene(*scene_, seed);
        Run run;
        for (int i = 0; i < frames; ++i) {
            scene.step();
            run.frames.push_back(draw());
            if (!renderer().redrewWhole()) {
                ++run.drawnInPart;
                run.unchanged += renderer().redrawn().empty();
            }
        }
        Runtime::instance().setClearColor(kBlack);  // the engine's reset keeps it
        return run;
    }
};

TEST_F(FrameDamageTest, FramesDrawnInPartAreTheFramesDrawnWhole) {
    int drawnInPart = 0, unchanged = 0, frames = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Run whole = play(seed, false, 90);
        const Run damage = play(seed, true, 90);
        EXPECT_EQ(whole.drawnInPart, 0);
        for (std::size_t i = 0; i < whole.frames.size(); ++i) {
            const PixelBytes& want = whole.frames[i].rgba;
            const PixelBytes& got = damage.frames[i].rgba;
            ASSERT_EQ(got.size(), want.size());
            std::size_t at = 0;
            while (at < want.size() && got[at] == want[at])
                ++at;
            ASSERT_EQ(at, want.size()) << "frame " << i << " differs at pixel (" << at / 4 % kWidth
                                       << ", " << at / 4 / kWidth << ")";
        }
        drawnInPart += damage.drawnInPart;
        unchanged += damage.unchanged;
        frames += static_cast<int>(damage.frames.size());
    }
    // The comparison shows something only when frames are drawn in part.
    EXPECT_GT(drawnInPart, frames / 2);
    EXPECT_GT(unchanged, frames / 10);
}

// A stretched background drawn by our copy from the memory it was stretched into clips exactly:
// a small sprite moving over it redraws a rectangle around the sprite, not the background.
TEST_F(FrameDamageTest, AStretchedBackgroundDoesNotGrowWhatIsRedrawn) {
    useScreen(kWidth, kHeight, kDesignWidth, kDesignHeight);
    auto background = Sprite::createWithTexture(picture(64, 80, true, 3));
    background->setPosition(kDesignWidth / 2, kDesignHeight / 2);
    background->setScale(1.5f);  // past the screen's edge: stretched into memory
    scene_->addChild(background);
    auto sprite = Sprite::createWithTexture(picture(8, 8, true, 1));
    sprite->setPosition(30, 60);
    scene_->addChild(sprite);
    draw();
    draw();
    sprite->setPosition(32, 60);
    draw();
    ASSERT_FALSE(renderer().redrewWhole());
    ASSERT_FALSE(renderer().redrawn().empty());
    for (const SDL_Rect& r : renderer().redrawn()) {
        EXPECT_LE(r.w, 30) << r.x << ", " << r.y << ", " << r.w << " x " << r.h;
        EXPECT_LE(r.h, 30) << r.x << ", " << r.y << ", " << r.w << " x " << r.h;
    }
}

}  // namespace
