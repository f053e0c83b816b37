#pragma once

#include "Classes/app/NotificationData.h"
#include "platform/engine/base/Object.h"

namespace velora {

/// Keeps the server's latest reminders, and hands one to the device when the game goes to the background.
class NotificationManager : public engine::Object {
public:
    static NotificationManager* getInstance();

    void updatePushData(const NotificationSchedule& data);
    const NotificationSchedule& getPushData() const { return pushData_; }
    void onEnterBackground();
    void onEnterForeground() {}

    /// The switch for scheduling every reminder on the device. It is off in this edition.
    virtual bool needLocalNotification() const { return false; }
    void pushNotification(uint8_t key, uint8_t type, uint32_t id, uint32_t time, const std::string& text);

private:
    void scheduleOrCancel(const NotificationData& reminder);

    NotificationSchedule pushData_;
    NotificationData backgroundNotice_;
};

}  // namespace velora
