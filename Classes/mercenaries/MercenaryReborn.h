#pragma once

#include "Classes/gameui/hud/HudNotifications.h"
#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// Offers to revive a fallen mercenary at once, and shows the time left as the HUD counts it down.
class MercenaryRebornFromMainUI : public MenuController {
public:
    /// A dungeon id from 1 on revives it inside that dungeon.
    static MercenaryRebornFromMainUI* create(uint32_t price, uint64_t mercenaryId, int32_t dungeonId = 0) {
        return engine::create<MercenaryRebornFromMainUI>(price, mercenaryId, dungeonId);
    }

    using MenuController::init;
    bool init(uint32_t price, uint64_t mercenaryId, int32_t dungeonId);
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;

private:
    void updateTime(NotificationMercenaryRebornUpdated& countdown);

    uint64_t mercenaryId_ = 0;
    int32_t dungeonId_ = 0;
};

/// A notice about a fallen mercenary, whose words are its layout's.
class MercenaryRebornMessage : public MenuController {
public:
    static MercenaryRebornMessage* create() { return engine::create<MercenaryRebornMessage>(); }

    bool init() override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
};

}  // namespace velora
