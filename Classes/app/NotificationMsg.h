#pragma once

#include <utility>

#include "platform/engine/services/NotificationCenter.h"

namespace velora {

/// The name under which the game broadcasts.
inline constexpr const char* kObserverNotification = "observer_notification";

/// What the game broadcasts. Every observer hears all of them and picks those of the types that it knows.
class NotificationMsg : public engine::Object {
public:
    virtual bool luaError() const { return false; }
    virtual int getMsgType() const { return -1; }

    void post() { engine::NotificationCenter::instance().post(kObserverNotification, this); }
};

/// The base of a broadcast with a fixed type number: `NotificationLanternLit::create(id)->post();`.
template <class Derived, int Type>
class TypedNotification : public NotificationMsg {
public:
    static constexpr int kType = Type;

    template <class... Args>
    static Derived* create(Args&&... args) {
        return engine::make<Derived>(std::forward<Args>(args)...);
    }

    int getMsgType() const override { return Type; }
};

/// Hands each broadcast to the first of the observer's `void handler(SomeNotification&)` whose class it has, for as
/// long as the observer lives: `observeNotifications(this, &LanternUI::onLit, &LanternUI::onOut);`. An observer calls
/// this once; a handler that takes `NotificationMsg&` gets whatever the earlier ones left.
template <class Observer, class... Owners, class... Notifications>
void observeNotifications(Observer* observer, void (Owners::*... handlers)(Notifications&)) {
    const auto dispatch = [=](engine::Object* posted) {
        const auto offer = [observer](auto handler, auto* notification) {
            if (notification) {
                (observer->*handler)(*notification);
            }
            return notification != nullptr;
        };
        (offer(handlers, dynamic_cast<Notifications*>(posted)) || ...);
    };
    engine::NotificationCenter::instance().addObserver(observer, dispatch, kObserverNotification);
}

inline void stopObservingNotifications(const engine::Watchable* observer) {
    engine::NotificationCenter::instance().removeObserver(observer, kObserverNotification);
}

}  // namespace velora
