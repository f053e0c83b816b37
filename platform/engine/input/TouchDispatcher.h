#pragma once

#include <map>
#include <span>
#include <vector>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/input/TouchDelegate.h"

namespace engine {

class Node;

/// Turns the host's fingers into touches and hands them first to the `TouchRouter`, then to the targeted delegates.
/// GL thread only.
class TouchDispatcher {
public:
    static TouchDispatcher& instance();

    /// Smaller priorities are asked first, and among equals the last added. A delegate that swallows hides the touches
    /// that it claims from the rest. It is watched, not kept; adding it again changes its settings.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows);
    void removeDelegate(const TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const { return delegate && findHandler(delegate); }
    /// Sends the rest of a touch to a registered delegate, as if it had claimed it here.
    void addClaim(const TouchDelegate* delegate, Touch* touch);

    /// While off, nobody hears of touches.
    void setDispatchEvents(bool dispatch) { dispatching_ = dispatch; }
    bool isDispatchEvents() const { return dispatching_; }

    void handleFingers(TouchPhase phase, std::span<const Finger> fingers);

    /// Who would take a new touch at the GL point, asking and changing nothing: the node that the router would give it
    /// to, or else the first delegate that would claim it, as a node where it is one. Null when nobody would, or while
    /// dispatching is off. `handleFingers` hands each new touch on by this same answer. `byADelegate` tells whether the
    /// answer is a delegate's, which is asked only after every node of the scene.
    Node* takerAt(Point point, bool* byADelegate = nullptr) const;
    void reset();

private:
    struct Handler {
        Weak<TouchDelegate> delegate;
        int priority;
        bool swallows;
        std::vector<Weak<Touch>> claims;
    };

    TouchDispatcher() = default;

    Handler* findHandler(const TouchDelegate* delegate) const;
    /// The first handler that would claim the touch.
    Handler* claimerOf(const Touch& touch) const;
    /// The id that a new finger's touch takes: the least that no finger down holds.
    int nextTouchId() const;
    Ref<Touch> track(TouchPhase phase, const Finger& finger);
    /// Tells whether the touch is the handler's.
    bool deliver(Handler& handler, TouchPhase phase, Touch* touch);

    ListenerList<Handler> handlers_;
    std::map<int, Ref<Touch>> touchesByFinger_;
    /// The touch that `takerAt` asks with.
    mutable Ref<Touch> probe_;
    bool dispatching_ = true;
};

}  // namespace engine
