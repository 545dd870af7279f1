// Where particles get their randomness: a generator of each system, never the game's rand().
#include <functional>
#include <vector>

#include "ParticleTestSupport.h"
#include "engine/base/System.h"

using namespace engine;
using particle_test::dict;
using particle_test::ParticleTest;

namespace {

const Value& spray() {
    static const Value value =
        dict({{"angleVariance", 180}, {"speedVariance", 50}, {"positionVarianceX", 20}});
    return value;
}

}  // namespace

using RandomnessTest = ParticleTest;

TEST_F(RandomnessTest, EffectsLeaveTheGamesRandomNumbersAlone) {
    // The game draws its board colours from rand(): an effect shown between two draws must not
    // take a value from it.
    int randCalls = 0, arcCalls = 0, seeds = 0;
    sys::install({.rand =
                      [&] {
                          ++randCalls;
                          return 1000 + randCalls - 1;
                      },
                  .srand = [&](unsigned) { ++seeds; },
                  .arc4random =
                      [&] {
                          ++arcCalls;
                          return 7u;
                      }});
    auto effect = ParticleSystem::createFromValue(spray());
    scene->addChild(effect);
    step(30);
    effect->resetSystem();
    step(5);
    ASSERT_GT(effect->getParticleCount(), 0u);
    EXPECT_EQ(randCalls, 0);
    EXPECT_EQ(arcCalls, 0);
    EXPECT_EQ(seeds, 0);
    EXPECT_EQ(sys::rand(), 1000) << "the game's next value is the first scripted one";
}

TEST_F(RandomnessTest, SameSeedSameParticlesOtherSeedsAndSystemsDiffer) {
    auto run = [this](const std::function<void(ParticleSystem&)>& seed) {
        SetUp();
        auto system = ParticleSystem::createFromValue(spray());
        seed(*system);
        scene->addChild(system);
        step(20);
        std::vector<Vec2> positions;
        for (const auto& p : system->particles())
            positions.push_back(p.position);
        return positions;
    };
    const auto seven = run([](ParticleSystem& s) { s.setRandomSeed(7); });
    ASSERT_FALSE(seven.empty());
    EXPECT_EQ(run([](ParticleSystem& s) { s.setRandomSeed(7); }), seven);
    EXPECT_NE(run([](ParticleSystem& s) { s.setRandomSeed(8); }), seven);
    // Without a seed of their own, two systems made one after the other look different.
    const auto first = run([](ParticleSystem&) {});
    EXPECT_NE(run([](ParticleSystem&) {}), first);
}
