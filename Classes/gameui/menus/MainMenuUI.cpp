/*
 * Shows the main menu as two panels that slide into view, and opens a feature's window from each
 * button. A tap is turned into a button number, checked against the unlocks and carried out; the
 * menu then compares its layer and the open dialogs with what was there before, and remembers what
 * is new. Once all of those have gone the menu removes itself, found out either by a scheduled
 * check or when it is made visible again. Closing it by a touch slides the panels out first, and
 * both ways end in the same removal. Badge counts are added up from the player's record whenever
 * one of their kinds changes.
 */
#include "Classes/gameui/menus/MainMenuUI.h"

#include <algorithm>

#include "Classes/app/GameFunInterface.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/HudNotifications.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/LegionInfoMainUI.h"
#include "Classes/login/sdk/SdkKind.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/quests/achievements/AchieveUI.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "Classes/shop/mall/ShopMainUI.h"
#include "Classes/territory/TerritoryUI.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/KeepAlive.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "kuang/ui_zhucaidan.gui.xml";
constexpr const char* kAppStoreLayout = "app/ui_zhucaidan_app.gui.xml";
constexpr const char* kDownPanel = "nk1";
constexpr const char* kSidePanel = "nk2";
constexpr const char* kVipForm = "VipMainMenuUI.createFormKey";
constexpr int kTag = 3;
constexpr const char* kWindowWatch = "window above";
// Both panels take the time that the lower one needs, so they arrive together: a height of 150
// gives 0.5 seconds.
constexpr float kPixelsPerSecond = 300;
/// What a positive badge stores.
constexpr int kOneBadge = 10;

// The values are the names of the buttons in the layout, which `onTouchFromUEComp` reads as
// numbers, so a new order here would open the wrong windows.
enum Button { kRole = 1, kMercenaries, kPets, kTerritory, kGuild, kAchievements, kVip, kMall, kSettings };

struct Entry {
    Button button;
    std::vector<uint32_t> unlocks;
    const char* badge;
    const char* badgeLabel;
    std::vector<int> badgeKinds;
};
// Settings has no entry, so it is never locked and has no badge. Achievements has no kinds, as its
// count comes from `getAchieveNum`; the badge notifications therefore pass it by.
const Entry kEntries[] = {
    {kRole, {}, "xbt1", "jb2", {1, 2, 11, 13, 15, 24, 28, 33}},
    {kMercenaries, {200}, "xbt5", "jb12", {23, 29, 42, 300}},
    {kPets, {300}, "xbt6", "jb14", {18, 30}},
    {kTerritory, {400}, "xbt2", "jb4", {3, 16}},
    {kGuild, {500, 510}, "xbt3", "jb6", {4, 19, 31, 39}},
    {kAchievements, {600}, "jb9", "jb10", {}},
    {kVip, {}, "xbt4", "jb8", {5}},
    {kMall, {800}, "xbt7", "jb16", {25, 26, 27}},
};

const Entry* findEntry(int button) {
    const auto* found = std::ranges::find(kEntries, button, &Entry::button);
    return found == std::end(kEntries) ? nullptr : found;
}

bool isAppStoreEdition() {
    return ThirdSdkMgr::instance()->whichSdk() == SdkKind::kAppStore ||
           PublicConst::getInstance()->getChannelId() == kAppStoreChannelId;
}

engine::Weak<MainMenuUI> instance;

}  // namespace

MainMenuUI* MainMenuUI::create() {
    // Only a new menu gets the tag and the world's badge set-up; an existing one is returned as it
    // is. `instance` is weak and doesn't keep the menu alive, so the caller has to add it to the
    // scene.
    if (!instance && (instance = engine::create<MainMenuUI>())) {
        instance->setTag(kTag);
        if (GameWorld* world = GameWorld::current()) {
            world->initCornerInfoFrame(0);
        }
    }
    return instance;
}

MainMenuUI* MainMenuUI::getInstance() {
    return instance;
}

bool MainMenuUI::init() {
    if (!loadLayout(isAppStoreEdition() ? kAppStoreLayout : kLayout)) {
        return false;
    }
    getSurface()->setTouchEnable(false);
    setEnabled("root", false);
    setEnabled("totalcontainers", false);
    downPanel_ = getUECanvas(kDownPanel);
    sidePanel_ = getUECanvas(kSidePanel);
    // The slides and `isFullVisible` use both panels without a check, so a layout that lacks
    // either one must fail here.
    if (!downPanel_ || !sidePanel_) {
        return false;
    }
    slideIn();
    // What waits already shows; the world's set-up of the badges does not reach the menu.
    for (const Entry& entry : kEntries) {
        if (!entry.badgeKinds.empty()) {
            setCornerLabel(entry.button, countBadge(entry.badgeKinds));
        }
    }
    if (const int achievements = hud::record().getAchieveNum(); achievements > 0) {
        setCornerLabel(kAchievements, achievements);
    }
    observeNotifications(this, &MainMenuUI::onBadge);
    return true;
}

void MainMenuUI::slideIn() {
    // The resting place, in whole units: x belongs to the side panel and y to the lower one, the
    // only coordinates that the slides change. With y at 0 and a height of 150, the lower panel
    // starts at -150 and rises to 0.
    fullPosition_ = {std::trunc(sidePanel_->getPositionX()), std::trunc(downPanel_->getPositionY())};
    const float height = downPanel_->getContentSize().height;
    const float seconds = height / kPixelsPerSecond;

    downPanel_->setPositionY(fullPosition_.y - height);
    downPanel_->runAction(act::sequence(act::moveTo(seconds, {downPanel_->getPositionX(), fullPosition_.y}),
                                        act::call([this] { setIsWaitInit(false); })));
    sidePanel_->setPositionX(fullPosition_.x - sidePanel_->getContentSize().width);
    sidePanel_->runAction(act::moveTo(seconds, {fullPosition_.x, sidePanel_->getPositionY()}));
    setIsWaitInit(true);
}

bool MainMenuUI::isFullVisible() const {
    // True only when both panels stand at their resting place, so false during either slide.
    return fullPosition_ == engine::Point(sidePanel_->getPositionX(), downPanel_->getPositionY());
}

void MainMenuUI::closeMenu() {
    // A second call during the slide changes nothing, so the removal isn't started over.
    if (std::exchange(closing_, true)) {
        return;
    }
    const float height = downPanel_->getContentSize().height;
    // Only the way that is left counts: at a height of 150 and a y of -60, 90 remain, which takes
    // 0.3 seconds. The lower bound keeps the time from going negative for a panel that is already
    // further down.
    const float seconds = std::max(height + downPanel_->getPositionY(), 0.0f) / kPixelsPerSecond;
    // The slide in may still be running, and would go on pulling the panel the other way.
    downPanel_->stopAllActions();
    downPanel_->runAction(act::sequence(act::moveTo(seconds, {downPanel_->getPositionX(), -height}),
                                        act::call(this, &MainMenuUI::setClosedEvent)));
    sidePanel_->stopAllActions();
    sidePanel_->runAction(act::moveTo(seconds, {-sidePanel_->getContentSize().width, sidePanel_->getPositionY()}));
}

void MainMenuUI::setClosedEvent() {
    // Leaving the parent may drop the last reference to the menu, which is still used below.
    const engine::KeepAlive held(this);
    removeFromParent();
    if (MainUIRewardIcons* icons = hudPart(&MainUI::getRewardIcons)) {
        icons->setRewardIconVisible(true);
    }
}

// Every way out passes here, the slide of the close as well as a sweep of all windows (a lesson's, a map change's), so
// the word that the menu has gone, which gives back the HUD's parts that the portrait's tap hid, is told here.
void MainMenuUI::onExit() {
    if (game_) {
        game_->mainMenuClosed();
    }
    NotificationShowMainMenuUI::create(false)->post();
    // Cleared here and not left to the menu's end: a caller may still hold the menu, and `create`
    // would then hand out one that has left the scene.
    instance.reset();
    MenuController::onExit();
    closeDelegate(this);
}

bool MainMenuUI::testCacheTouch(const vl::TouchEvent& event) {
    // Lets `closeMenu` run even if a slide out is under way; it then starts again from where the
    // panels are, with the time for the rest of the way.
    closing_ = false;
    closeMenu();
    return takesTouch(event);
}

void MainMenuUI::onEnter() {
    MenuController::onEnter();
    // A window that never hides the menu causes no `setVisible` when it leaves, so this check is
    // what notices that it has gone.
    schedule(kWindowWatch, 0, [this](float) { closeAfterWindowAbove(); });
}

bool MainMenuUI::isBackFromWindows() const {
    const TopLayer* dialogs = TopLayer::existing();
    const std::vector<PopUpUIBase*> held = dialogs ? dialogs->getDialogs() : std::vector<PopUpUIBase*>();
    // Without this condition a menu that has opened nothing would count as back from its windows,
    // and would close as soon as it was shown.
    return (!opened_.empty() || !notices_.empty()) &&
           std::ranges::all_of(opened_,
                               [](const engine::Weak<engine::Node>& window) {
                                   // A window counts as gone when it has been destroyed, taken off
                                   // its parent or, if it is a `MenuController`, is on its way
                                   // out. With two windows open, the menu waits for both.
                                   const auto* shown = dynamic_cast<const MenuController*>(window.get());
                                   return !window || !window->getParent() || (shown && shown->isLeaving());
                               }) &&
           std::ranges::none_of(notices_, [&](const engine::Weak<PopUpUIBase>& notice) {
               return notice && std::ranges::find(held, notice.get()) != held.end();
           });
}

void MainMenuUI::closeAfterWindowAbove() {
    if (isBackFromWindows() && getParent()) {
        setClosedEvent();
    }
}

void MainMenuUI::setVisible(bool visible) {
    // The windows that hid the menu show it again as the last of them leaves.
    if (visible && std::exchange(hidden_, false) && isBackFromWindows() && getParent()) {
        // Returns without making the menu visible, so it doesn't flash up just before it goes.
        setClosedEvent();
        return;
    }
    hidden_ = !visible;
    MenuController::setVisible(visible);
}

void MainMenuUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    const TopMessage* overlay = TopMessage::existing();
    // Buttons are dead during the slide out and while the network is waited for, so one tap can't
    // open two windows. The close button still works.
    if (name != "close" && (closing_ || (overlay && overlay->getIsNetWaitting()))) {
        return;
    }
    // `atoi` gives 0 for a name that isn't a number, so "8" opens the mall while "close" removes
    // the menu at once, without the slide.
    if (const int index = std::atoi(name.c_str()); index >= 1) {
        doFunction(index, component->convertToWorldSpace({component->getTouchX(), component->getTouchY()}));
    } else {
        setClosedEvent();
    }
}

void MainMenuUI::doFunction(int index, engine::Point touch) {
    // Every listed function must be open: the guild needs both 500 and 510. A button without an
    // entry goes straight on.
    if (const Entry* entry = findEntry(index);
        entry && !std::ranges::all_of(entry->unlocks, [](uint32_t id) { return UtilExt::canOpenGameUI(id); })) {
        return;
    }
    // The buttons open their windows natively or by script, and each one that joins the layer now is the menu's. A
    // button may show a box instead, its own or its script's, and the menu goes with that box as it would with a
    // window.
    const engine::KeepAlive held(this);
    const engine::Node* layer = getParent();
    std::vector<engine::Node*> before;
    if (layer) {
        before.assign(layer->getChildren().begin(), layer->getChildren().end());
    }
    const TopLayer* dialogs = TopLayer::existing();
    const std::vector<PopUpUIBase*> dialogsBefore = dialogs ? dialogs->getDialogs() : std::vector<PopUpUIBase*>();
    openFunction(index, touch);
    // Opening a window may have taken the menu off its layer. The layer itself may then be gone,
    // so it is only compared here and not read.
    if (!layer || layer != getParent()) {
        return;
    }
    // Asked for again, since the dialog layer may have been made only while the button's function
    // ran.
    if ((dialogs = TopLayer::existing())) {
        for (PopUpUIBase* dialog : dialogs->getDialogs()) {
            if (std::ranges::find(dialogsBefore, dialog) == dialogsBefore.end()) {
                notices_.emplace_back(dialog);
            }
        }
    }
    for (const engine::Ref<engine::Node>& window : layer->getChildren()) {
        // A notice that passes over the windows, of a gain say, goes by itself and is no window to come back from.
        const auto* shown = dynamic_cast<const MenuController*>(window.get());
        if (window.get() != this && std::ranges::find(before, window.get()) == before.end() &&
            !(shown && shown->passesOverWindows())) {
            // If the layer held the menu and A before, and now holds the menu, A and B, only B is
            // remembered.
            opened_.emplace_back(window.get());
        }
    }
}

// The scripts for mercenaries and settings give no window back, which is why `doFunction` looks at
// the layer instead of relying on a result from here.
void MainMenuUI::openFunction(int index, engine::Point touch) {
    switch (index) {
        case kRole:
            show(ChildMenuUI::createChildMenuUI(ChildMenuUI::kRoleFrame, 0));
            break;
        case kMercenaries:
            LuaCodeExecutor::runFunction("MercenaryMainUI.showMainUIForm", 1);
            break;
        case kPets:
            show(ChildMenuUI::createChildMenuUI(ChildMenuUI::kPetFrame, ChildMenuUI::kPetTeam));
            break;
        case kTerritory:
            show(TerritoryUI::create());
            break;
        case kGuild:
            show(LegionNode::create());
            break;
        case kAchievements:
            show(AchieveUI::create(0, 0));
            break;
        case kVip:
            show(LuaCodeExecutor::runFunctionWithReturnChild(kVipForm, kVipForm));
            break;
        case kMall:
            show(ShopMainUI::createShopMainUI(touch));
            break;
        case kSettings:
            LuaCodeExecutor::runFunction("SystemSetMainUI.showSystemSetMainUIForm", 1);
            break;
    }
}

void MainMenuUI::show(engine::Node* window) const {
    // A script that makes no window gives null, and nothing is added then.
    if (window && game_) {
        game_->addUIComponent(window, true);
    }
}

void MainMenuUI::setMenuVisible(const std::string& name, bool visible) {
    hud::setShown(getUEButton(name), visible);
}

void MainMenuUI::setCornerLabel(int which, int count) {
    if (const Entry* entry = findEntry(which)) {
        hud::showBadge(*this, entry->badge, entry->badgeLabel, count);
        // The achievements' label is switched on and off here as well, so that a count of 0 hides
        // it.
        if (which == kAchievements) {
            setShown(entry->badgeLabel, count >= 1);
        }
    }
}

int MainMenuUI::countBadge(const std::vector<int>& kinds) {
    // The counts are the server's: a few large ones add up beyond an int, and the badge then shows its most.
    int64_t count = 0;
    for (const int kind : kinds) {
        // The mercenaries' unlock badge holds a sum of its own; it counts as one badge.
        const int value = hud::record().getCornerInfo(kind);
        // Stored values of 10 and 20 beside an unlock sum of 50 give 10 + 20 + 10 = 40.
        count += kind == kCornerTypeMercenaryUnlock ? (value > 0 ? kOneBadge : 0) : value;
    }
    // Two counts of 2,000,000,000 add up to 4,000,000,000, and the result is held at the largest
    // int instead of wrapping to a negative one.
    return vl::clampTo<int>(count);
}

// The value is ignored, because a button adds up several kinds: news of kind 18 redraws the pets'
// badge from 18 and 30 together. The record must therefore hold the new value before this is
// called.
void MainMenuUI::updateCornerInfo(int kind, int /*value*/) {
    for (const Entry& entry : kEntries) {
        if (std::ranges::count(entry.badgeKinds, kind) > 0) {
            setCornerLabel(entry.button, countBadge(entry.badgeKinds));
        }
    }
}

void MainMenuUI::onBadge(NotificationCornerInfoUpdated& badge) {
    updateCornerInfo(badge.cornerType, badge.value);
}

}  // namespace velora
