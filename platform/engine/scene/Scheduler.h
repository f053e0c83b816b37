#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Ref.h"

namespace engine {

class Node;

/// Tells the timers of one owner apart: by the method that is called, or by a name given to a lambda.
class TimerKey {
public:
    TimerKey(const char* name) : name_(name) {}
    TimerKey(std::string name) : name_(std::move(name)) {}
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    TimerKey(Method method) {
        static_assert(sizeof(method) <= sizeof(method_));
        std::memcpy(method_.data(), &method, sizeof(method));
    }

    bool operator==(const TimerKey&) const = default;

private:
    std::array<uintptr_t, 2> method_{};
    std::string name_;
};

/// Whether a sum of frame times has come to `seconds`, give or take their rounding.
constexpr bool hasReached(double elapsed, float seconds) {
    return elapsed + 1e-5 >= seconds;
}

/// When a timer fires. Times are in seconds, and 0 means the next tick.
struct Timing {
    static constexpr int kForever = -1;

    static constexpr Timing once(float delay) { return {0, 0, delay}; }

    float interval = 0;
    /// Calls after the first.
    int repeat = kForever;
    /// Until the first call; with 0 that comes after one interval.
    float delay = 0;
};

/// Runs, once a frame and in this order, the nodes' actions, the per-frame updates and the timers. It does not keep a
/// timer's owner: the timer ends with it. Whatever is added during a tick first runs in the next. GL thread only.
class Scheduler {
public:
    /// Is given the seconds since its previous call.
    using Callback = std::function<void(float)>;

    static Scheduler& instance();

    /// For a key that the owner already has, the timer keeps running and takes the new interval and callback.
    void schedule(Watchable* owner, TimerKey key, Callback callback, Timing timing = {});

    /// `method` takes the elapsed seconds or nothing.
    template <class Owner, class Result, class Class, class... Elapsed>
    void schedule(Owner* owner, Result (Class::*method)(Elapsed...), Timing timing = {}) {
        auto* receiver = static_cast<Class*>(owner);
        schedule(
            owner, method,
            [receiver, method]([[maybe_unused]] float elapsed) {
                (receiver->*method)(static_cast<Elapsed>(elapsed)...);
            },
            timing);
    }

    void unschedule(const Watchable* owner, const TimerKey& key);
    bool isScheduled(const Watchable* owner, const TimerKey& key) const;

    /// An owner has one per-frame update, apart from its timers. Smaller priorities run first.
    void scheduleUpdate(Watchable* owner, Callback callback, int priority = 0);
    void unscheduleUpdate(const Watchable* owner);

    /// The owner's timers and its update.
    void unscheduleAll(const Watchable* owner);

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    void tick(float seconds);
    /// Drops every action, update and timer.
    void reset();

private:
    friend class Node;

    /// Whom a callback belongs to, and whether its turn has come.
    struct Slot {
        Weak<Watchable> owner;
        /// The owner again when it is a node, which can be paused.
        const Node* node;
        uint64_t addedInTick;
    };

    struct Update {
        Slot slot;
        Callback callback;
        int priority;
    };

    struct Timer {
        Slot slot;
        TimerKey key;
        /// Shared, so that it can be replaced while it runs.
        std::shared_ptr<Callback> callback;
        Timing timing;
        double elapsed = 0;
    };

    Scheduler() = default;

    Slot slotFor(Watchable* owner) const;
    bool isDue(const Slot& slot) const;
    Timer* findTimer(const Watchable* owner, const TimerKey& key) const;
    void advance(Timer& timer, float seconds);

    ListenerList<Ref<Node>> animatedNodes_;
    ListenerList<Update> updates_;
    ListenerList<Timer> timers_;
    float timeScale_ = 1;
    uint64_t tickNumber_ = 0;
};

}  // namespace engine
