/*
 * Connects a window-sized node to the touch dispatcher and the keypad. The setters store what is
 * wanted and register at once only if the node is running; otherwise `onEnter` registers from the
 * stored values. `onExit` withdraws both registrations but keeps the stored wishes, so that
 * entering again restores them.
 */
#include "platform/engine/scene/Layer.h"

#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/scene/Director.h"

namespace engine {

Layer::Layer() {
    Director::instance().fitToWindow(*this);
}

void Layer::setTouchEnabled(bool enabled, int priority, bool swallows) {
    touchEnabled_ = enabled;
    touchPriority_ = priority;
    swallowsTouches_ = swallows;
    // Outside the scene this takes the removing branch even when `enabled` is true.
    listenForTouches(enabled && isRunning());
}

void Layer::setKeypadEnabled(bool enabled) {
    keypadEnabled_ = enabled;
    listenForKeys(enabled && isRunning());
}

void Layer::onEnter() {
    // Before the children, so that theirs come first among equal priorities.
    if (touchEnabled_) {
        listenForTouches(true);
    }
    if (keypadEnabled_) {
        listenForKeys(true);
    }
    Node::onEnter();
}

void Layer::onExit() {
    listenForTouches(false);
    listenForKeys(false);
    Node::onExit();
}

void Layer::listenForTouches(bool listen) {
    if (listen) {
        TouchDispatcher::instance().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    } else {
        TouchDispatcher::instance().removeDelegate(this);
    }
}

void Layer::listenForKeys(bool listen) {
    if (listen) {
        keypad::addDelegate(this);
    } else {
        keypad::removeDelegate(this);
    }
}

}  // namespace engine
