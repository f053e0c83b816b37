/*
 * Plays the change from one scene to another. The per-frame update scheduled in onEnter adds up
 * the elapsed time, from which draw picks the scene to show and its distance; the subclass's
 * drawScene turns that distance into the effect. Both scenes are also passed on exit and cleanup.
 */
#include "platform/engine/scene/Transition.h"

#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/render/Primitives.h"
#include "platform/engine/scene/Director.h"

namespace engine {
namespace {

class FadeTransition : public Transition {
public:
    FadeTransition(float seconds, Scene* incoming) : Transition(seconds, incoming) {}

private:
    void drawScene(Scene& scene, float distance) override {
        scene.visit();
        const Rect screen = Director::instance().getScreenRect();
        // The scene's own drawing may have left another blend mode, and the black needs its alpha,
        // which equals `distance`, to count.
        gl::setBlendFunc(kBlendStraight);
        primitives::fillRect(screen.origin, {screen.getMaxX(), screen.getMaxY()}, {0, 0, 0, distance});
    }
};

class ZoomFlipTransition : public Transition {
public:
    ZoomFlipTransition(float seconds, Scene* incoming) : Transition(seconds, incoming) {}

private:
    static constexpr float kEdgeOnZoom = 0.5f;

    void drawScene(Scene& scene, float distance) override {
        // Scaling works about the origin, so the centre is moved there and back. At distance 0.5
        // the scene has 0.75 of its height and about 0.53 of its width; at 1 the width is 0, which
        // hides the swap.
        const Point center = getContentSize().center();
        const float zoom = std::lerp(1.0f, kEdgeOnZoom, distance);
        const ScopedTransform restored;
        modelView().translate(center.x, center.y);
        modelView().scale(zoom * std::cos(toRadians(90 * distance)), zoom);
        modelView().translate(-center.x, -center.y);
        scene.visit();
    }
};

}  // namespace

Transition* Transition::fade(float seconds, Scene* incoming) {
    return incoming ? make<FadeTransition>(seconds, incoming) : nullptr;
}

Transition* Transition::zoomFlip(float seconds, Scene* incoming) {
    return incoming ? make<ZoomFlipTransition>(seconds, incoming) : nullptr;
}

void Transition::onEnter() {
    Scene::onEnter();
    TouchDispatcher::instance().setDispatchEvents(false);
    scheduleUpdate();
    incoming_->enterScene();
}

// The incoming scene is still here only if the transition is replaced before it is over.
void Transition::onExit() {
    TouchDispatcher::instance().setDispatchEvents(true);
    for (Scene* scene : {outgoing_.get(), incoming_.get()}) {
        if (scene) {
            scene->exitScene();
        }
    }
    Scene::onExit();
}

void Transition::cleanup() {
    for (Scene* scene : {outgoing_.get(), incoming_.get()}) {
        if (scene) {
            scene->cleanup();
        }
    }
    Scene::cleanup();
}

void Transition::draw() {
    // Asking isOver first also avoids dividing by a duration of 0, which is over at once.
    const float progress = isOver() ? 1 : elapsed_ / duration_;
    if (Scene* shown = progress < 0.5f ? outgoing_ : incoming_) {
        // Rises and falls again: progress 0.25 gives 0.5, progress 0.5 gives 1, and 0.75 gives
        // 0.5.
        drawScene(*shown, 1 - std::abs(2 * progress - 1));
    }
}

}  // namespace engine
