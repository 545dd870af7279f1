#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/InstantActions.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Absorbs the rounding of summed float frame times, as the actions do.
constexpr double kTimeEpsilon = 1e-6;

// The texture when a description names none. Kept in the texture cache under a name no file
// can have, so all systems share one picture (and one device copy).
constexpr const char* kDotName = "<particle dot>";
constexpr int kDotPixels = 32;

RefPtr<Texture> softDot() {
    TextureCache& cache = TextureCache::instance();
    if (RefPtr<Texture> dot = cache.find(kDotName))
        return dot;
    PixelBytes rgba(kDotPixels * kDotPixels * 4, 255);
    const float centre = (kDotPixels - 1) / 2.0f;
    for (int y = 0; y < kDotPixels; ++y) {
        for (int x = 0; x < kDotPixels; ++x) {
            const float d = std::hypot(x - centre, y - centre) / (kDotPixels / 2.0f);
            // Full in the middle, fading smoothly to nothing at the rim.
            const float f = std::clamp(1 - d, 0.0f, 1.0f);
            rgba[(y * kDotPixels + x) * 4 + 3] =
                static_cast<std::uint8_t>(255 * f * f * (3 - 2 * f));
        }
    }
    RefPtr<Texture> dot = Texture::createFromRGBA(kDotPixels, kDotPixels, std::move(rgba));
    cache.add(kDotName, dot);
    return dot;
}

float mix(float a, float b, float f) {
    return a + (b - a) * f;
}

Color4F mix(const Color4F& a, const Color4F& b, float f) {
    return {mix(a.r, b.r, f), mix(a.g, b.g, f), mix(a.b, b.b, f), mix(a.a, b.a, f)};
}

// Seeds of new systems come from a sequence of the engine's own, never from sys::rand(): the
// game draws its boards from rand(), and an effect shown between two draws must not change them.
// The sequence starts at the same place in every process, so a test run is repeatable.
std::uint32_t nextSystemSeed() {
    static std::minstd_rand seeds(0x5eed5u);
    return static_cast<std::uint32_t>(seeds());
}

std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255));
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleDescription& description, RefPtr<Texture> texture)
    : description_(description),
      texture_(texture ? std::move(texture) : softDot()),
      random_(nextSystemSeed()) {
    particles_.reserve(static_cast<std::size_t>(std::max(0, description_.maxParticles)));
}

void ParticleSystem::setRandomSeed(std::uint32_t seed) {
    random_.seed(seed);
}

void ParticleSystem::setTexture(RefPtr<Texture> texture) {
    texture_ = texture ? std::move(texture) : softDot();
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    removalRequested_ = false;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSystem::spread() {
    const double unit = static_cast<double>(random_() - std::minstd_rand::min()) /
                        static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
    return static_cast<float>(unit * 2 - 1);
}

Vec2 ParticleSystem::emitterPosition() const {
    return positionType_ == ParticlePositionType::Free ? nodeToParentTransform().apply({0, 0})
                                                       : Vec2{};
}

void ParticleSystem::emitOne() {
    const ParticleDescription& d = description_;
    auto varied = [this](float value, float variance) { return value + variance * spread(); };
    auto variedColor = [&](const Color4F& c, const Color4F& v) {
        return Color4F{
            std::clamp(varied(c.r, v.r), 0.0f, 1.0f), std::clamp(varied(c.g, v.g), 0.0f, 1.0f),
            std::clamp(varied(c.b, v.b), 0.0f, 1.0f), std::clamp(varied(c.a, v.a), 0.0f, 1.0f)};
    };
    Particle p;
    p.origin = emitterPosition();
    p.position = p.origin + Vec2{d.positionVariance.x * spread(), d.positionVariance.y * spread()};
    p.life = std::max(0.0f, varied(d.life, d.lifeVariance));
    const double radians = varied(d.angle, d.angleVariance) * std::numbers::pi / 180;
    const float speed = varied(d.speed, d.speedVariance);
    p.velocity = {static_cast<float>(std::cos(radians)) * speed,
                  static_cast<float>(std::sin(radians)) * speed};
    p.radialAccel = varied(d.radialAccel, d.radialAccelVariance);
    p.tangentialAccel = varied(d.tangentialAccel, d.tangentialAccelVariance);
    p.startColor = p.color = variedColor(d.startColor, d.startColorVariance);
    p.endColor = variedColor(d.endColor, d.endColorVariance);
    p.startSize = p.size = std::max(0.0f, varied(d.startSize, d.startSizeVariance));
    p.endSize =
        d.endSize == -1 ? p.startSize : std::max(0.0f, varied(d.endSize, d.endSizeVariance));
    p.startRotation = p.rotation = varied(d.startSpin, d.startSpinVariance);
    p.endRotation = varied(d.endSpin, d.endSpinVariance);
    particles_.push_back(p);
}

void ParticleSystem::moveParticles(float dt) {
    const Vec2 gravity = description_.gravity;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.life - kTimeEpsilon)
            continue;  // dropped below
        const Vec2 offset = p.position - p.origin;
        const float distance = offset.length();
        const Vec2 radial = distance > 0 ? offset * (1 / distance) : Vec2{};
        // Perpendicular to the radial direction, counter-clockwise.
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        const float f = p.life > 0 ? p.age / p.life : 1;
        p.color = mix(p.startColor, p.endColor, f);
        p.size = std::max(0.0f, mix(p.startSize, p.endSize, f));
        p.rotation = mix(p.startRotation, p.endRotation, f);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life - kTimeEpsilon; });
}

void ParticleSystem::update(float dt) {
    moveParticles(dt);
    if (active_) {
        const float rate = description_.effectiveEmissionRate();
        const std::size_t most = static_cast<std::size_t>(std::max(0, description_.maxParticles));
        if (rate > 0 && particles_.size() < most) {
            const double interval = 1.0 / rate;
            emitCounter_ += dt;
            while (particles_.size() < most && emitCounter_ >= interval - kTimeEpsilon * interval) {
                emitOne();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        if (description_.duration >= 0 && elapsed_ >= description_.duration - kTimeEpsilon) {
            stopSystem();
        }
    }
    if (!active_ && particles_.empty() && description_.autoRemove && !removalRequested_ &&
        getParent()) {
        // Not from inside this update, which the scheduler is running: the action manager
        // removes the system later in this frame and holds it while doing so.
        removalRequested_ = true;
        runAction(RemoveSelf::create());
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    if (particles_.empty() || !texture_)
        return;
    AffineTransform toDesign = world;
    if (positionType_ == ParticlePositionType::Free) {
        // Free particles are in the parent's space: undo this node's own transform.
        const AffineTransform local = nodeToParentTransform();
        if (local.a * local.d - local.b * local.c == 0)
            return;
        toDesign = world.after(local.inverted());
    }
    vertices_.clear();
    indices_.clear();
    const float alphaScale = opacity / 255.0f;
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        // Clockwise spin in a y-up space.
        const double radians = -p.rotation * std::numbers::pi / 180;
        const float cs = static_cast<float>(std::cos(radians)) * half;
        const float sn = static_cast<float>(std::sin(radians)) * half;
        const Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b),
                            toByte(p.color.a * alphaScale)};
        auto corner = [&](float x, float y, Vec2 uv) {
            const Vec2 local{p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs};
            vertices_.push_back({toDesign.apply(local), color, uv});
        };
        const int first = static_cast<int>(vertices_.size());
        // Texture rows run from the top; the quad's y runs up.
        corner(-1, -1, {0, 1});
        corner(1, -1, {1, 1});
        corner(1, 1, {1, 0});
        corner(-1, 1, {0, 0});
        for (int i : {0, 1, 2, 0, 2, 3})
            indices_.push_back(first + i);
    }
    renderer.drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()), description_.blend);
}

}  // namespace engine
