// Reading particle files (docs/resource-formats.md) and making systems from them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ParticleSystem.h"

namespace engine {
namespace {

// Reads the keys of one description, logging what it has to correct.
class DescriptionReader {
  public:
    // The map is held by reference and must outlive the reader; the name is copied.
    DescriptionReader(const ValueMap& dict, const std::string& shownName)
        : dict_(dict), shownName_(shownName.empty() ? "particle description" : shownName) {}

    // A missing key gives the fallback silently; a value that is present but unusable gives it
    // with a warning.
    float number(const std::string& key, float fallback) const {
        auto it = dict_.find(key);
        if (it == dict_.end())
            return fallback;
        // NaN as the default turns a failed conversion into a value that the check below rejects
        // along with real NaN and infinity. The size limit matters because converting a double
        // beyond float's range is undefined.
        const double v = it->second.asDouble(std::numeric_limits<double>::quiet_NaN());
        if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
            warn(key, "is not a number; using " + std::to_string(fallback));
            return fallback;
        }
        return static_cast<float>(v);
    }

    // A number that must not be below `least`.
    float atLeast(const std::string& key, float fallback, float least) const {
        const float v = number(key, fallback);
        if (v >= least)
            return v;
        warn(key, "is below " + std::to_string(least) + "; using " + std::to_string(least));
        return least;
    }

    // Channels are read one by one and clamped to 0..1. A dict with r = 2 and g = 0.5 gives r = 1
    // and g = 0.5, while b and a come from the fallback.
    Color4F color(const std::string& key, Color4F fallback) const {
        auto it = dict_.find(key);
        if (it == dict_.end())
            return fallback;
        if (it->second.type() != Value::Type::Dict) {
            warn(key, "is not a dict of r, g, b, a");
            return fallback;
        }
        // The key is added to the name, so a warning about a channel tells which colour it belongs
        // to.
        DescriptionReader channels(it->second.asDict(), shownName_ + " " + key);
        auto channel = [&](const char* name, float def) {
            return std::clamp(channels.number(name, def), 0.0f, 1.0f);
        };
        return {channel("r", fallback.r), channel("g", fallback.g), channel("b", fallback.b),
                channel("a", fallback.a)};
    }

    std::string text(const std::string& key) const {
        auto it = dict_.find(key);
        if (it == dict_.end())
            return {};
        if (it->second.type() != Value::Type::String) {
            warn(key, "is not a string");
            return {};
        }
        return it->second.asString();
    }

    bool flag(const std::string& key, bool fallback) const {
        auto it = dict_.find(key);
        return it == dict_.end() ? fallback : it->second.asBool(fallback);
    }

    void warn(const std::string& key, const std::string& what) const {
        // The id combines description and key, so different keys, or the same key in different
        // files, are reported separately.
        logOnce(LogLevel::Warning, "particles:" + shownName_ + ":" + key,
                shownName_ + ": \"" + key + "\" " + what);
    }

  private:
    const ValueMap& dict_;
    std::string shownName_;
};

// The folder part of a resource name ("particles" for "particles/bomb.plist").
std::string folderOf(const std::string& name) {
    // A name without a slash has no folder, and textureFor then goes straight to the resource
    // name.
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// A texture named in a description: first next to the description, then as a resource name.
// Null (the cache has logged why) when neither loads.
RefPtr<Texture> textureFor(const std::string& texture, const std::string& descriptionFile) {
    if (texture.empty())
        return nullptr;
    const std::string folder = folderOf(descriptionFile);
    if (!folder.empty()) {
        const std::string beside = folder + "/" + texture;
        // Existence is tested first, so a miss beside the description goes on to the plain name
        // without a failed load. For "particles/bomb.plist" and "spark.png" that means
        // "particles/spark.png", then "spark.png".
        if (Resources::instance().exists(beside))
            return TextureCache::instance().load(beside);
    }
    return TextureCache::instance().load(texture);
}

}  // namespace

// Never fails: every bad value is replaced by a usable one and reported, and a root that is not a
// dict gives the default description.
ParticleDescription ParticleDescription::fromValue(const Value& value,
                                                   const std::string& shownName) {
    ParticleDescription d;
    // Built before the type check because the check warns through it.
    const DescriptionReader r(value.asDict(), shownName);
    if (value.type() != Value::Type::Dict) {
        r.warn("root", "is not a dict; using the default effect");
        return d;
    }
    d.texture = r.text("texture");
    float maxParticles = r.atLeast("maxParticles", 100, 0);
    // Capped while still a float, since converting a float too large for int is undefined.
    if (maxParticles > static_cast<float>(kMostParticles)) {
        r.warn("maxParticles", "is more than " + std::to_string(kMostParticles) + "; capped");
        maxParticles = static_cast<float>(kMostParticles);
    }
    d.maxParticles = static_cast<int>(maxParticles);
    d.duration = r.number("duration", -1);
    // A negative rate is kept as it is and means that effectiveEmissionRate derives it.
    d.emissionRate = r.number("emissionRate", -1);
    d.life = r.atLeast("life", 1, 0);
    d.lifeVariance = r.number("lifeVariance", 0);
    d.angle = r.number("angle", 90);
    d.angleVariance = r.number("angleVariance", 0);
    d.speed = r.number("speed", 100);
    d.speedVariance = r.number("speedVariance", 0);
    d.gravity = {r.number("gravityX", 0), r.number("gravityY", 0)};
    d.radialAccel = r.number("radialAccel", 0);
    d.radialAccelVariance = r.number("radialAccelVariance", 0);
    d.tangentialAccel = r.number("tangentialAccel", 0);
    d.tangentialAccelVariance = r.number("tangentialAccelVariance", 0);
    d.positionVariance = {r.number("positionVarianceX", 0), r.number("positionVarianceY", 0)};
    d.startSize = r.atLeast("startSize", 16, 0);
    d.startSizeVariance = r.number("startSizeVariance", 0);
    d.endSize = r.number("endSize", -1);
    // Exactly -1 is kept as the marker for "same as the start size"; -5, for example, becomes 0.
    // This is why atLeast is not used here.
    if (d.endSize < 0 && d.endSize != -1) {
        r.warn("endSize", "is negative (only -1, the start size, is allowed); using 0");
        d.endSize = 0;
    }
    d.endSizeVariance = r.number("endSizeVariance", 0);
    d.startSpin = r.number("startSpin", 0);
    d.startSpinVariance = r.number("startSpinVariance", 0);
    d.endSpin = r.number("endSpin", 0);
    d.endSpinVariance = r.number("endSpinVariance", 0);
    // The description's own initial colours are the fallbacks, so a file may give only some
    // channels.
    d.startColor = r.color("startColor", d.startColor);
    d.startColorVariance = r.color("startColorVariance", d.startColorVariance);
    d.endColor = r.color("endColor", d.endColor);
    d.endColorVariance = r.color("endColorVariance", d.endColorVariance);
    const std::string blend = r.text("blend");
    // A missing or empty blend stays silent and keeps the initial mode, as an unknown word does
    // after its warning.
    if (blend == "additive") {
        d.blend = BlendMode::Additive;
    } else if (!blend.empty() && blend != "normal") {
        r.warn("blend", "is \"" + blend + "\", not \"normal\" or \"additive\"; using normal");
    }
    d.autoRemove = r.flag("autoRemove", true);
    return d;
}

// Stands in for a description that cannot be loaded: no particles and no duration. autoRemove is
// off, while fromValue turns it on unless the file says otherwise.
ParticleDescription ParticleDescription::empty() {
    ParticleDescription d;
    d.maxParticles = 0;
    d.duration = 0;
    d.autoRemove = false;
    return d;
}

// Without an explicit rate, the full count is spread over one lifetime: 100 particles living 2
// seconds give 50 per second. A life of 0 gives 0 instead of a division by zero.
float ParticleDescription::effectiveEmissionRate() const {
    if (emissionRate >= 0)
        return emissionRate;
    return life > 0 ? static_cast<float>(maxParticles) / life : 0;
}

// Callers get a system even when the file is missing or unreadable; the error is logged and the
// system is built from the empty description.
RefPtr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    const std::optional<std::string> bytes = Resources::instance().readFile(file);
    if (!bytes) {
        logOnce(LogLevel::Error, "particles:" + file,
                "cannot load particle description \"" + file +
                    "\": no such file below the resource roots and search paths; it emits nothing");
        return createWithDescription(ParticleDescription::empty());
    }
    std::string why;
    const std::optional<Value> value = PropertyList::parse(*bytes, &why);
    // Two failures share this branch: the text did not parse, and why holds the reason, or it
    // parsed to something other than a dict.
    if (!value || value->type() != Value::Type::Dict) {
        logOnce(LogLevel::Error, "particles:" + file,
                "cannot load particle description \"" + file +
                    "\": " + (value ? std::string("the property list is not a dict") : why) +
                    "; it emits nothing");
        return createWithDescription(ParticleDescription::empty());
    }
    const ParticleDescription description = ParticleDescription::fromValue(*value, file);
    // The file name is passed along so that the texture is looked for in the description's folder
    // first.
    return makeRef<ParticleSystem>(description, textureFor(description.texture, file));
}

RefPtr<ParticleSystem> ParticleSystem::createFromValue(const Value& value) {
    const ParticleDescription description = ParticleDescription::fromValue(value);
    // There is no file here, so the empty name skips the folder lookup and the texture counts only
    // as a resource name.
    return makeRef<ParticleSystem>(description, textureFor(description.texture, ""));
}

// Takes the description as given, without the range checks that fromValue makes.
RefPtr<ParticleSystem> ParticleSystem::createWithDescription(
    const ParticleDescription& description) {
    return makeRef<ParticleSystem>(description, textureFor(description.texture, ""));
}

}  // namespace engine
