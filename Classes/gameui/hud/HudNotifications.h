#pragma once

#include "Classes/app/NotificationMsg.h"

namespace velora {

/// The main menu has opened, or has closed. Parts of the HUD make way for it.
class NotificationShowMainMenuUI : public TypedNotification<NotificationShowMainMenuUI, 23> {
public:
    explicit NotificationShowMainMenuUI(bool visible = false) : visible_(visible) {}

    bool getVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

private:
    bool visible_;
};

/// The wait for the battle mercenary's rebirth has grown shorter.
class NotificationMercenaryRebornUpdated : public TypedNotification<NotificationMercenaryRebornUpdated, 31> {
public:
    explicit NotificationMercenaryRebornUpdated(float secondsLeft = 0) : secondsLeft(secondsLeft) {}

    float secondsLeft;
};

}  // namespace velora
