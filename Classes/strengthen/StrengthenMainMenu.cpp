/*
 * Hosts the tabs and swaps the panels beneath them. A touch on a toggle is matched to its entry in
 * `kTabs`, checked by `canOpen` and passed to `switchMenu`, which hides the panel of the last tab
 * and shows the new one. Compose has a panel of its own, while the other tabs use the single
 * `StrengthenCommon` and differ in the type set on it. The corner count is drawn at the start and
 * then follows the notifications.
 */
#include "Classes/strengthen/StrengthenMainMenu.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/records/Pack.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/strengthen/StrengthenComposeUI.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "Classes/strengthen/records/StrengthenCache.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "qianghua/ui_zhuangbei_k.gui.xml";
constexpr streng::Text kNoGems{"strengthen", "10"};

struct TabInfo {
    std::string_view toggle;
    int function;
    tStrengType type;
};

// An entry's position is its tab index, which does not follow the function numbers: 1304 stands at
// 2 and 1303 at 3.
constexpr TabInfo kTabs[] = {
    {"jinglian", 1301, kStrengRefine}, {"jinhua", 1302, kStrengEvolve}, {"xiangqian", 1304, kStrengMount},
    {"hecheng", 1303, kStrengNone},    {"fumo", 1305, kStrengMagic},
};

bool isTab(int index) {
    return index >= 0 && index < std::ssize(kTabs);
}

/// Past the last tab when there is none.
int tabWith(auto TabInfo::* field, const auto& value) {
    // Function 1304 gives 2. An unknown value gives 5, which `isTab` turns down, so callers have
    // to check the result before they index with it.
    return static_cast<int>(std::ranges::find(kTabs, value, field) - std::begin(kTabs));
}

const NativeScreen kRoute({1301, 1302, 1303, 1304, 1305}, [](const ScreenRequest& request) {
    return StrengthenMainMenu::create(tabWith(&TabInfo::function, request.main));
});

}  // namespace

StrengthenMainMenu::~StrengthenMainMenu() {
    // Placed in the destructor so that the bag does not stay frozen, however the window goes away.
    streng::freezeBag(false);
}

bool StrengthenMainMenu::init(int index) {
    // The index is checked first because `kTabs` is read with it further down.
    if (!isTab(index) || !MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    StrengthenCache::getInstance()->autoResetRefineCostAndAttrInfo();
    growFromTouch();
    if (const engine::Node* first = getUENode(std::string(kTabs[0].toggle))) {
        // The toggles have to exclude each other before the first one is checked below.
        ui::UEPToggleButton::mutexCheckedState(first->getParent()->getChildren());
    }
    switchMenu(index);
    setChecked(std::string(kTabs[index].toggle), true);

    updateCornerInfo(kCornerTypeStrengthen, MainController::userData->getCornerInfo(kCornerTypeStrengthen));
    observeNotifications(this, &StrengthenMainMenu::onNotificated);
    return true;
}

tStrengType StrengthenMainMenu::index2StrengType(int index) {
    return isTab(index) ? kTabs[index].type : kStrengNone;
}

void StrengthenMainMenu::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    const int tab = tabWith(&TabInfo::toggle, name);
    if (name == "close") {
        setClosed();
    } else if (isTab(tab) && canOpen(tab)) {
        switchMenu(tab);
    } else if (isTab(tab)) {
        // By now the touched toggle is the checked one, so a refusal has to give the check back to
        // the toggle before it.
        checkLastToggBtn(dynamic_cast<ui::UEPToggleButton*>(component));
    }
}

bool StrengthenMainMenu::canOpen(int index) const {
    if (!UtilExt::canOpenGameUI(*this, kTabs[index].function)) {
        return false;
    }
    if (index == kComposeTab && streng::playerBag()->countTypeItem(kItemGem) == 0) {
        kNoGems.warn(*this);
        return false;
    }
    return true;
}

void StrengthenMainMenu::checkLastToggBtn(ui::UEPToggleButton* toggle) {
    if (ui::UEPToggleButton* last = toggle ? toggle->getLastChecked() : nullptr) {
        last->setChecked(true);
    }
}

void StrengthenMainMenu::switchMenu(int index) {
    // The new panel is fetched before the old one is hidden: if there is none, the current panel
    // stays visible.
    MenuController* panel = isTab(index) ? getChildMenu(index) : nullptr;
    if (!panel) {
        return;
    }
    // Hiding comes before showing, as both tabs may use the same shared panel, which would
    // otherwise end up hidden.
    if (const auto shown = panels_.find(currentTab_); shown != panels_.end() && shown->second) {
        shown->second->setVisible(false);
    }
    currentTab_ = index;
    panel->setVisible(true);
}

MenuController* StrengthenMainMenu::getChildMenu(int index) {
    StrengthenCommon* shared = StrengthenCommon::getInstance();
    if (!shared) {
        return nullptr;
    }
    if (!shared->getParent()) {
        addComponent(shared, 0, kTabs[kRefineTab].function + index, false);
    }

    // The entry is weak and turns null when its panel is gone, so the next visit fills it anew.
    engine::Weak<MenuController>& panel = panels_[index];
    if (!panel) {
        panel = index == kComposeTab ? static_cast<MenuController*>(StrengthenComposeUI::create()) : shared;
        if (!panel) {
            return nullptr;
        }
        if (index == kComposeTab) {
            addComponent(panel, 0, kTabs[kComposeTab].function, false);
            shared->setVisible(false);
        }
        // A panel new to its tab starts hidden; `switchMenu` is what shows it.
        panel->setVisible(false);
    }
    if (index != kComposeTab) {
        shared->setStrengType(index2StrengType(index));
        shared->selectFirstEquipItem();
    }
    return panel;
}

void StrengthenMainMenu::updateCornerInfo(unsigned type, unsigned count) {
    // `onNotificated` passes on the counts of other corner types too, and they are dropped here.
    if (type != kCornerTypeStrengthen) {
        return;
    }
    setShown("xbt1", count != 0);
    if (engine::Node* label = getUENode("jb2")) {
        UtilExt::setCornerInfoByPic(label, count, -1);
    }
}

void StrengthenMainMenu::onNotificated(NotificationCornerInfoUpdated& notification) {
    updateCornerInfo(notification.cornerType, notification.value);
}

}  // namespace velora
