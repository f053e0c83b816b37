/*
 * Finds a project's resources and templates under one root folder and caches them by path.
 * Resources go through the inherited cache, effect and avatar templates through two tables of
 * their own. Loading an effect also connects its layers to pictures: the appearance names a
 * project, that leads to a resource, and the resource supplies the tiles or sprite. The create
 * methods turn an id into a path, load the template and, for nodes, wrap it.
 */
#include "velorasoft/graphics/editor/Vista2DStudio.h"

#include <ranges>

#include "platform/engine/base/FailureReport.h"
#include "velorasoft/graphics/avatar/AvatarNodes.h"
#include "velorasoft/graphics/avatar/TAvatar.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/particle/ParticleSystem.h"
#include "velorasoft/graphics/particle/TEffect.h"

namespace vl {

using vl_vista2d::ParticleAppearance;
using vl_vista2d::ParticleAppearanceImage;
using vl_vista2d::ParticleAppearanceSprite;
using vl_vista2d::ResourceType;
using vl_vista2d::TAvatar;
using vl_vista2d::TEffect;

namespace {

constexpr const char* kParticleErrorTitle = "Particle error!";

// A failed load gives null and is not stored, so the next call tries the file again. No lock is
// taken here, so calls on one table must not overlap.
template <class Template>
Template* loadTemplate(NamedTable<Template>& cache, const std::string& path) {
    if (const auto cached = cache.find(path); cached != cache.end()) {
        return cached->second.get();
    }
    std::unique_ptr<Template> loaded = Template::createFromFile(path);
    return loaded ? (cache[path] = std::move(loaded)).get() : nullptr;
}

template <class Template>
void abandon(NamedTable<Template>& cache) {
    for (auto& entry : cache | std::views::values) {
        // The template lives on for those who still hold a pointer to it; the table keeps only a
        // null.
        std::ignore = entry.release();
    }
}

}  // namespace

Vista2DStudio::Vista2DStudio(std::string root) : root_(std::move(root)) {}

Vista2DStudio::~Vista2DStudio() {
    abandon(effects_);
    abandon(avatars_);
}

void Vista2DStudio::destoryAll() {
    // Templates go first, because their appearances were given pointers to tiles, sprites and
    // resources that the base class destroys next.
    effects_.clear();
    avatars_.clear();
    ResourceManager::destoryAll();
}

std::string Vista2DStudio::outputPath(const char* folder, const std::string& name, const char* file) const {
    // For the folder "effect", the name "fire" and the file "effect" this gives
    // "<root>/effect/fire/output/effect.<type>". The type must end in "bin" or "xml" for the
    // inherited `createResource` to read the file.
    return root_ + "/" + folder + "/" + name + "/output/" + file + "." + outputType_;
}

std::string Vista2DStudio::templatePath(const char* folder, int id) const {
    return root_ + "/project.vista2d.save/objects/" + folder + "/" + std::to_string(id) + ".xml";
}

CellResource* Vista2DStudio::getEffectResource(const std::string& name) {
    return addResource(outputPath("effect", name, "effect"), false);
}

CellResource* Vista2DStudio::getAvatarResource(const std::string& name) {
    return addResource(outputPath("avatar", name, "item"), false);
}

CellResource* Vista2DStudio::getActorResource(const std::string& name) {
    return addResource(outputPath("actor", name, "actor"), false);
}

CellResource* Vista2DStudio::getSceneResource(const std::string& name) {
    return addResource(outputPath("scene", name, "scene"), false);
}

ParticleSystem* Vista2DStudio::createEffect(int id) {
    TEffect* effect = createEffectMeta(id);
    return effect ? ParticleSystem::node(effect) : nullptr;
}

TEffect* Vista2DStudio::createEffectMeta(int id) {
    return loadParticleMetaData(templatePath("teffect.obj", id));
}

TEffect* Vista2DStudio::loadParticleMetaData(const std::string& path) {
    TEffect* effect = loadTemplate(effects_, path);
    // This runs for a cached effect too, so each call looks the pictures up again and reports
    // those still not found. A picture that is not found does not make the load fail: the effect
    // is returned regardless.
    if (effect) {
        for (const auto& layer : effect->layers) {
            resolvePictures(layer->appearance.get(), path);
        }
    }
    return effect;
}

// The casts pick the kind of appearance, and a null or other kind passes through untouched. An
// image that is not found is set to null tiles and a null resource before the report, so it keeps
// no pointers from an earlier lookup.
void Vista2DStudio::resolvePictures(ParticleAppearance* appearance, const std::string& path) {
    auto report = [&](const std::string& kind, const std::string& detail) {
        engine::tellFailure("Particle : " + kind + " not found " + path + " : " + appearance->projectName + " : " +
                                appearance->spriteName + " : " + detail,
                            kParticleErrorTitle);
    };
    if (auto* image = dynamic_cast<ParticleAppearanceImage*>(appearance); image && !getParticleImage(image)) {
        image->set(nullptr, nullptr);
        report("Image", std::to_string(image->imageIndex));
    }
    if (auto* sprite = dynamic_cast<ParticleAppearanceSprite*>(appearance); sprite && !getParticleSprite(sprite)) {
        report("Sprite", "");
    }
}

// Gives null for a resource type outside the three cases, which the callers treat like a failed
// load.
CellResource* Vista2DStudio::resourceOf(const ParticleAppearance& appearance) {
    switch (appearance.resourceType) {
        case ResourceType::Actor:
            return getActorResource(appearance.projectName);
        case ResourceType::Avatar:
            return getAvatarResource(appearance.projectName);
        case ResourceType::Effect:
            return getEffectResource(appearance.projectName);
    }
    return nullptr;
}

bool Vista2DStudio::getParticleImage(ParticleAppearanceImage* appearance) {
    CellResource* resource = resourceOf(*appearance);
    const SpriteSet* sprite = resource ? resource->getSetSprite(appearance->spriteName) : nullptr;
    ITiles* tiles = sprite ? resource->getImages(sprite->imagesName) : nullptr;
    // The sprite set serves only to name the image set whose tiles are wanted. The index must lie
    // within those tiles: with 4 of them, 3 is accepted and 4 is refused. `set` is reached only
    // after every check, so a refusal changes nothing here.
    if (!tiles || appearance->imageIndex < 0 || appearance->imageIndex >= tiles->getCount()) {
        return false;
    }
    appearance->set(tiles, resource);
    return true;
}

// Unlike an image, a sprite needs no index check; finding it by name is enough.
bool Vista2DStudio::getParticleSprite(ParticleAppearanceSprite* appearance) {
    CellResource* resource = resourceOf(*appearance);
    CSpriteMeta* sprite = resource ? resource->getSpriteMeta(appearance->spriteName) : nullptr;
    if (!sprite) {
        return false;
    }
    appearance->set(sprite, resource);
    return true;
}

TAvatar* Vista2DStudio::loadAvatarData(const std::string& path) {
    return loadTemplate(avatars_, path);
}

TAvatar* Vista2DStudio::createAvatarMeta(int id) {
    return loadAvatarData(templatePath("tavatar.obj", id));
}

// The node is also given this studio, which must therefore stay valid for as long as the node uses
// it.
AvatarDisplayNode* Vista2DStudio::createAvatarNode(int id) {
    TAvatar* avatar = createAvatarMeta(id);
    return avatar ? AvatarDisplayNode::node(avatar, this) : nullptr;
}

AvatarEffectNode* Vista2DStudio::createAvatarEffectNode(int id) {
    TAvatar* avatar = createAvatarMeta(id);
    return avatar ? AvatarEffectNode::node(avatar, this) : nullptr;
}

}  // namespace vl
