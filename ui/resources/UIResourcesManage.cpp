/*
 * Passes requests for sprites and frame lists on to the engine, while one shared object holds the
 * memory settings. Sprites made from a path ask `checkMemory` first and would be null if it
 * refused; sprites made from a frame name skip that question.
 */
#include "ui/resources/UIResourcesManage.h"

#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/sprites/SpriteFrameCache.h"

namespace ui {

UIResourcesManage* UIResourcesManage::sharedResManage() {
    static UIResourcesManage instance;
    return &instance;
}

engine::Sprite* UIResourcesManage::create(const std::string& path, bool checksMemory) {
    return sharedResManage()->checkMemory(checksMemory) ? engine::Sprite::create(path) : nullptr;
}

engine::Sprite* UIResourcesManage::create(const std::string& path, const engine::Rect& rect, bool checksMemory) {
    return sharedResManage()->checkMemory(checksMemory) ? engine::Sprite::create(path, rect) : nullptr;
}

engine::Sprite* UIResourcesManage::spriteWithFrameName(const std::string& name, bool) {
    // The frame has to be in the cache already, for instance through `addSpriteFramesWithFile`; a
    // name that is not found gives null.
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().findFrame(name);
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

void UIResourcesManage::addSpriteFramesWithFile(const std::string& listPath, const std::string& texturePath) {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(listPath, texturePath);
}

void UIResourcesManage::removeSpriteFramesFromFile(const std::string& listPath) {
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(listPath);
}

}  // namespace ui
