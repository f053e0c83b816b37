/*
 * Ties a node to the scheduler: timers and the per-frame update are registered there with the node
 * as owner, while actions stay in the node's own list. The node is among the scheduler's animated
 * nodes from its first action until its last is removed. Meanwhile each tick calls stepActions,
 * which moves the actions forward and stops those that are done.
 */
#include <cmath>

#include "platform/engine/actions/Action.h"
#include "platform/engine/scene/Node.h"

namespace engine {

void Node::scheduleUpdate(int priority) {
    Scheduler::instance().scheduleUpdate(this, [this](float seconds) { update(seconds); }, priority);
}

void Node::unscheduleUpdate() {
    Scheduler::instance().unscheduleUpdate(this);
}

void Node::schedule(TimerKey name, float interval, Scheduler::Callback callback) {
    Scheduler::instance().schedule(this, std::move(name), std::move(callback), {interval});
}

void Node::scheduleOnce(TimerKey name, float delay, std::function<void()> callback) {
    Scheduler::instance().schedule(
        this, std::move(name), [callback = std::move(callback)](float) { callback(); }, Timing::once(delay));
}

void Node::unschedule(const TimerKey& key) {
    Scheduler::instance().unschedule(this, key);
}

void Node::unscheduleAll() {
    if (everScheduled_) {
        Scheduler::instance().unscheduleAll(this);
    }
}

bool Node::isScheduled(const TimerKey& key) const {
    return Scheduler::instance().isScheduled(this, key);
}

Action* Node::runAction(Action* action) {
    if (!action) {
        return nullptr;
    }
    if (actions_.contains(action)) {
        action->stop();
    } else {
        // An action in use is copied, so a caller who wants to stop it later needs the returned
        // pointer, not the argument.
        if (action->isInUse()) {
            action = action->clone();
        }
        if (actions_.empty()) {
            Scheduler::instance().animatedNodes_.add(this);
        }
        actions_.add(action);
    }
    // The stamp makes stepActions skip the action for the rest of this tick, whose time passed
    // before the start.
    action->startedInTick_ = Scheduler::instance().tickNumber_;
    action->start(this);
    return action;
}

void Node::stopAction(Action* action) {
    if (!actions_.contains(action)) {
        return;
    }
    // The lists may hold the last references to both, and both are still needed below.
    const Ref<Node> self = this;
    const Ref<Action> held = action;
    actions_.remove(action);
    if (actions_.empty()) {
        Scheduler::instance().animatedNodes_.remove(this);
    }
    action->stop();
}

void Node::stopActionByTag(int tag) {
    stopAction(getActionByTag(tag));
}

void Node::stopAllActions() {
    actions_.forEach([this](Action* action) { stopAction(action); });
}

Action* Node::getActionByTag(int tag) const {
    const Ref<Action>* found = actions_.findIf([&](const Action* action) { return action->getTag() == tag; });
    return found ? found->get() : nullptr;
}

bool Node::runsAnEndlessAction() const {
    return actions_.findIf([](const Action* action) { return std::isinf(action->getDuration()); }) != nullptr;
}

void Node::stepActions(float seconds) {
    actions_.forEach([&](Action* action) {
        if (paused_ || action->startedInTick_ == Scheduler::instance().tickNumber_) {
            return;
        }
        // A run number that changes during the seek means that the action was started again, and
        // that new run must go on.
        const uint32_t run = action->runNumber();
        action->elapsed_ += seconds;
        const bool ends = action->isDone();
        // Overshoot is cut off: with a duration of 1, a step from 0.98 to 1.03 seeks to 1.
        action->seek(ends ? action->getDuration() : action->elapsed_);
        if (ends && action->runNumber() == run) {
            stopAction(action);
        }
    });
}

}  // namespace engine
