#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/app/NotificationMsg.h"

namespace velora {

class MercenaryUnit;
class Unit;

/// The hero has a new level, or the table of unlocked features has changed.
class NotificationRoleLvup : public TypedNotification<NotificationRoleLvup, 2> {
public:
    explicit NotificationRoleLvup(uint16_t level = 0) : level(level) {}

    uint16_t level;
};

/// A unit is about to leave the view; it is still on the map.
class NotificationSpLeaveView : public TypedNotification<NotificationSpLeaveView, 16> {
public:
    explicit NotificationSpLeaveView(Unit* unit = nullptr) : unit(unit) {}

    Unit* unit;  ///< good for the broadcast only
};

/// The hero's own mercenary has joined the world.
class NotificationCreateMercenary : public TypedNotification<NotificationCreateMercenary, 24> {
public:
    explicit NotificationCreateMercenary(MercenaryUnit* unit = nullptr) : unit(unit) {}

    MercenaryUnit* unit;  ///< good for the broadcast only
};

/// The sum of unread mails and pending friend requests.
class NotificationMailCountUpdated : public TypedNotification<NotificationMailCountUpdated, 26> {
public:
    explicit NotificationMailCountUpdated(int count = 0) : count(count) {}

    int count;
};

/// The player is no longer in a guild.
class NotificationLeaveLegion : public TypedNotification<NotificationLeaveLegion, 33> {};

/// The strengthening badges have new values.
class NotificationStrengthCornerInfoUpdated : public TypedNotification<NotificationStrengthCornerInfoUpdated, 37> {};

/// A guild has accepted the player's application.
class NotificationAgreeAddLegion : public TypedNotification<NotificationAgreeAddLegion, 40> {
public:
    explicit NotificationAgreeAddLegion(std::string legionName = {}) : legionName(std::move(legionName)) {}

    std::string legionName;
};

/// The hero has another normal attack.
class NotificationNormalAttackSkillUpdated : public TypedNotification<NotificationNormalAttackSkillUpdated, 43> {};

}  // namespace velora
