#pragma once

#include "platform/engine/scene/Scene.h"

namespace engine {

/// A scene that leads from the running scene to another and then gives way to it. Both run meanwhile, and no touch
/// begins: `Director::instance().replaceScene(Transition::fade(1.0f, next))`.
class Transition : public Scene {
public:
    /// Through black. Null if `incoming` is null.
    static Transition* fade(float seconds, Scene* incoming);
    /// The old scene turns away and shrinks, and the new one turns in and grows.
    static Transition* zoomFlip(float seconds, Scene* incoming);

    Scene* getIncomingScene() const { return incoming_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float seconds) override { elapsed_ += seconds; }
    void draw() override;

protected:
    Transition(float seconds, Scene* incoming) : duration_(seconds), incoming_(incoming) {}

    /// Draws the old scene in the first half and the new one in the second. `distance` is 0 where a scene looks as
    /// usual and 1 at the change-over.
    virtual void drawScene(Scene& scene, float distance) = 0;

private:
    friend class Director;

    bool isOver() const { return hasReached(elapsed_, duration_); }

    float duration_;
    float elapsed_ = 0;
    Ref<Scene> incoming_;
    Ref<Scene> outgoing_;
};

}  // namespace engine
