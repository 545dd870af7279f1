// Colours, sizes, blending, texture and where particles are drawn.
#include <algorithm>

#include "ParticleTestSupport.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using particle_test::dict;
using particle_test::ParticleTest;
using particle_test::rgba;

namespace {

// One still particle per system, living 1 s: its quad is easy to read back.
ValueMap stillParticle() {
    // At 100 per second, one frame of 1/60 s is owed about 1.7 particles, so the first step
    // already fills the cap of 1 and no second quad appears beside it.
    return {
        {"maxParticles", 1}, {"emissionRate", 100}, {"life", 1.0}, {"speed", 0}, {"startSize", 10}};
}

// The mean of the corners; the quad must not be empty, as the sum is divided by its size.
Vec2 centre(const std::vector<Vertex>& quad) {
    Vec2 sum;
    for (const auto& v : quad)
        sum += v.position;
    return sum * (1.0f / static_cast<float>(quad.size()));
}

}  // namespace

using AppearanceTest = ParticleTest;

// A particle is drawn at age 0 in its birth frame, so after 1 + n steps its age is n/60 s.
TEST_F(AppearanceTest, ColourGoesFromStartToEndOverALife) {
    ValueMap d = stillParticle();
    d["startColor"] = rgba(0, 1, 0, 1);  // the code below overrides the file's colours
    d["endColor"] = rgba(0, 1, 0, 1);
    auto system = ParticleSystem::createFromValue(dict(d));
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({0, 0, 1, 0});
    scene->addChild(system);

    step();
    ASSERT_EQ(renderer.batches.size(), 1u);
    EXPECT_EQ(renderer.batches[0].vertices[0].color, (Color4B{255, 0, 0, 255}));

    step(30);  // half its life
    const Color4B mid = renderer.batches.at(0).vertices[0].color;
    EXPECT_NEAR(mid.r, 128, 1);
    EXPECT_EQ(mid.g, 0);
    EXPECT_NEAR(mid.b, 128, 1);
    EXPECT_NEAR(mid.a, 128, 1);

    // At age 59/60, the last frame before death, red is 255/60, about 4.25, and blue about 250.75,
    // hence the limits of 5 and 250.
    step(29);
    const Color4B late = renderer.batches.at(0).vertices[0].color;
    EXPECT_LE(late.r, 5);
    EXPECT_GE(late.b, 250);
}

TEST_F(AppearanceTest, ColourVarianceSpreadsAroundTheStartColour) {
    // 6000 per second gives 100 births in one step. A single step is taken so that p.color still
    // holds the birth colour, before any fade.
    auto system = ParticleSystem::createFromValue(
        dict({{"maxParticles", 200}, {"emissionRate", 6000}, {"speed", 0}}));
    system->setStartColor({0.5f, 0.5f, 0.5f, 1});
    system->setStartColorVariance({0.2f, 0, 0, 0});
    scene->addChild(system);
    step();
    ASSERT_EQ(system->getParticleCount(), 100u);
    float lowest = 1, highest = 0;
    for (const auto& p : system->particles()) {
        lowest = std::min(lowest, p.color.r);
        highest = std::max(highest, p.color.r);
        EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    }
    // Red may lie from 0.5 - 0.2 to 0.5 + 0.2, with room for float rounding. A variance that
    // reached only one side of 0.5 would spread 0.2 at most and fail the last check.
    EXPECT_GE(lowest, 0.3f - 1e-6f);
    EXPECT_LE(highest, 0.7f + 1e-6f);
    EXPECT_GT(highest - lowest, 0.3f) << "a variance that spreads nothing";
}

TEST_F(AppearanceTest, SizeAndOpacityReachTheQuad) {
    ValueMap d = stillParticle();
    d["endSize"] = 30;
    auto system = ParticleSystem::createFromValue(dict(d));
    system->setPosition(100, 50);
    system->setOpacity(128);
    scene->addChild(system);
    // The birth frame and 30 more make half a life. The alpha of 128 is to come from the opacity
    // alone, so it relies on the default colours being opaque.
    step(31);
    const auto& quad = renderer.batches.at(0).vertices;
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_NEAR(quad[1].position.x - quad[0].position.x, 20, 0.1) << "halfway from 10 to 30";
    EXPECT_NEAR(centre(quad).x, 100, 1e-3);
    EXPECT_NEAR(centre(quad).y, 50, 1e-3);
    EXPECT_NEAR(quad[0].color.a, 128, 1);
}

TEST_F(AppearanceTest, AllParticlesOfASystemAreOneBatch) {
    auto system = ParticleSystem::createFromValue(
        dict({{"maxParticles", 40}, {"emissionRate", 600}, {"blend", "additive"}}));
    scene->addChild(system);
    // Ten births a frame would make 100 by now, so the cap of 40 comes into play; a full system is
    // 160 vertices and 240 indices.
    step(10);
    ASSERT_EQ(renderer.batches.size(), 1u);
    const auto& batch = renderer.batches[0];
    EXPECT_EQ(batch.vertices.size(), 4 * system->getParticleCount());
    EXPECT_EQ(batch.indices.size(), 6 * system->getParticleCount());
    EXPECT_EQ(batch.blend, BlendMode::Additive);
    ASSERT_NE(batch.texture, nullptr) << "the soft dot when no texture is named";
    EXPECT_GT(batch.texture->pixelWidth(), 0);
}

TEST_F(AppearanceTest, NormalBlendAndANamedTexture) {
    auto picture = Texture::createFromRGBA(2, 2, std::vector<std::uint8_t>(16, 255));
    // The cache outlives the test, so the entry is taken out again at the end.
    TextureCache::instance().add("test/spark.png", picture);
    ValueMap d = stillParticle();
    d["texture"] = "test/spark.png";
    auto system = ParticleSystem::createFromValue(dict(d));
    scene->addChild(system);
    step();
    ASSERT_EQ(renderer.batches.size(), 1u);
    EXPECT_EQ(renderer.batches[0].texture, picture.get());
    EXPECT_EQ(renderer.batches[0].blend, BlendMode::Normal);
    TextureCache::instance().remove("test/spark.png");
}

TEST_F(AppearanceTest, FreeParticlesStayBehindAMovingEmitterRelativeOnesFollowIt) {
    struct Case {
        ParticlePositionType type;
        float expectedX;
    };
    for (const Case& c :
         {Case{ParticlePositionType::Free, 100}, Case{ParticlePositionType::Relative, 200}}) {
        // The framework has already called SetUp once; calling it again gives each case a new
        // runtime and scene, without the previous system.
        SetUp();
        ValueMap d = stillParticle();
        d["maxParticles"] = 1;
        auto system = ParticleSystem::createFromValue(dict(d));
        system->setPositionType(c.type);
        system->setPosition(100, 100);
        scene->addChild(system);
        step();
        // The particle was born at 100. The cap of 1 keeps a second birth at 200 from shifting the
        // mean.
        system->setPosition(200, 100);
        step();
        ASSERT_EQ(renderer.batches.size(), 1u);
        EXPECT_NEAR(centre(renderer.batches[0].vertices).x, c.expectedX, 1e-3);
    }
}

TEST_F(AppearanceTest, GravityAndSpeedMoveParticlesInUnitsPerSecond) {
    ValueMap d = stillParticle();
    d["speed"] = 60;
    d["angle"] = 0;  // to the right
    d["gravityY"] = -120;
    auto system = ParticleSystem::createFromValue(dict(d));
    scene->addChild(system);
    step(31);  // 0.5 s after birth
    ASSERT_EQ(system->getParticleCount(), 1u);
    const Vec2 p = system->particles()[0].position;
    EXPECT_NEAR(p.x, 30, 0.1);
    // The tolerance leaves room for stepwise integration: over 30 steps, adding gravity before
    // each move gives -15.5 and after it -14.5.
    EXPECT_NEAR(p.y, -0.5 * 120 * 0.25, 1.5) << "about gt^2/2 below the emitter";
    EXPECT_LT(p.y, -14);
}
