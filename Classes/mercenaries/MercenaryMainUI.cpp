/*
 * Runs the mercenary window: it checks that there is a mercenary to show, builds the frame, swaps
 * the page under the tabs and keeps two tab badges up to date. Touching a tab leads through
 * `setMenuType` to `doFunction`, which takes the old page away and makes the new one for the
 * current mercenary. A pick in a page's roster comes back through `changeRoleSelect`, and the
 * window keeps it so that the next page starts with the same mercenary.
 */
#include "Classes/mercenaries/MercenaryMainUI.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/PopUpUI2.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/mercenaries/pages/MercenaryAttributeUI.h"
#include "Classes/mercenaries/pages/MercenarySkillUI.h"
#include "Classes/mercenaries/pages/MercenaryTrainedUI.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/player/records/UserData.h"
#include "ui/Layout.h"

namespace velora {

namespace {

constexpr const char* kLayout = "yongbing/ui_yongbing_kuang.gui.xml";
// In the order of `MenuType`, whose first value is 1: `resetBtn` takes 1 off, so `kSkills`, 4,
// finds "jineng" at index 3.
constexpr const char* kTabs[] = {"shuxing", "peiyang", "hufu", "jineng"};
constexpr TextId kNoMercenary = mercenary::text(70);

// Function indexes, which are also the tags of the window and its pages.
constexpr int kWindow = 200;
constexpr int kAttributePage = 201;
constexpr int kEquipmentPage = 202;
// Skills come before training here but after it in `MenuType`, so the one number cannot be
// computed from the other.
constexpr int kSkillPage = 203;
constexpr int kTrainingPage = 204;

constexpr int kTrainingBadge = 23;
constexpr int kNewMercenaryBadge = 42;
constexpr int kUnlockBadge = 300;

/// Whether a tab's page is open. A window that asks tells why not itself, and the line goes with it.
bool tabOpens(int menuType, const engine::Node* window, bool warns) {
    const auto opens = [window, warns](uint32_t page) {
        return window ? UtilExt::canOpenGameUI(*window, page) : UtilExt::canOpenGameUI(page, warns);
    };
    return (menuType != MercenaryMainUI::kTraining || opens(kTrainingPage)) &&
           (menuType != MercenaryMainUI::kEquipment || opens(kEquipmentPage));
}

}  // namespace

bool MercenaryMainUI::hasMercenary() {
    return MercenaryList::getInstance()->getListNum() > 0;
}

bool MercenaryMainUI::init(int16_t menuType) {
    setTag(kWindow);
    // Returning false makes the creation fail, so the notice is queued on its own and does not
    // depend on this window.
    if (!hasMercenary()) {
        PopUpUI2* notice = PopUpUI2::createPopUpUI("ok", kNoMercenary.text(), nullptr);
        notice->setOkIcon(mercenary::kOkIcon);
        notice->enqueue();
        return false;
    }
    if (!loadLayout(kLayout)) {
        return false;
    }
    if (const engine::Node* tabs = getUENode("uimenulist")) {
        // Makes the tabs exclude each other, so checking one unchecks the rest.
        ui::UEPToggleButton::mutexCheckedState(tabs->getChildren());
    }
    menuType_ = menuType;
    // The tab is checked here because `doFunction` checks one only when it refuses to switch.
    resetBtn();
    setMenuType(menuType);
    // The children take no touches while the window grows; `appearDone` turns them on again.
    setEnableChildren(false);
    growFromTouch();

    // Opening the window counts as having seen the new mercenaries, so their badge goes back to 0.
    MainController::userData->setCornerInfo(kNewMercenaryBadge, 0, true);
    // Notifications only bring later changes, so the counts already stored are shown once by hand.
    for (const int badge : {kTrainingBadge, kUnlockBadge}) {
        updateCornerInfo(badge, MainController::userData->getCornerInfo(badge));
    }
    observeNotifications(this, &MercenaryMainUI::onNotificated);
    return true;
}

bool MercenaryMainUI::canShowTab(int menuType, bool warns) {
    return tabOpens(menuType, nullptr, warns);
}

void MercenaryMainUI::doFunction(int menuType) {
    if (!tabOpens(menuType, this, true)) {
        // The touch has already checked the refused tab. `menuType_` still names the old one, so
        // this moves the check back, and the old page stays.
        resetBtn();
        return;
    }
    // The pointer is weak and may be empty, as it is after the equipment tab, for which no page is
    // made below.
    if (page_) {
        page_->removeFromParent();
        page_.reset();
    }
    menuType_ = menuType;
    if (menuType == kAttributes) {
        showPage(MercenaryAttributeUI::createMercenaryAttributeUI(current_, this), kAttributePage);
    } else if (menuType == kTraining) {
        showPage(MercenaryTrainedUI::createMercenaryTrainedUI(current_, this), kTrainingPage);
    } else if (menuType == kSkills) {
        showPage(MercenarySkillUI::createMercenarySkillUI(current_, this), kSkillPage);
    }
}

void MercenaryMainUI::showPage(MercenaryChildUI* page, int tag) {
    if (!page) {
        return;
    }
    page_ = page;
    addComponent(page, 0, tag, false);
    // Until the player picks a mercenary there is none to hand over, and the page keeps what it
    // showed when made.
    if (current_) {
        page->resetMercenaryData(current_);
    }
}

void MercenaryMainUI::resetBtn() const {
    // A menu type outside 1 to 4 would index past the table, so it leaves the tabs alone.
    if (menuType_ >= kAttributes && menuType_ <= kSkills) {
        setChecked(kTabs[menuType_ - kAttributes], true);
    }
}

void MercenaryMainUI::updateCornerInfo(int badge, int count) const {
    if (badge == kTrainingBadge) {
        mercenary::showBadge(*this, "xbt1", "jb2", count);
    } else if (badge == kUnlockBadge) {
        mercenary::showBadge(*this, "xbt2", "jb4", count);
    }
}

void MercenaryMainUI::changeRoleSelect(engine::Node* button) {
    // A button without a mercenary changes nothing, and the last pick stays.
    if (MercenaryData* chosen = MercenaryChildUI::mercenaryOf(button)) {
        current_ = chosen;
        if (page_) {
            page_->resetMercenaryData(chosen);
        }
    }
}

void MercenaryMainUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "close") {
        setClosed();
    } else if (const auto* tab = dynamic_cast<ui::UEPToggleButton*>(touched)) {
        // The layout stores each tab's `MenuType` as its user tag, so the tags there and the enum
        // must agree.
        setMenuType(tab->getEditUserTag());
    }
}

}  // namespace velora
