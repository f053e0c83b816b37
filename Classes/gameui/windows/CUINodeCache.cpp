/*
 * Loads scene trees from files, puts a touch layer into them on request, and keeps those added
 * under a key in a map that holds a reference to each. The shorter overloads of uiNodeFromFile
 * fill in defaults and end in the longest, which reads the file. Every removal goes through
 * removeNodeByName, so the map entry and the place in the parent go together. The loading sprite
 * is apart from the map and is found again by its tag.
 */
#include "Classes/gameui/windows/CUINodeCache.h"

#include "Classes/app/Session.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/builder/BuiltScene.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/sprites/SpriteFrameCache.h"

namespace velora {
namespace {

constexpr int kTouchTestPriority = -999;
constexpr int kTouchTestOrder = -999;

constexpr const char* kLoadingFrameList = "Images/Common/loading.plist";
constexpr int kLoadingTag = 10001;
constexpr int kLoadingFrames = 10;
constexpr float kLoadingTurnSeconds = 1;

engine::SpriteFrame* loadingFrame(int number) {
    return engine::SpriteFrameCache::instance().findFrame(engine::format("loading_%d.png", number));
}

void showLoadingFrame(engine::Node* sprite, float progress) {
    // Progress 0 gives frame 1 and 0.35 gives frame 4. Progress 1 would give 11, so the result is
    // capped at 10.
    const int number = std::min(1 + static_cast<int>(progress * kLoadingFrames), kLoadingFrames);
    if (const engine::SpriteFrame* frame = loadingFrame(number)) {
        static_cast<engine::Sprite*>(sprite)->setDisplayFrame(*frame);
    }
}

}  // namespace

bool TouchTestLayer::init() {
    setTouchEnabled(true, kTouchTestPriority);
    return true;
}

bool TouchTestLayer::claims(const engine::Touch& touch) const {
    // The bounding box is in the parent's space, so the touch is converted to that space too; in
    // the layer's own space the test would be off by its position.
    return boundingBox().containsPoint(touch.getLocalPoint(getParent()));
}

CUINodeCache* CUINodeCache::getInstance() {
    // The run's: its trees do not outlive the engine, which the game keeps until the process ends.
    return RunSession::hold<CUINodeCache>(RunStore::uiNodes, [] { return new CUINodeCache; });
}

engine::Node* CUINodeCache::uiNodeFromFile(const std::string& name, engine::Object* owner, bool withTouchLayer) {
    return uiNodeFromFile(name, owner, nullptr, withTouchLayer, false);
}

engine::Node* CUINodeCache::uiNodeFromFile(const std::string& name, engine::Object* owner,
                                           engine::Ref<engine::AnimationManager>* manager, bool withTouchLayer,
                                           bool wantManager) {
    return uiNodeFromFile(name, owner, manager, withTouchLayer, wantManager, engine::Director::instance().getWinSize());
}

engine::Node* CUINodeCache::uiNodeFromFile(const std::string& name, engine::Object* owner,
                                           engine::Ref<engine::AnimationManager>* manager, bool withTouchLayer,
                                           bool wantManager, const engine::Size& size) {
    const std::string path = name.find("res://") == std::string::npos ? "ccb/" + name : name;
    auto* root = engine::BuiltScene::createFromFile(path, dynamic_cast<engine::SceneFileOwner*>(owner), size);
    if (!root) {
        return nullptr;
    }
    // The shortest overload passes a null manager, so the pointer is tested as well as the wish.
    if (wantManager && manager) {
        *manager = root->getAnimationManager();
    }
    if (withTouchLayer) {
        TouchTestLayer* layer = TouchTestLayer::create();
        layer->setContentSize(root->boundingBox().size);
        layer->setPosition(root->boundingBox().origin);
        // The low order puts the layer behind the tree's children of higher order. As a child of
        // the root it also goes when the tree goes.
        root->addChild(layer, kTouchTestOrder);
    }
    return root;
}

engine::Node* CUINodeCache::addUINodeFromFile(const std::string& name, engine::Object* owner, const std::string& key,
                                              bool withTouchLayer) {
    // The key alone decides: a second call with the same key but another file, owner or touch
    // layer setting gets the first tree unchanged.
    if (engine::Node* cached = uiNodeByName(key)) {
        return cached;
    }
    engine::Node* root = uiNodeFromFile(name, owner, withTouchLayer);
    // A failed load is not stored, so the next call with the key tries again.
    if (root) {
        nodes_[key] = root;
    }
    return root;
}

engine::Node* CUINodeCache::uiNodeByName(const std::string& key) const {
    const auto found = nodes_.find(key);
    return found == nodes_.end() ? nullptr : found->second.get();
}

void CUINodeCache::removeNodeByName(const std::string& key, bool /*cleanup*/) {
    // The extracted entry holds its reference until the block ends, so the tree outlives its
    // removal from the parent. By then the key is already out of the map. The entry also owns the
    // key string, which removeNode and removeAllNodes pass by reference from the map itself.
    if (const auto entry = nodes_.extract(key)) {
        entry.mapped()->removeFromParent();
    }
}

void CUINodeCache::removeNode(engine::Node* node, bool cleanup) {
    const auto found = std::ranges::find_if(nodes_, [node](const auto& entry) { return entry.second == node; });
    // A node that is not in the map is left where it is, even if it has a parent.
    if (found != nodes_.end()) {
        removeNodeByName(found->first, cleanup);
    }
}

void CUINodeCache::removeAllNodes() {
    // Starts again from the first entry each time, since the removal invalidates the iterator to
    // the entry it takes out.
    while (!nodes_.empty()) {
        removeNodeByName(nodes_.begin()->first);
    }
}

void CUINodeCache::showNodeLoading(engine::Node* node, const engine::Point& position) {
    namespace act = engine::act;
    // The frames must be in the frame cache before loadingFrame can find one.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kLoadingFrameList);
    // Frame 0 only creates the sprite; the tween then shows 1 to 10 in a loop. Without frame 0
    // nothing is added.
    if (const engine::SpriteFrame* first = loadingFrame(0)) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(first);
        sprite->setPosition(position);
        sprite->runAction(act::repeatForever(act::tween(kLoadingTurnSeconds, showLoadingFrame)));
        node->addChild(sprite, 1, kLoadingTag);
    }
}

void CUINodeCache::removeNodeLoading(engine::Node* node) {
    node->removeChildByTag(kLoadingTag);
}

}  // namespace velora
