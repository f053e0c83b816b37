#pragma once

#include "platform/engine/base/Object.h"
#include "platform/engine/services/NotificationCenter.h"

namespace velora {

/// The name under which the game broadcasts every `NotificationMsg`.
inline constexpr const char* kObserverNotification = "observer_notification";

/// The base of the game's broadcasts. Each observer hears them all, and picks by type the ones it knows.
class NotificationMsg : public engine::Object {
public:
    virtual int getMsgType() const { return -1; }
    virtual bool luaError() const { return false; }

    /// Calls the observers at once.
    void post() { engine::NotificationCenter::instance().post(kObserverNotification, this); }
};

}  // namespace velora
