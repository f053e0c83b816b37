/*
 * Stands in for the notification class with four methods that each write a log line and return
 * nothing. No reminder is stored, so a cancel has nothing to look up and is logged for an id that
 * was never pushed too.
 */
#include "desktop/host/StandIns.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/device/PlatformHelper.h"

namespace desktop {
namespace {

/// Nothing wakes a closed game on the desktop, so reminders only reach the log.
const StandInClass kNotifications(vl::PlatformHelper::kNotificationClass, [](StandInClass& notifications) {
    notifications.method("pushNotification", [](int id, int time, const std::string& first, const std::string& second,
                                                const std::string& third) {
        // The texts are passed as arguments and not as the format, so a percent sign in a reminder
        // is not read as a conversion.
        engine::log("Reminder %d at %d: %s / %s / %s", id, time, first.c_str(), second.c_str(), third.c_str());
    });
    notifications.method("cancelLocalNotification", [](int id) { engine::log("Reminder %d cancelled", id); });
    notifications.method("removeAllLocalNotification", [] { engine::log("All reminders cancelled"); });
    notifications.method("clearNotificationBar", [] { engine::log("Shown reminders cleared"); });
});

}  // namespace
}  // namespace desktop
