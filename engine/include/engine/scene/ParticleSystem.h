#pragma once
// Particle effects in gravity mode, described by the particle files of docs/resource-formats.md.
//
// The node's position is the emitter. By default particles move freely in the parent's space:
// once born they stay where they fly even when the emitter moves (bursts, trails); the relative
// mode keeps them in the system's own space so they follow it. Updates run once per frame while
// the system is in the running scene; drawing is one batch of textured quads.
//
// Randomness comes from a generator owned by each system, never from the system-library seam
// (sys::rand and the others), so showing an effect leaves the game's random numbers alone. Each
// new system takes the next seed of a sequence of the engine's own; setRandomSeed picks one.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// Settings of one effect: the keys of a particle file, with the same defaults. Units: design
// units, seconds, degrees (0 = right, 90 = up, spins clockwise), colours in 0..1. Each
// "variance" widens its value by a uniform random amount in [-variance, +variance].
struct ParticleDescription {
    // Caps maxParticles, so a damaged file cannot ask for unbounded memory.
    static constexpr int kMostParticles = 10000;

    std::string texture;  // resource name; empty: a soft white dot
    int maxParticles = 100;
    float duration = -1;      // seconds of emission; negative: forever
    float emissionRate = -1;  // particles per second; negative: maxParticles / life
    float life = 1, lifeVariance = 0;
    float angle = 90, angleVariance = 0;
    float speed = 100, speedVariance = 0;
    Vec2 gravity;  // units per second squared
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    Vec2 positionVariance;
    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1: the start size
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    BlendMode blend = BlendMode::Normal;
    bool autoRemove = true;

    // Reads a parsed particle file. Missing keys keep their defaults; values out of range are
    // brought into range and logged (`shownName` names the file in those lines).
    static ParticleDescription fromValue(const Value& value, const std::string& shownName = "");
    // The effect that emits nothing, used when a file cannot be loaded.
    static ParticleDescription empty();
    // Emission rate with the default applied (particles per second, >= 0).
    float effectiveEmissionRate() const;
};

enum class ParticlePositionType {
    Free,      // particles live in the parent's space
    Relative,  // particles live in the system's space and follow it
};

class ParticleSystem : public Node {
  public:
    struct Particle {
        Vec2 position;  // in the particles' space (see ParticlePositionType)
        Vec2 origin;    // the emitter at birth; radial and tangential accelerations turn on it
        Vec2 velocity;  // units per second
        float radialAccel = 0, tangentialAccel = 0;
        Color4F color, startColor, endColor;
        float size = 0, startSize = 0, endSize = 0;
        float rotation = 0, startRotation = 0, endRotation = 0;
        float age = 0, life = 0;  // seconds
    };

    // Loads a particle file through the resource search paths. A missing or damaged file is
    // logged once and gives a system that emits nothing.
    static RefPtr<ParticleSystem> create(const std::string& file);
    // From a parsed description; its texture is looked up as a resource name.
    static RefPtr<ParticleSystem> createFromValue(const Value& description);
    static RefPtr<ParticleSystem> createWithDescription(const ParticleDescription& description);

    // `texture` may be null: the soft white dot is used then.
    ParticleSystem(const ParticleDescription& description, RefPtr<Texture> texture);
    const char* kindName() const override { return "particles"; }

    // --- settings over the description ---
    const ParticleDescription& description() const { return description_; }
    void setStartColor(Color4F c) { description_.startColor = c; }
    void setStartColorVariance(Color4F c) { description_.startColorVariance = c; }
    void setEndColor(Color4F c) { description_.endColor = c; }
    void setEndColorVariance(Color4F c) { description_.endColorVariance = c; }
    Color4F getStartColor() const { return description_.startColor; }
    Color4F getEndColor() const { return description_.endColor; }
    void setAutoRemoveOnFinish(bool on) { description_.autoRemove = on; }
    bool isAutoRemoveOnFinish() const { return description_.autoRemove; }
    void setBlendMode(BlendMode blend) { description_.blend = blend; }
    BlendMode getBlendMode() const { return description_.blend; }
    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    ParticlePositionType getPositionType() const { return positionType_; }
    void setTexture(RefPtr<Texture> texture);
    Texture* getTexture() const { return texture_.get(); }

    // --- state ---
    // True while emitting: from the start until the duration has passed or stopSystem().
    bool isActive() const { return active_; }
    // Ends emission; living particles finish their lives.
    void stopSystem() { active_ = false; }
    // Drops every particle and starts emitting again from time 0.
    void resetSystem();
    // Restarts this system's generator: the same seed gives the same particles.
    void setRandomSeed(std::uint32_t seed);
    std::size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;

  private:
    void emitOne();
    void moveParticles(float dt);
    // Uniform in [-1, 1].
    float spread();
    // The emitter in the particles' space.
    Vec2 emitterPosition() const;

    ParticleDescription description_;
    RefPtr<Texture> texture_;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool removalRequested_ = false;
    double elapsed_ = 0;      // seconds of emission so far
    double emitCounter_ = 0;  // seconds of emission not yet turned into particles
    std::minstd_rand random_;
    std::vector<Vertex> vertices_;  // reused for each frame's batch
    std::vector<int> indices_;
};

}  // namespace engine
