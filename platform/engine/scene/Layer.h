#pragma once

#include "platform/engine/input/Keypad.h"
#include "platform/engine/input/TouchDelegate.h"
#include "platform/engine/scene/Node.h"

namespace engine {

/// A node as large as the window, which can ask for the device's keys and for the touches that the router leaves. It
/// gets them while it is in the scene.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create() { return engine::create<Layer>(); }

    Layer();

    void setTouchEnabled(bool enabled, int priority = 0, bool swallows = true);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

private:
    void listenForTouches(bool listen);
    void listenForKeys(bool listen);

    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

}  // namespace engine
