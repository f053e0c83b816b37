#pragma once

#include <map>
#include <string>

#include "platform/engine/scene/Layer.h"

namespace engine {
class AnimationManager;
}

namespace velora {

/// Swallows the touches inside its bounds that no node of the scene took.
class TouchTestLayer : public engine::Layer {
public:
    static TouchTestLayer* create() { return engine::create<TouchTestLayer>(); }

    bool init() override;
    bool claims(const engine::Touch& touch) const override;
};

/// Loads scene-builder files, and keeps the trees that are added under a key.
class CUINodeCache : public engine::Object {
public:
    static CUINodeCache* getInstance();

    /// A name without "res://" is read from "ccb/". An owner that is an `engine::SceneFileOwner` is given the file's
    /// members and buttons. Null when the file cannot be read. The cache plays no part.
    engine::Node* uiNodeFromFile(const std::string& name, engine::Object* owner, bool withTouchLayer);
    engine::Node* uiNodeFromFile(const std::string& name, engine::Object* owner,
                                 engine::Ref<engine::AnimationManager>* manager, bool withTouchLayer, bool wantManager);
    engine::Node* uiNodeFromFile(const std::string& name, engine::Object* owner,
                                 engine::Ref<engine::AnimationManager>* manager, bool withTouchLayer, bool wantManager,
                                 const engine::Size& size);

    /// The tree under `key`, loaded now if there is none.
    engine::Node* addUINodeFromFile(const std::string& name, engine::Object* owner, const std::string& key,
                                    bool withTouchLayer);
    engine::Node* uiNodeByName(const std::string& key) const;
    /// These also take the tree out of its parent, always with cleanup.
    void removeNodeByName(const std::string& key, bool cleanup = true);
    void removeNode(engine::Node* node, bool cleanup = true);
    void removeAllNodes();

    /// Where a tree's texts would be localised.
    engine::Node* uiNodeTextLocal(engine::Node* node) { return node; }
    /// There are no such views: always null.
    engine::Node* addAlertViewFromFile(int, const char*, const char*, engine::Object*, engine::Object*, const char*) {
        return nullptr;
    }

    /// A turning sprite at a point of the node.
    void showNodeLoading(engine::Node* node, const engine::Point& position);
    void removeNodeLoading(engine::Node* node);

private:
    std::map<std::string, engine::Ref<engine::Node>> nodes_;
};

}  // namespace velora
