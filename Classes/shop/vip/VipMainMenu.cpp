/*
 * Runs the tabbed VIP window: the name of a touched tab becomes an index, the index finds or makes
 * a page, and that page takes the place of the one on show. Pages are kept in childMenus_ by tab
 * number, so a tab chosen again shows the same page. The main page's first request waits for
 * appearDone; after that, switchMenu has it refreshed at each showing. The count of VIP gifts is
 * read from UserData at init and from notifications afterwards.
 */
#include "Classes/shop/vip/VipMainMenu.h"

#include "Classes/app/MainController.h"
#include "Classes/app/NotificationMsg.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "Classes/shop/vip/CDKeyExchange.h"
#include "Classes/shop/vip/VipGiftBag.h"
#include "Classes/shop/vip/VipMainPage.h"
#include "Classes/shop/vip/VipPrivilege.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "vip/ui_vipkuang.gui.xml";
constexpr const char* kStoreLayout = "app/ui_app_vip1.gui.xml";
constexpr const char* kTabs[] = {"beibao", "shuxing", "jineng", "zuoqi", "renwu"};

}  // namespace

bool VipMainMenu::init(int tab) {
    setTag(kTag);
    if (!MenuController::init() || !loadLayout(RechargeNode::isStoreBuild() ? kStoreLayout : kLayout)) {
        return false;
    }
    growFromTouch();
    if (const engine::Node* first = getUENode(kTabs[0]); first && first->getParent()) {
        ui::UEPToggleButton::mutexCheckedState(first->getParent()->getChildren());
    }
    observeNotifications(this, &VipMainMenu::onNotificated);
    switchMenu(tab);
    updateCornerInfo(kCornerTypeVIPGift, MainController::userData->getCornerInfo(kCornerTypeVIPGift));
    return true;
}

// Null both for a tab never chosen and for one whose weak entry no longer holds a page;
// getChildMenu makes a new page in either case.
MenuController* VipMainMenu::existingPage(int tab) const {
    const auto page = childMenus_.find(tab);
    return page == childMenus_.end() ? nullptr : page->second.get();
}

MenuController* VipMainMenu::getChildMenu(int tab) {
    if (MenuController* page = existingPage(tab)) {
        return page;
    }
    MenuController* page = nullptr;
    switch (tab) {
        case kMainTab:
            page = VipMainPage::create();
            break;
        case kPrivilegeTab:
            page = VipPrivilege::create();
            break;
        case kGiftBagTab:
            page = VipGiftBag::create(MainController::userData->getVipInfo().m_nVipLv);
            break;
        case kCodeTab:
            page = CDKeyExchange::create();
            break;
        default:
            return nullptr;
    }
    if (page) {
        childMenus_[tab] = page;
        // Hidden before it is added, so that a page made through getChildMenu alone does not show
        // over the current one.
        page->setVisible(false);
        addComponent(page, false);
    }
    return page;
}

void VipMainMenu::switchMenu(int tab) {
    MenuController* page = tab < 0 ? nullptr : getChildMenu(tab);
    if (!page) {
        return;
    }
    // Reached only once the new page is known to exist, so a tab without one, such as index 3,
    // leaves the shown page and curTab_ as they are.
    if (MenuController* shown = existingPage(curTab_)) {
        shown->setVisible(false);
    }
    curTab_ = tab;
    // The flag has to be set before setVisible below, which sends the request when it finds it.
    // During init appearState_ is still 0, so nothing is asked here and appearDone sends the first
    // request.
    if (tab == kMainTab && appearState_ > 0) {
        static_cast<VipMainPage*>(page)->setNeedUpdate(true);
        appearState_ = 2;
    }
    page->setVisible(true);
}

VipGiftBag* VipMainMenu::getGiftBag() const {
    return dynamic_cast<VipGiftBag*>(existingPage(kGiftBagTab));
}

VipPrivilege* VipMainMenu::getPrivilege() const {
    return dynamic_cast<VipPrivilege*>(existingPage(kPrivilegeTab));
}

void VipMainMenu::appearDone(UIAppear*) {
    if (auto* main = dynamic_cast<VipMainPage*>(existingPage(kMainTab)); main && main->isVisible()) {
        main->requestData();
    }
    appearState_ = 1;
}

void VipMainMenu::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
        return;
    }
    for (int tab = 0; tab < static_cast<int>(std::size(kTabs)); ++tab) {
        if (name == kTabs[tab]) {
            switchMenu(tab);
        }
    }
}

void VipMainMenu::onNotificated(NotificationCornerInfoUpdated& notification) {
    updateCornerInfo(notification.cornerType, notification.value);
}

void VipMainMenu::updateCornerInfo(int type, int count) const {
    if (!getSurface() || type != kCornerTypeVIPGift) {
        return;
    }
    // A count of 0 only hides the mark; the label is not rewritten until a count of 1 or more
    // comes.
    setShown("xbt2", count >= 1);
    if (count >= 1) {
        UtilExt::setCornerInfoByPic(getUELabel("jb4"), static_cast<uint32_t>(count), -1);
    }
}

}  // namespace velora
