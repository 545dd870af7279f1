// How many particles live when, and when a finished system leaves its parent.
#include "ParticleTestSupport.h"

using namespace engine;
using particle_test::dict;
using particle_test::ParticleTest;

using EmissionTest = ParticleTest;

TEST_F(EmissionTest, BurstEmitsThenRemovesItselfWhenTheLastParticleDies) {
    // One particle per frame for 0.3 s (frames 1..18), each living 0.5 s (30 frames).
    auto burst = ParticleSystem::createFromValue(
        dict({{"duration", 0.3}, {"life", 0.5}, {"emissionRate", 60}, {"maxParticles", 100}}));
    scene->addChild(burst);
    // 18 frames are the whole 0.3 s, so emission has ended while all 18 particles are still alive.
    step(18);
    EXPECT_EQ(burst->getParticleCount(), 18u);
    EXPECT_FALSE(burst->isActive());
    step(12);
    EXPECT_EQ(burst->getParticleCount(), 18u) << "the first particle dies in frame 31";
    step();
    EXPECT_EQ(burst->getParticleCount(), 17u);
    // frame() is 31 here, so this makes 16 steps. Frames 31 to 47 end the particles born in frames
    // 1 to 17, one each, and leave the last one.
    step(47 - frame());
    EXPECT_EQ(burst->getParticleCount(), 1u);
    EXPECT_EQ(burst->getParent(), scene.get());
    step();  // frame 48: the particle born in frame 18 dies
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(burst->referenceCount(), 1) << "only this test holds it now";
}

TEST_F(EmissionTest, BurstWithoutAutoRemoveStaysInTheTree) {
    auto burst = ParticleSystem::createFromValue(
        dict({{"duration", 0.1}, {"life", 0.2}, {"autoRemove", false}}));
    scene->addChild(burst);
    // The burst is over after 0.1 + 0.2 s, about 18 frames; the rest gives a wrong removal time to
    // happen.
    step(60);
    EXPECT_EQ(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), scene.get());
}

TEST_F(EmissionTest, SystemRemovedByItsOwnEndIsReleasedSafely) {
    {
        // The inner block drops the local reference, so when the system leaves the scene during
        // its own update, that removal destroys it.
        auto burst = ParticleSystem::createFromValue(dict({{"duration", 0.05}, {"life", 0.1}}));
        burst->setAutoRemoveOnFinish(true);
        scene->addChild(burst);
    }
    step(30);  // the tree held the only reference; the sanitizer build checks the release
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EmissionTest, ForeverEmitterKeepsASteadyCountNearItsMaximum) {
    // Default rate: maxParticles / life = 50 per second.
    auto forever = ParticleSystem::createFromValue(
        dict({{"maxParticles", 50}, {"life", 1.0}, {"lifeVariance", 0.1}}));
    scene->addChild(forever);
    // Two seconds let the count fill up and the first lives, 1.1 s at most, run out before
    // anything is measured.
    step(120);
    // fewest starts above the cap of 50, so the first sample replaces it.
    std::size_t fewest = 1000, most = 0;
    for (int i = 0; i < 300; ++i) {
        step();
        fewest = std::min(fewest, forever->getParticleCount());
        most = std::max(most, forever->getParticleCount());
    }
    EXPECT_LE(most, 50u);
    EXPECT_GE(fewest, 40u) << "lives of 0.9 .. 1.1 s end unevenly, but never by many at once";
    EXPECT_TRUE(forever->isActive());
    EXPECT_EQ(forever->getParent(), scene.get());
}

TEST_F(EmissionTest, StopAndResetControlEmission) {
    auto system = ParticleSystem::createFromValue(dict({{"maxParticles", 10}, {"life", 1.0}}));
    // Removal is on by default, and a system that left the scene after stopping would not be
    // stepped after the reset.
    system->setAutoRemoveOnFinish(false);
    scene->addChild(system);
    step(30);
    EXPECT_GT(system->getParticleCount(), 0u);
    system->stopSystem();
    // One frame more than the 60 of a full life, so that even the youngest particle has died.
    step(61);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->resetSystem();
    // The default rate is 10 / 1.0 = 10 per second, so 6 frames, 0.1 s, are just enough for one
    // new particle.
    step(6);
    EXPECT_GT(system->getParticleCount(), 0u);
}
