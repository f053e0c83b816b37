#pragma once

#include <map>

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// The numbers by which scripts name the VIP window and its pages.
enum VipScreen : int32_t {
    kGameUIVipMain = 700,
    kGameUIVipMainPage = 701,
    kGameUIVipPrivilege = 702,
    kGameUIVipGiftBag = 703,
    kGameUIVipCDKey = 704,
};

class NotificationCornerInfoUpdated;
class VipGiftBag;
class VipPrivilege;

/// The VIP window: a tab each for the player's standing, the privileges of every level, the gift bags and gift codes.
/// A page is made the first time its tab is chosen, and kept hidden while another is shown.
class VipMainMenu : public MenuController {
public:
    static constexpr int kTag = kGameUIVipMain;
    enum Tab { kMainTab = 0, kPrivilegeTab = 1, kGiftBagTab = 2, kEmptyTab = 3, kCodeTab = 4 };

    static VipMainMenu* create(int tab) { return engine::create<VipMainMenu>(tab); }

    using MenuController::init;
    bool init(int tab);

    /// Made on first use; null for the empty tab and for any other number.
    MenuController* getChildMenu(int tab);
    void switchMenu(int tab);
    /// Null until their tabs have been chosen.
    VipGiftBag* getGiftBag() const;
    VipPrivilege* getPrivilege() const;
    void updateCornerInfo(int type, int count) const;

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void appearDone(UIAppear* appear) override;

private:
    void onNotificated(NotificationCornerInfoUpdated& notification);
    MenuController* existingPage(int tab) const;

    std::map<int, engine::Weak<MenuController>> childMenus_;
    int curTab_ = kMainTab;
    /// 0 while the window grows, 1 once it has, 2 once the main page has been asked to refresh.
    int appearState_ = 0;
};

}  // namespace velora
