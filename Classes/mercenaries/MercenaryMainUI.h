#pragma once

#include "Classes/mercenaries/pages/MercenaryChildUI.h"
#include "Classes/player/records/UserNotifications.h"

namespace velora {

/// The frame that shows one of the player's mercenaries at a time, under four tabs.
class MercenaryMainUI : public MenuController, public MercenaryChildUIListener {
public:
    /// The equipment's page is made by scripts.
    enum MenuType { kAttributes = 1, kTraining = 2, kEquipment = 3, kSkills = 4 };

    /// Without a mercenary it tells the player so, and gives null.
    static MercenaryMainUI* createMercenaryMainUI(int16_t menuType) {
        return engine::create<MercenaryMainUI>(menuType);
    }
    static bool hasMercenary();
    /// Whether the tab of the menu type may show: the training's and the equipment's functions must be open. The window
    /// asks it, and a shut one's notice tells the player why; the scripts that fill the equipment tab ask it silently.
    static bool canShowTab(int menuType, bool warns);

    using MenuController::init;
    bool init(int16_t menuType);
    void setMenuType(int menuType) { doFunction(menuType); }
    void doFunction(int menuType);
    /// Checks the tab of the current menu type.
    void resetBtn() const;
    void updateCornerInfo(int badge, int count) const;
    /// The mercenary picked in a page's roster strip, which the pages show; null until one is picked. The equipment
    /// tab has no page of this window, and the scripts that put one there show this mercenary on it.
    MercenaryData* getCurrentMercenary() const { return current_; }

    void changeRoleSelect(engine::Node* button) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void appearDone(UIAppear*) override { setEnableChildren(true); }

private:
    void onNotificated(NotificationCornerInfoUpdated& badge) { updateCornerInfo(badge.cornerType, badge.value); }
    void showPage(MercenaryChildUI* page, int tag);

    engine::Ref<MercenaryData> current_;
    engine::Weak<MercenaryChildUI> page_;
    int menuType_ = kAttributes;
};

}  // namespace velora
