#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Ref.h"

namespace engine {

/// Posted, with no object, on return from the background and after a lost GL context has been rebuilt.
inline constexpr const char* kEventComeToForeground = "event_come_to_foreground";
/// Posted, with no object, once the surface has taken a new size; what is anchored to the screen's edges lays itself
/// out again.
inline constexpr const char* kEventScreenResized = "event_screen_resized";

/// Observes for as long as it is held.
using Subscription = std::unique_ptr<Watchable>;

/// Named broadcasts, delivered at once in the order of subscription. Observers may post, come and go during a post.
/// They are watched, not kept, so one that is destroyed needs no removing. GL thread only.
class NotificationCenter {
public:
    using Callback = std::function<void(Object*)>;

    static NotificationCenter& instance();

    /// An observer has one callback per name: a second is ignored. With a `sender` it hears only the posts that carry
    /// that object or none.
    void addObserver(const Watchable* observer, Callback callback, std::string_view name,
                     const Object* sender = nullptr);
    /// `addObserver(this, &Bag::onNotificated, kName)`.
    template <class Observer, class Class>
    void addObserver(Observer* observer, void (Class::*method)(Object*), std::string_view name,
                     const Object* sender = nullptr) {
        addObserver(observer, [observer, method](Object* object) { (observer->*method)(object); }, name, sender);
    }
    /// For a listener that is not `Watchable`, or that listens only for a while.
    [[nodiscard]] Subscription subscribe(std::string_view name, Callback callback);

    void removeObserver(const Watchable* observer, std::string_view name);
    void removeAllObservers(const Watchable* observer);

    void post(std::string_view name, Object* object = nullptr);

private:
    struct Observation {
        Weak<const Watchable> observer;
        Callback callback;
        const Object* sender;
    };

    NotificationCenter() = default;

    std::map<std::string, ListenerList<Observation>, std::less<>> observations_;
};

}  // namespace engine
