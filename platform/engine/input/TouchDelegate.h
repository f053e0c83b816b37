#pragma once

namespace engine {

class Touch;

/// Takes touches from the `TouchDispatcher`, which offers it those that no node took from the router.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    /// True claims the touch: only then does the rest of it come here.
    virtual bool touchBegan(Touch*) { return false; }
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
};

}  // namespace engine
