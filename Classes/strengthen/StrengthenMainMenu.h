#pragma once

#include <map>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/strengthen/StrengthenCommon.h"

namespace velora {

class NotificationCornerInfoUpdated;

/// The frame of the strengthening screens, with their five tabs.
class StrengthenMainMenu : public MenuController {
public:
    enum Tab : int { kRefineTab, kEvolveTab, kInlayTab, kComposeTab, kEnchantTab };

    /// The caller has checked that the tab is unlocked.
    static StrengthenMainMenu* create(int index) { return engine::create<StrengthenMainMenu>(index); }
    static tStrengType index2StrengType(int index);

    ~StrengthenMainMenu() override;
    bool init(int index);

    void switchMenu(int index);
    void updateCornerInfo(unsigned type, unsigned count);
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    /// Makes the tab's panel if need be, and prepares it for being shown.
    MenuController* getChildMenu(int index);
    bool canOpen(int index) const;
    static void checkLastToggBtn(ui::UEPToggleButton* toggle);
    void onNotificated(NotificationCornerInfoUpdated& notification);

    /// By tab. Four of them share one.
    std::map<int, engine::Weak<MenuController>> panels_;
    int currentTab_ = -1;
};

}  // namespace velora
