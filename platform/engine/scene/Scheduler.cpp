/*
 * Ticks through the animated nodes and then through two lists whose entries carry a weak link to
 * their owner and the number of the tick that added them. isDue reads both before a call. An entry
 * whose owner is gone is passed over and swept out at the end of the tick.
 */
#include "platform/engine/scene/Scheduler.h"

#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/scene/Node.h"

namespace engine {

Scheduler& Scheduler::instance() {
    static auto& scheduler = *new Scheduler;
    return scheduler;
}

void Scheduler::schedule(Watchable* owner, TimerKey key, Callback callback, Timing timing) {
    auto shared = std::make_shared<Callback>(std::move(callback));
    // Elapsed time, delay and repeat count survive: a repeating timer 0.4 s into an interval of 1
    // that is given 0.5 instead fires after another 0.1 s.
    if (Timer* timer = findTimer(owner, key)) {
        timer->timing.interval = timing.interval;
        timer->callback.swap(shared);
    } else {
        timers_.add({slotFor(owner), std::move(key), std::move(shared), timing});
    }
}

void Scheduler::unschedule(const Watchable* owner, const TimerKey& key) {
    timers_.removeIf([&](const Timer& timer) { return timer.slot.owner == owner && timer.key == key; });
}

bool Scheduler::isScheduled(const Watchable* owner, const TimerKey& key) const {
    return findTimer(owner, key) != nullptr;
}

void Scheduler::scheduleUpdate(Watchable* owner, Callback callback, int priority) {
    if (!updates_.findIf([&](const Update& update) { return update.slot.owner == owner; })) {
        updates_.addBefore({slotFor(owner), std::move(callback), priority},
                           [&](const Update& other) { return other.priority > priority; });
    }
}

void Scheduler::unscheduleUpdate(const Watchable* owner) {
    updates_.removeIf([&](const Update& update) { return update.slot.owner == owner; });
}

void Scheduler::unscheduleAll(const Watchable* owner) {
    timers_.removeIf([&](const Timer& timer) { return timer.slot.owner == owner; });
    unscheduleUpdate(owner);
}

void Scheduler::tick(float seconds) {
    seconds *= timeScale_;
    // Raised first, so that what a callback adds bears this tick's number and waits, while what
    // came between ticks is due at once.
    ++tickNumber_;

    animatedNodes_.forEach([&](Node* node) { node->stepActions(seconds); });
    updates_.forEach([&](const Update& update) {
        if (isDue(update.slot)) {
            const KeepAlive held(update.slot.owner.get());
            update.callback(seconds);
        }
    });
    timers_.forEach([&](Timer& timer) {
        if (isDue(timer.slot)) {
            advance(timer, seconds);
        }
    });

    const auto isOrphan = [](const auto& entry) { return !entry.slot.owner; };
    updates_.removeIf(isOrphan);
    timers_.removeIf(isOrphan);
}

void Scheduler::reset() {
    // Code that runs when an action stops may start another, so one pass need not be enough.
    while (!animatedNodes_.empty()) {
        animatedNodes_.forEach([](Node* node) { node->stopAllActions(); });
    }
    updates_.clear();
    timers_.clear();
    timeScale_ = 1;
}

Scheduler::Slot Scheduler::slotFor(Watchable* owner) const {
    auto* node = dynamic_cast<Node*>(owner);
    if (node) {
        node->everScheduled_ = true;
    }
    return {owner, node, tickNumber_};
}

bool Scheduler::isDue(const Slot& slot) const {
    // The owner is tested first because `node` is a plain pointer that dangles once the owner is
    // gone.
    return slot.owner && slot.addedInTick != tickNumber_ && !(slot.node && slot.node->areTimersAndActionsPaused());
}

Scheduler::Timer* Scheduler::findTimer(const Watchable* owner, const TimerKey& key) const {
    return timers_.findIf([&](const Timer& timer) { return timer.slot.owner == owner && timer.key == key; });
}

void Scheduler::advance(Timer& timer, float seconds) {
    Timing& timing = timer.timing;
    timer.elapsed += seconds;
    // The callback gets the full elapsed time and counting restarts at 0: with an interval of 0.5
    // and ticks of 0.2 s it fires at 0.6, and the extra 0.1 is not carried over.
    if (!hasReached(timer.elapsed, timing.delay > 0 ? timing.delay : timing.interval)) {
        return;
    }
    timing.delay = 0;
    // A repeat of 2 gives three calls: two count it down to 0, and the third removes the timer.
    // The negative kForever is never counted down.
    if (timing.repeat == 0) {
        // Before the last call, so that the callback can schedule itself afresh.
        timers_.removeIf([&](const Timer& other) { return &other == &timer; });
    } else if (timing.repeat > 0) {
        --timing.repeat;
    }
    const KeepAlive held(timer.slot.owner.get());
    // This copy keeps the function alive if it replaces or unschedules its own timer.
    const std::shared_ptr<Callback> callback = timer.callback;
    (*callback)(static_cast<float>(std::exchange(timer.elapsed, 0)));
}

}  // namespace engine
