/*
 * Runs a window with three tabs, each with a page about the same player. The first tab and later
 * touches both go through switchMenu(), which gets the page from getChildMenu(), hides the last
 * page and refreshes the new one. Pages stay in childMenus_ once built, so that coming back to a
 * tab reuses its page.
 */
#include "Classes/player/inspect/ViewOtherRoleMainMenu.h"

#include "Classes/mercenaries/OtherRoleMercenaryUI.h"
#include "Classes/player/inspect/OtherRolePlayerUI.h"
#include "Classes/player/inspect/OtherRoleSpriteUI.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "chakan/ui_chakan_k.gui.xml";
// In the order of the enum Tab, since a button's index here is taken as its tab number.
constexpr const char* kTabs[] = {"bt1", "bt2", "bt3"};

}  // namespace

bool ViewOtherRoleMainMenu::init(int tab, uint32_t roleId) {
    // Set before any page is built, because createPage() hands it on.
    roleId_ = roleId;
    setTag(kTag);
    if (!loadLayout(kLayout)) {
        return false;
    }
    growFromTouch();
    if (const engine::Node* tabs = getUENode("uimenulist")) {
        ui::UEPToggleButton::mutexCheckedState(tabs->getChildren());
    }
    // The check also keeps the index into kTabs within its bounds.
    if (tab >= kPlayerTab && tab <= kPetTab) {
        switchMenu(tab);
        setChecked(kTabs[tab], true);
    }
    return true;
}

OtherRolePage* ViewOtherRoleMainMenu::createPage(int tab) const {
    switch (tab) {
        case kPlayerTab:
            return OtherRolePlayerUI::create(roleId_);
        case kMercenaryTab:
            return OtherRoleMercenaryUI::create(roleId_);
        case kPetTab:
            return OtherRoleSpriteUI::create(roleId_);
        default:
            return nullptr;
    }
}

OtherRolePage* ViewOtherRoleMainMenu::getChildMenu(int tab) {
    if (const auto built = childMenus_.find(tab); built != childMenus_.end()) {
        return built->second;
    }
    OtherRolePage* page = createPage(tab);
    if (page) {
        addComponent(page);
        // Hidden until switchMenu() shows it, as getChildMenu() can also be called for a tab that
        // is not chosen.
        page->setVisible(false);
        childMenus_[tab] = page;
    }
    return page;
}

OtherRolePage* ViewOtherRoleMainMenu::switchMenu(int tab) {
    OtherRolePage* page = getChildMenu(tab);
    // Choosing the current tab again does not refresh its page, and an unknown tab leaves the
    // current page shown.
    if (!page || tab == currentTab_) {
        return page;
    }
    // The exchange stores the new tab and yields the old one. On the first switch that is -1, for
    // which there is no page to hide.
    if (OtherRolePage* last = getChildMenu(std::exchange(currentTab_, tab))) {
        last->setVisible(false);
    }
    page->refreshUIData();
    page->setVisible(true);
    return page;
}

void ViewOtherRoleMainMenu::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (const auto* tab = std::ranges::find(kTabs, name); tab != std::end(kTabs)) {
        // The distance from the start of kTabs is the tab: "bt3" gives 2, which is kPetTab.
        switchMenu(static_cast<int>(tab - kTabs));
    }
}

}  // namespace velora
