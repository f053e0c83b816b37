#pragma once

#include "platform/engine/base/ListenerList.h"
#include "platform/engine/base/Ref.h"

namespace vl {

/// Listeners, each at most once, called in the order of adding. They are watched, not kept, and may come and go during
/// a call. One that is not `engine::Watchable` must remove itself before it is destroyed.
template <class Listener>
class ListenerSet {
public:
    void add(Listener* listener) {
        if (listener && !listeners_.findIf([&](const Entry& entry) { return entry.get() == listener; })) {
            listeners_.add(listener);
        }
    }

    void remove(const Listener* listener) {
        listeners_.removeIf([&](const Entry& entry) { return entry.expired() || entry.get() == listener; });
    }

    /// Calls `call(Listener&)` for each.
    template <class Call>
    void forEach(Call&& call) const {
        listeners_.forEach([&](const Entry& entry) {
            if (Listener* listener = entry.get()) {
                call(*listener);
            }
        });
    }

    template <class... Params, class... Args>
    void notify(void (Listener::*method)(Params...), Args... args) const {
        forEach([&](Listener& listener) { (listener.*method)(args...); });
    }

private:
    using Entry = engine::Weak<Listener>;

    engine::ListenerList<Entry> listeners_;
};

}  // namespace vl
