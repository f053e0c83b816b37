#pragma once

#include <cstdint>

#include "Classes/app/NotificationMsg.h"

namespace velora {

class NormalNetMsg;

/// Offers a request to the local data caches, which may answer it without the server.
class NotificationNetMsg : public TypedNotification<NotificationNetMsg, 0> {
public:
    explicit NotificationNetMsg(NormalNetMsg* message) : message_(message) {}

    /// Not owned: good for the broadcast only.
    NormalNetMsg* getNetMsg() const { return message_; }

private:
    NormalNetMsg* message_;
};

/// Scripts send this when a dungeon has been finished.
class NotificationUndercityFinished : public TypedNotification<NotificationUndercityFinished, 1> {};

/// Scripts send this about the detail view of a mercenary's skill.
class NotificationMercenarySkillDetail : public TypedNotification<NotificationMercenarySkillDetail, 13> {};

/// Scripts tell the game scene whether the main menu is showing.
class NotificationShowMainMenuUIState : public TypedNotification<NotificationShowMainMenuUIState, 46> {
public:
    uint8_t getState() const { return state_; }
    void setState(uint8_t state) { state_ = state; }

private:
    uint8_t state_ = 0;
};

}  // namespace velora
