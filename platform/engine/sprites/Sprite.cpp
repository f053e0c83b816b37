/*
 * Turns a rectangle of a texture and the node's colour into a single quad. The factories here end
 * in initWithTexture(), whose failure gives null instead of a sprite. getQuad() works the quad out
 * afresh from the current state on each call, and both draw() and appendQuads() use it, so the
 * setters have nothing to invalidate.
 */
#include "platform/engine/sprites/Sprite.h"

#include "platform/engine/render/TextureCache.h"
#include "platform/engine/sprites/SpriteFrameCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& path) {
    return createWithTexture(TextureCache::shared().addImage(path));
}

Sprite* Sprite::create(const std::string& path, const Rect& rect) {
    return createWithTexture(TextureCache::shared().addImage(path), rect);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return initialised(new Sprite, &Sprite::initWithTexture, texture);
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* sprite = createWithTexture(texture);
    if (sprite) {
        sprite->setTextureRect(rect);
    }
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(const SpriteFrame* frame) {
    return frame ? createWithTexture(frame->texture, frame->rect) : nullptr;
}

Sprite::Sprite() : CascadingColor(this) {
    Node::setAnchorPoint({0.5f, 0.5f});
}

bool Sprite::initWithTexture(Texture* texture) {
    if (texture) {
        setTexture(texture);
        setTextureRect({{}, texture->getContentSize()});
    }
    return texture != nullptr;
}

bool Sprite::initWithFile(const std::string& path) {
    return initWithTexture(TextureCache::shared().addImage(path));
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // The flag must follow each change of texture, as getQuad() hands it to vertexColor(); a null
    // texture clears it.
    setOpacityModifyRGB(texture && texture->hasPremultipliedAlpha());
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(const SpriteFrame& frame) {
    setTexture(frame.texture);
    setTextureRect(frame.rect);
}

BlendFunc Sprite::getBlendFunc() const {
    // A blend that was set explicitly outlives later changes of texture.
    return blend_.value_or(texture_ ? texture_->getBlendFunc() : kBlendStraight);
}

Quad Sprite::getQuad() const {
    Rect texCoords = texture_ ? texture_->toTexCoords(rect_) : Rect();
    // A mirrored axis starts at its far edge and runs backwards: x 0.25 with width 0.5 becomes x
    // 0.75 with width -0.5. The edge must be read before the width changes sign.
    if (flipX_) {
        texCoords.origin.x = texCoords.getMaxX();
        texCoords.size.width *= -1;
    }
    if (flipY_) {
        texCoords.origin.y = texCoords.getMaxY();
        texCoords.size.height *= -1;
    }
    return makeQuad({{}, rect_.size}, texCoords, vertexColor(getTint(), getDisplayedOpacity(), isOpacityModifyRGB()));
}

void Sprite::draw() {
    if (texture_) {
        drawVertices(GL_TRIANGLE_STRIP, getQuad(), *texture_, getBlendFunc());
    }
}

bool Sprite::appendQuads(std::vector<Quad>& quads) const {
    quads.push_back(getQuad());
    return true;
}

}  // namespace engine
