#pragma once

namespace engine {

class Touch;

/// Takes touches from the `TouchDispatcher`, which offers it those that no node took from the router.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    /// Whether the delegate would claim a new touch, asking and changing nothing: only a claimed touch comes here.
    virtual bool claims(const Touch&) const { return false; }
    /// A new touch that `claims` claimed; the rest of it comes here too.
    virtual void touchBegan(Touch*) {}
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
};

}  // namespace engine
