/*
 * Turns the host's finger reports into lasting `Touch` objects and shares them out, first to the
 * router and then to the delegates in their list order. `track` keeps the map from finger to
 * touch, and `deliver` lets a delegate hear the later phases only of touches it claimed at the
 * start. Claims are weak, so they lapse with their touches. `takerAt` asks the same questions in
 * the same order without delivering anything.
 */
#include "platform/engine/input/TouchDispatcher.h"

#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"

namespace engine {

TouchDispatcher& TouchDispatcher::instance() {
    static auto& dispatcher = *new TouchDispatcher;
    return dispatcher;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows) {
    Handler handler{delegate, priority, swallows, {}};
    // Adding a delegate again changes its priority or swallowing. Its claims are saved before the
    // old entry goes, so touches in progress still reach it.
    if (const Handler* earlier = findHandler(delegate)) {
        handler.claims = earlier->claims;
    }
    removeDelegate(delegate);
    // Lower priorities come first, and a newcomer goes ahead of its equals: a new 0 among -1, 0
    // and 5 lands right after -1.
    handlers_.addBefore(std::move(handler), [&](const Handler& other) { return other.priority >= priority; });
}

void TouchDispatcher::removeDelegate(const TouchDelegate* delegate) {
    // Also clears out entries whose delegate is gone.
    handlers_.removeIf([&](const Handler& handler) { return !handler.delegate || handler.delegate == delegate; });
}

void TouchDispatcher::addClaim(const TouchDelegate* delegate, Touch* touch) {
    // Looked up afresh, because the delegate may have removed itself in `touchBegan`; then there
    // is nothing to record.
    if (Handler* handler = findHandler(delegate)) {
        std::erase(handler->claims, nullptr);
        handler->claims.emplace_back(touch);
    }
}

void TouchDispatcher::handleFingers(TouchPhase phase, std::span<const Finger> fingers) {
    std::vector<Ref<Touch>> touches;
    for (const Finger& finger : fingers) {
        if (phase == TouchPhase::Began && touchesByFinger_.contains(finger.id)) {
            // The host never reported the end of this finger's last touch.
            handleFingers(TouchPhase::Cancelled, {&finger, 1});
        }
        // Tracking goes on while dispatching is off, so the map still matches the fingers that are
        // down.
        if (Ref<Touch> touch = track(phase, finger)) {
            touches.push_back(std::move(touch));
        }
    }
    if (!dispatching_ || touches.empty()) {
        return;
    }
    // A new touch that the router takes never reaches the delegates. Later phases go to both, and
    // the claims decide which delegates hear them.
    if (TouchRouter::instance().on_touchMuti(touches, phase) && phase == TouchPhase::Began) {
        return;
    }
    for (Touch* touch : touches) {
        if (phase == TouchPhase::Began) {
            // The first that would claim it takes it, and one that swallows hides it from the rest, as `takerAt` says.
            handlers_.untilTrue([&](Handler& handler) {
                TouchDelegate* delegate = handler.delegate;
                return delegate && delegate->claims(*touch) && deliver(handler, phase, touch) && handler.swallows;
            });
        } else {
            handlers_.untilTrue([&](Handler& handler) { return deliver(handler, phase, touch) && handler.swallows; });
        }
    }
}

Node* TouchDispatcher::takerAt(Point point, bool* byADelegate) const {
    if (byADelegate) {
        *byADelegate = false;
    }
    if (!dispatching_) {
        return nullptr;
    }
    // Only asked, never delivered: nobody holds the touch past this call, so one kept for asking serves every call and
    // asking allocates nothing (a window's shade asks in every frame whether the window takes the touches beside it).
    if (!probe_) {
        probe_ = makeRef<Touch>(0, Point{});
    }
    const Touch& touch = *probe_;
    // The probe gets the number and the view coordinates that a finger landing now would have,
    // since `claims` may look at either.
    probe_->startAt(nextTouchId(), Director::instance().convertToUI(point));
    bool refused = false;
    if (Node* node = TouchRouter::instance().takerOf(touch, &refused)) {
        return node;
    }
    // A refusal by the router ends the search: the delegates aren't asked.
    if (refused) {
        return nullptr;
    }
    const Handler* handler = claimerOf(touch);
    if (byADelegate) {
        *byADelegate = handler != nullptr;
    }
    // A delegate that is no node yields null here, though `byADelegate` is true.
    return handler ? dynamic_cast<Node*>(handler->delegate.get()) : nullptr;
}

TouchDispatcher::Handler* TouchDispatcher::claimerOf(const Touch& touch) const {
    return handlers_.findIf(
        [&](const Handler& handler) { return handler.delegate && handler.delegate->claims(touch); });
}

int TouchDispatcher::nextTouchId() const {
    int id = 0;
    // With 0 and 2 in use, the result is 1. Each entry of the map must hold a touch.
    while (std::ranges::any_of(touchesByFinger_, [&](const auto& down) { return down.second->getID() == id; })) {
        ++id;
    }
    return id;
}

void TouchDispatcher::reset() {
    handlers_.clear();
    touchesByFinger_.clear();
    probe_ = nullptr;
    dispatching_ = true;
}

TouchDispatcher::Handler* TouchDispatcher::findHandler(const TouchDelegate* delegate) const {
    return handlers_.findIf([&](const Handler& handler) { return handler.delegate == delegate; });
}

Ref<Touch> TouchDispatcher::track(TouchPhase phase, const Finger& finger) {
    if (phase == TouchPhase::Began) {
        // The right side of the assignment is evaluated first, so `nextTouchId` runs before `[]`
        // inserts an empty entry that it couldn't read.
        return touchesByFinger_[finger.id] = makeRef<Touch>(nextTouchId(), finger.location);
    }
    const auto found = touchesByFinger_.find(finger.id);
    // A finger with no known landing, such as one that was down across a `reset`, is ignored.
    if (found == touchesByFinger_.end()) {
        return nullptr;
    }
    // This reference keeps the touch alive for the delivery after its map entry is erased.
    Ref<Touch> touch = found->second;
    touch->moveTo(finger.location);
    if (phase != TouchPhase::Moved) {
        touchesByFinger_.erase(found);
    }
    return touch;
}

bool TouchDispatcher::deliver(Handler& handler, TouchPhase phase, Touch* touch) {
    TouchDelegate* delegate = handler.delegate;
    // A landing has no claim yet, so only the later phases are checked against the list.
    if (!delegate ||
        (phase != TouchPhase::Began && std::ranges::count(handler.claims, touch, &Weak<Touch>::get) == 0)) {
        return false;
    }
    // The callback may drop the last other reference to the delegate.
    const KeepAlive held(delegate);
    switch (phase) {
        case TouchPhase::Began:
            delegate->touchBegan(touch);
            addClaim(delegate, touch);
            break;
        case TouchPhase::Moved:
            delegate->touchMoved(touch);
            break;
        case TouchPhase::Ended:
            if (auto* node = dynamic_cast<Node*>(delegate)) {
                TouchRouter::instance().noteTouchUp(node);
            }
            delegate->touchEnded(touch);
            break;
        case TouchPhase::Cancelled:
            delegate->touchCancelled(touch);
            break;
    }
    return true;
}

}  // namespace engine
