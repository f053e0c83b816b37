/*
 * Turns an editor world's sprite and tile records into nodes. Both constructors keep a copy of the
 * record and take the node's position from it. A sprite then also starts at the recorded frame and
 * advances by timer, while a tile works out its box once and draws it from there.
 */
#include "velorasoft/graphics/sprite/WorldNodes.h"

#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"

namespace vl {

namespace {

constexpr float kWorldFrameSeconds = 0.1f;

}  // namespace

CCellWorldSprite::CCellWorldSprite(CSpriteMeta* meta, const WorldObjectSprite& record)
    : CCellSprite(meta), record_(record) {
    mBlendMode = VLTexture2DManager::getOpacityBlend();
    setPosition(engine::Point(record.x, record.y));
    setCurrentFrame(record.animation, record.frame);
    schedule(&CCellWorldSprite::animUpdate, kWorldFrameSeconds);
}

void CCellWorldSprite::animUpdate(float) {
    nextCycFrame();
}

CCellWorldImage::CCellWorldImage(ITiles* tiles, const WorldObjectImage& record) : record_(record), tiles_(tiles) {
    const Size2D size =
        tiles ? transformedSize(record.trans, tiles->getWidth(record.tile), tiles->getHeight(record.tile)) : Size2D();
    const Point2D offset = anchorOffset(record.anchor, -size.width, -size.height);
    drawBox_ = Rectangle2D(offset.x, offset.y, size.width, size.height);
    setPosition(engine::Point(record.x, record.y));
}

void CCellWorldImage::draw() {
    // tiles_ is held weakly and may also have been null from the start, in which case the box is
    // empty too.
    if (!tiles_) {
        return;
    }
    Graphics2D g;
    g.setBlend(VLTexture2DManager::getOpacityBlend());
    tiles_->renderBegin(&g);
    tiles_->render(&g, record_.tile, drawBox_.x, drawBox_.y, record_.trans);
    tiles_->renderEnd(&g);
}

}  // namespace vl
