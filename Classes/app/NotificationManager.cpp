/*
 * Keeps the server's latest reminders and passes them to the device by two routes. An update
 * schedules or cancels each one at once, but only while `needLocalNotification` returns true, and
 * sets aside a reminder of type 100. Going to the background posts that one whatever the switch
 * says.
 */
#include "Classes/app/NotificationManager.h"

#include "Classes/app/Session.h"
#include "Classes/app/config/TextId.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace velora {
namespace {

using vl::PlatformHelper;

/// The type of the reminder that is handed over on going to the background.
constexpr uint8_t kBackgroundType = 100;
/// Reminders of the groups from 1 to this are scheduled whatever their type.
constexpr uint8_t kLastTimedKey = 5;
constexpr TextId kTitle{TextTable::Notification, 0};

// The type doubles as the entry number in the notification texts: an empty text of type 100 gives
// entry 100.
const std::string& orUsualText(const std::string& text, uint8_t type) {
    return text.empty() ? TextId{TextTable::Notification, type}.text() : text;
}

}  // namespace

NotificationManager* NotificationManager::getInstance() {
    return RunSession::hold<NotificationManager>(RunStore::notifications, [] { return new NotificationManager; });
}

void NotificationManager::updatePushData(const NotificationSchedule& data) {
    for (const auto& [key, group] : data) {
        for (const auto& [id, reminder] : group) {
            if (reminder.getType() == kBackgroundType) {
                // The maps run in ascending order, so of several such reminders the one with the
                // highest key, then id, stays. An update without one leaves an earlier notice
                // waiting.
                backgroundNotice_ = reminder;
            }
            if (needLocalNotification()) {
                scheduleOrCancel(reminder);
            }
        }
    }
    pushData_ = data;
}

void NotificationManager::scheduleOrCancel(const NotificationData& reminder) {
    // A time of 0 withdraws the reminder with this id.
    if (reminder.getTime() == 0) {
        PlatformHelper::cancelLocalNotification(static_cast<int>(reminder.getId()));
    } else {
        pushNotification(reminder.getKey(), reminder.getType(), reminder.getId(), reminder.getTime(),
                         reminder.getDesc());
    }
}

void NotificationManager::pushNotification(uint8_t key, uint8_t type, uint32_t id, uint32_t time,
                                           const std::string& text) {
    // Key 2 with type 100 passes; key 6 with type 100 does not.
    if ((key >= 1 && key <= kLastTimedKey) || type != kBackgroundType) {
        PlatformHelper::pushLocalNotification(static_cast<int>(id), static_cast<int>(time), "", "",
                                              orUsualText(text, type));
    }
}

void NotificationManager::onEnterBackground() {
    if (needLocalNotification()) {
        PlatformHelper::clearNotificationBar();
    }
    if (backgroundNotice_.getType() != kBackgroundType) {
        return;
    }
    const std::string& text = backgroundNotice_.getDesc();
    PlatformHelper::pushLocalNotification(static_cast<int>(backgroundNotice_.getId()), 0, text, kTitle.text(),
                                          orUsualText(text, kBackgroundType));
    // Marks the notice as spent, so the next trip to the background posts nothing until an update
    // brings another of type 100.
    backgroundNotice_.setType(0);
}

}  // namespace velora
