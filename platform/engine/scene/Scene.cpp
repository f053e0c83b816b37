/*
 * Fits a scene to the window on construction, so that `createWith` adds its content to one already
 * sized.
 */
#include "platform/engine/scene/Scene.h"

#include "platform/engine/scene/Director.h"

namespace engine {

Scene::Scene() {
    Director::instance().fitToWindow(*this);
}

Scene* Scene::createWith(Node* content) {
    if (!content) {
        return nullptr;
    }
    Scene* scene = create();
    scene->addChild(content);
    return scene;
}

}  // namespace engine
