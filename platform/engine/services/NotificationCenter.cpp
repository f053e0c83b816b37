/*
 * Keeps a list of weakly held observers for each name and runs their callbacks inside `post`. An
 * entry whose observer has died is passed over by a post, and dropped at the next add or removal
 * under its name. A name's list stays in the map once made, even when empty, so
 * `removeAllObservers` can walk the map while it removes.
 */
#include "platform/engine/services/NotificationCenter.h"

#include "platform/engine/base/KeepAlive.h"

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    static auto& center = *new NotificationCenter;
    return center;
}

void NotificationCenter::addObserver(const Watchable* observer, Callback callback, std::string_view name,
                                     const Object* sender) {
    auto& observations = observations_[std::string(name)];
    observations.removeIf([](const Observation& observation) { return !observation.observer; });
    if (!observations.findIf([&](const Observation& observation) { return observation.observer == observer; })) {
        observations.add({observer, std::move(callback), sender});
    }
}

Subscription NotificationCenter::subscribe(std::string_view name, Callback callback) {
    // The token stands in as the observer: once the holder destroys it, the weak reference is null
    // and the callback is no longer called.
    auto subscription = std::make_unique<Watchable>();
    addObserver(subscription.get(), std::move(callback), name);
    return subscription;
}

void NotificationCenter::removeObserver(const Watchable* observer, std::string_view name) {
    if (const auto found = observations_.find(name); found != observations_.end()) {
        found->second.removeIf(
            [&](const Observation& observation) { return !observation.observer || observation.observer == observer; });
    }
}

void NotificationCenter::removeAllObservers(const Watchable* observer) {
    for (const auto& [name, observations] : observations_) {
        removeObserver(observer, name);
    }
}

void NotificationCenter::post(std::string_view name, Object* object) {
    const auto found = observations_.find(name);
    if (found == observations_.end()) {
        return;
    }
    // Holds the object until the last callback has returned, as an observer may let go of it
    // during the post.
    const KeepAlive heldObject(object);
    found->second.forEach([&](const Observation& observation) {
        if (observation.observer && (!observation.sender || !object || observation.sender == object)) {
            const KeepAlive held(observation.observer.get());
            observation.callback(object);
        }
    });
}

}  // namespace engine
