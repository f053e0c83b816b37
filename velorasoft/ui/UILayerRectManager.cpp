/*
 * Keeps frames in a map that owns them, alongside one pointer to the shared manager. Constructing
 * a manager takes that pointer over, destroying the shared one clears it, and getInstance then
 * falls back to a plain manager. Pointers handed out by getRect last until their frame is replaced
 * or destroyed.
 */
#include "velorasoft/ui/UILayerRectManager.h"

#include "velorasoft/ui/UILayerRect.h"

namespace vl {

namespace {

UILayerRectManager* sharedManager = nullptr;

}  // namespace

UILayerRectManager* UILayerRectManager::getInstance() {
    if (!sharedManager) {
        // Never destroyed: its frames may hold textures, which cannot be freed once GL has gone.
        static UILayerRectManager* const fallback = new UILayerRectManager;
        sharedManager = fallback;
    }
    return sharedManager;
}

UILayerRectManager::UILayerRectManager() {
    sharedManager = this;
}

UILayerRectManager::~UILayerRectManager() {
    // An older manager that is destroyed later must not unseat a newer one.
    if (sharedManager == this) {
        sharedManager = nullptr;
    }
}

void UILayerRectManager::addRect(const std::string& name, std::unique_ptr<UILayerRect> rect) {
    rects_[name] = std::move(rect);
}

UILayerRect* UILayerRectManager::getRect(const std::string& name) {
    const auto found = rects_.find(name);
    return found == rects_.end() ? nullptr : found->second.get();
}

bool UILayerRectManager::destoryRect(const std::string& name) {
    return rects_.erase(name) > 0;
}

void UILayerRectManager::destoryAll() {
    rects_.clear();
}

UILayerRect* UILayerRectManager::getDefaultRect(UICompoment*) {
    return getRect("default");
}

}  // namespace vl
