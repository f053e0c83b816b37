/*
 * Builds an emitter from a property list. `readSettings` reads each key into a variable that
 * already has its default, and `createFromFile` makes the emitter only once the list has proved
 * undamaged.
 */
#include <algorithm>

#include "platform/engine/particles/ParticleEmitter.h"
#include "platform/engine/render/Documents.h"
#include "platform/engine/render/TextureCache.h"

namespace engine {

namespace {

// A further varied number needs just a row here; its variance key follows from the name.
constexpr std::pair<const char*, Varied<float> ParticleSettings::*> kVariedNumbers[] = {
    {"life", &ParticleSettings::life},
    {"angle", &ParticleSettings::angle},
    {"speed", &ParticleSettings::speed},
    {"radialAcceleration", &ParticleSettings::radialAcceleration},
    {"tangentialAcceleration", &ParticleSettings::tangentialAcceleration},
    {"startSize", &ParticleSettings::startSize},
    {"endSize", &ParticleSettings::endSize},
    {"startSpin", &ParticleSettings::startSpin},
    {"endSpin", &ParticleSettings::endSpin},
};

void read(const PropertyList& list, const std::string& key, float& number) {
    list.read(key, number);
}

void read(const PropertyList& list, const std::string& key, Point& point) {
    list.read(key, {&point.x, &point.y});
}

void read(const PropertyList& list, const std::string& key, Color4F& color) {
    list.read(key, {&color.r, &color.g, &color.b, &color.a});
}

// One name gives two keys, such as "life" and "lifeVariance". The plain overloads must stay above
// this template for its calls to find them.
template <class T>
void read(const PropertyList& list, const std::string& key, Varied<T>& varied) {
    read(list, key, varied.value);
    read(list, key + "Variance", varied.variance);
}

ParticleSettings readSettings(const PropertyList& list) {
    ParticleSettings settings;
    for (const auto& [key, member] : kVariedNumbers) {
        read(list, key, settings.*member);
    }
    read(list, "sourcePosition", settings.sourcePosition);
    read(list, "startColor", settings.startColor);
    read(list, "endColor", settings.endColor);
    read(list, "gravity", settings.gravity);
    read(list, "duration", settings.duration);

    auto total = static_cast<float>(settings.totalParticles);
    read(list, "totalParticles", total);
    // Clamped while still a float, since casting a number too large for an int is undefined.
    total = std::clamp<float>(total, 0, ParticleSettings::kMostParticles);
    settings.totalParticles = static_cast<int>(total);
    // The default rate keeps about the total in flight: 180 particles that live 3 seconds need 60
    // a second. It must be set before the file's own rate is read over it.
    settings.emissionRate = settings.life.value > 0 ? total / settings.life.value : total;
    read(list, "emissionRate", settings.emissionRate);

    bool additive = true;
    list.read("additive", additive);
    if (!additive) {
        settings.blend.reset();
    }
    return settings;
}

}  // namespace

ParticleEmitter* ParticleEmitter::createFromFile(const std::string& path) {
    const auto list = PropertyList::load(path);
    if (!list) {
        return nullptr;
    }
    const ParticleSettings settings = readSettings(*list);
    const std::string picture = list->path("texture");
    if (list->isDamaged()) {
        return nullptr;
    }
    ParticleEmitter* emitter = create(settings);
    // Without a picture the emitter keeps its soft dot, and `setTexture` falls back to the same
    // dot if the cache gives null.
    if (!picture.empty()) {
        emitter->setTexture(TextureCache::shared().addImage(picture));
    }
    return emitter;
}

}  // namespace engine
