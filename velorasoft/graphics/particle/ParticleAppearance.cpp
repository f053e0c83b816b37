/*
 * Reads from a template what a particle looks like and draws it once its picture has been set. The
 * order is `init`, then `set`, then `renderBegin` before the particles and `render` for each of
 * them. The picture and its resource are held weakly, so both are tested again at each use and a
 * destroyed one simply stops the drawing.
 */
#include "velorasoft/graphics/particle/ParticleAppearance.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/editor/CellResource.h"
#include "velorasoft/graphics/editor/TemplateElement.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"

namespace vl_vista2d {

// A missing element and any value but "SCREEN" give the effect blend.
vl::Blend findChildAsBlend(const vl::XMLNode* element) {
    return element && element->getValue() == "SCREEN" ? vl::BLEND_ADDITIVE : vl::VLTexture2DManager::getEffectBlend();
}

// Effect is the fallback for a missing element and for unknown values.
ResourceType findChildAsResourceType(const vl::XMLNode* element) {
    if (element && element->getValue() == "ACTOR") {
        return ResourceType::Actor;
    }
    return element && element->getValue() == "AVATAR" ? ResourceType::Avatar : ResourceType::Effect;
}

void ParticleAppearance::init(const TemplateElement& element) {
    projectName = element.text("cpj__project__name");
    spriteName = element.text("cpj__sprite__name");
    blend = findChildAsBlend(element.find("blend"));
    resourceType = findChildAsResourceType(element.find("res__type"));
}

bool ParticleAppearance::prepare(vl::Graphics2D* g, bool hasPicture) {
    // The use is reported even without a picture, whereas the blend is then left as it was.
    if (resource_) {
        resource_->renderResouce();
    }
    if (hasPicture) {
        g->setBlend(blend);
    }
    return hasPicture;
}

void ParticleAppearance::reloadImage() {
    if (resource_) {
        resource_->reload();
    }
}

void ParticleAppearanceSprite::init(const TemplateElement& element) {
    ParticleAppearance::init(element);
    animation = element.integer("sprite__anim");
    frame = element.integer("sprite__frame");
    autoPlay = element.flag("auto__play");
}

void ParticleAppearanceSprite::set(vl::CSpriteMeta* sprite, vl::CellResource* resource) {
    sprite_ = sprite;
    resource_ = resource;
}

bool ParticleAppearanceSprite::renderBegin(vl::Graphics2D* g) {
    return prepare(g, sprite_ != nullptr);
}

void ParticleAppearanceSprite::render(vl::Graphics2D* g) {
    if (sprite_) {
        sprite_->render(g, animation, frame);
    }
}

void ParticleAppearanceImage::init(const TemplateElement& element) {
    ParticleAppearance::init(element);
    imageIndex = element.integer("cpj__image__id");
}

void ParticleAppearanceImage::set(vl::ITiles* tiles, vl::CellResource* resource) {
    tiles_ = tiles;
    resource_ = resource;
    // The offset depends on `imageIndex`, so `init` must come first, and a later change of the
    // index needs another `set`. A tile of 64 by 48 is drawn from (-32, -24), which puts its
    // centre on the particle. Without tiles the old offset remains, but `render` does not use it.
    if (tiles) {
        offset_ = {-tiles->getWidth(imageIndex) / 2, -tiles->getHeight(imageIndex) / 2};
    }
}

bool ParticleAppearanceImage::renderBegin(vl::Graphics2D* g) {
    // The tile set is begun only after `prepare` has confirmed that it exists.
    if (!prepare(g, tiles_ != nullptr)) {
        return false;
    }
    tiles_->renderBegin(g);
    return true;
}

void ParticleAppearanceImage::render(vl::Graphics2D* g) {
    if (tiles_) {
        tiles_->render(g, imageIndex, offset_.x, offset_.y, vl::NONE);
    }
}

}  // namespace vl_vista2d
