#pragma once

#include "platform/engine/scene/Node.h"

namespace velora {

class UIAppear;

/// Follows the opening and closing of a window.
class UIAppearListener {
public:
    virtual ~UIAppearListener() = default;

    virtual void appearDone(UIAppear* appear) = 0;
    virtual void uiRemoved(UIAppear* appear) = 0;
    virtual void startAppear(UIAppear*) {}
};

/// The animation with which a node opens and closes. The node and the listener are watched, not kept.
class UIAppear : public engine::Object {
public:
    virtual void setShowNode(engine::Node* node) { showNode = node; }
    engine::Node* getShowNode() const { return showNode; }
    void setUIAppListener(UIAppearListener* newListener) { listener = newListener; }

    /// Whether the opening run is under way.
    bool isShowAppear() const { return showAppear; }
    void setIsShowAppear(bool running) { showAppear = running; }

    /// They end with the listener's `appearDone` and `uiRemoved`.
    virtual void runAppearAnimation() = 0;
    virtual void runRemoveAnimation() = 0;

protected:
    engine::Weak<UIAppearListener> listener;
    engine::Weak<engine::Node> showNode;
    bool showAppear = false;
};

}  // namespace velora
