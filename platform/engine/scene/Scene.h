#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {

/// The root of what the director shows. It is as large as the window.
class Scene : public Node {
public:
    static Scene* create() { return engine::create<Scene>(); }
    /// A scene whose only child is `content`; null if that is null.
    static Scene* createWith(Node* content);

    Scene();
};

}  // namespace engine
