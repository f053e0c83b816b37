/*
 * Runs the bar of feature icons: it decides which ones the map and the unlocked functions allow,
 * keeps their badges and acts on taps. The buttons are known by number, and the `Icon` values tie
 * the tables of city icons, badges and shortcuts to the layout. `init` loads the layout, on which
 * nearly every other method relies, and then sets the icons before the badges. A tap opens a
 * screen, switches the automatic fight or queues a question about leaving, whose answer returns to
 * `messageAction` as a string that selects the message to send.
 */
#include "Classes/gameui/hud/MainUIShortcutBar.h"

#include <algorithm>
#include <map>
#include "Classes/app/GameScene.h"

#include "Classes/app/config/TextId.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/HudNotifications.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/gameui/windows/PlaceClear.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/contests/RaidMessages.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/strengthen/StrengthenMainMenu.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/navigation/LeaveMapMessages.h"
#include "Classes/world/navigation/TouchSmallMap.h"
#include "platform/engine/services/Settings.h"
#include "ui/Layout.h"

namespace velora {
namespace {

using hud::record;

constexpr const char* kLayout = "kuang/ui_zhujiemian_huodong.gui.xml";
constexpr const char* kStaminaGauge = "exp";
constexpr const char* kStaminaText = "txsx";
constexpr const char* kBloodStones = "nnmk";
constexpr const char* kBloodStoneCount = "rym3";
constexpr const char* kDecoration = "xyk";
constexpr const char* kAutoFightSetting = "autoAttack";
constexpr const char* kRankForm = "RankListMainUI2.showRankListMainUIForm";
constexpr int kFullStamina = 120;
/// What a badge shows when it stands for something that waits, however much.
constexpr int kFullBadge = 10;

/// The numbers of the layout's buttons.
enum Icon {
    kDailyTasks = 1,
    kDungeons = 2,
    kActivities = 3,
    kRanks = 5,
    kStrengthen = 6,
    kTrialTower = 7,
    kLeave = 8,
    kLeaveGuildMap = 9,
    kStartAutoFight = 10,
    kStopAutoFight = 11,
    kOtherRanks = 12,
    kWorldBoss = 13,
    kStamina = 14,
    kGuildAltar = 15,
    // The loops over the icons run from `kDailyTasks` to this value. A button with a higher number
    // would be neither hidden at the start nor kept clear of the blood stones.
    kBoard = 16,
};

constexpr int kDailyTasksFunction = 1500;
constexpr int kAutoFightFunction = 2700;

/// The icons of a major city, with the badge that showing one refreshes.
struct CityIcon {
    // The number by which the unlock check and the callers of `showCutBar` name the feature, as
    // opposed to the button's own number.
    int function;
    Icon icon;
    // One kind out of the icon's row in `kBadges` is enough to refresh the whole badge. 0 stands
    // for none and matches no row.
    int badge = 0;
};
constexpr CityIcon kCityIcons[] = {{kDailyTasksFunction, kDailyTasks, 14},
                                   {1100, kDungeons, 22},
                                   {1200, kActivities, 8},
                                   {2400, kRanks},
                                   {1300, kStrengthen, 10},
                                   {3700, kTrialTower},
                                   {1153, kStamina, 34},
                                   {2800, kBoard}};

struct Badge {
    // With several kinds the badge shows their sum from the record; with one it shows the value
    // passed in.
    std::vector<int> kinds;
    const char* canvas;
    const char* label;
    Icon icon;
};
const Badge kBadges[] = {
    {{7, 9, 14, 21, 35, 36}, "xbt2", "jb4", kDailyTasks},
    {{8}, "xbt3", "jb6", kActivities},
    {{10, 105}, "xbt1", "jb2", kStrengthen},
    {{22}, "xbt6", "jb12", kDungeons},
    {{34}, "xbt7", "", kStamina},
    {{37}, "xbt4", "jb8", kTrialTower},
};

// In the field, the bar hides its own leave button on these maps.
constexpr uint8_t kMapsWithOwnExit[] = {kMapTypeUndercity,  kMapTypeArena,        kMapTypeBattlefield,
                                        kMapTypeBravehalls, kMapTypeRunbusiness,  kMapTypeLegionRaid,
                                        kMapTypeLegion,     kMapTypeLegionhold,   kMapTypeLegionDefender,
                                        kMapTypTrialTower,  kMapTypeUndercityHero};
// Elsewhere both buttons of the automatic fight stay hidden, as `initFunctionIcon` leaves them.
constexpr uint8_t kMapsWithAutoFight[] = {kMapTypeCommon,    kMapTypeUndercity,     kMapTypeLegionRaid,
                                          kMapTypTrialTower, kMapTypeUndercityHero, kMapTypeUnderTemple};

// These strings go out as the confirming action of a pop-up and come back in `messageAction`,
// which compares them; both places must use the same constant.
constexpr const char* kLeaveDungeon = "exit_ok";
constexpr const char* kLeaveDefence = "leaveLegionDefender";
constexpr const char* kLeaveGuild = "leaveLegionMap";
constexpr const char* kGoBack = "goback_ok";

struct LeaveQuestion {
    TextId text;
    const char* ok;
    // No branch of `messageAction` matches a cancelling answer, so declining sends nothing.
    const char* cancel = "exit_no";
};
// Asked on every map that has no row in the table below.
constexpr LeaveQuestion kGoBackQuestion{{TextTable::UnderCity, 647}, kGoBack, "goback_no"};
const std::map<uint8_t, LeaveQuestion> kLeaveQuestions = {
    {kMapTypeUndercity, {{TextTable::UnderCity, 641}, kLeaveDungeon}},
    {kMapTypeLegionDefender, {{TextTable::UnderCity, 1000}, kLeaveDefence}},
    {kMapTypeLegion, {{TextTable::Legion, 64}, kLeaveGuild}},
};

constexpr int kStrengthenTag = 1300;

void openDungeons() {
    record().setRaidSate(1);
    LuaCodeExecutor::runFunction("UnderCityMainUICCB.showUnderCityMainUIForm", 0, 0, -1, 0);
}

void openStrengthening() {
    GameScene::getInstance()->addUIComponent(StrengthenMainMenu::create(0), 0, kStrengthenTag, false);
}

/// What a tap on a feature's icon does: it clears a badge, asks the unlock table and opens a screen.
struct Shortcut {
    // 0 clears nothing.
    int clearedBadge;
    // 0 opens the screen without asking. This may differ from the function that shows the icon:
    // strengthening is shown by 1300 but opened by 1301.
    uint32_t unlock;
    void (*open)();
};
const std::map<int, Shortcut> kShortcuts = {
    {kDailyTasks, {0, kDailyTasksFunction, [] { LuaCodeExecutor::runFunction("DailyTaskMainUI.showMainUIForm", 1); }}},
    {kDungeons, {0, 1100, openDungeons}},
    {kActivities, {8, 1200, [] { GotoUI::withMainAndSubIndex(1200); }}},
    {kRanks, {0, 0, [] { LuaCodeExecutor::runFunction(kRankForm, 2400, 2401); }}},
    {kStrengthen, {10, 1301, openStrengthening}},
    {kTrialTower, {37, 0, [] { GotoUI::withMainAndSubIndex(3700); }}},
    {kOtherRanks, {0, 0, [] { LuaCodeExecutor::runFunction(kRankForm, 3100, 3101); }}},
    {kWorldBoss, {0, 0, [] { LuaCodeExecutor::runFunction("bossRaid.showBossRaidUIForm"); }}},
    {kStamina, {34, 0, [] { GotoUI::withMainAndSubIndex(1153); }}},
    {kGuildAltar, {0, 0, [] { GotoUI::withMainAndSubIndex(595); }}},
    {kBoard, {0, 0, [] { GotoUI::withMainAndSubIndex(2800); }}},
};

const CityIcon* findCityIcon(int function) {
    const auto* found = std::ranges::find(kCityIcons, function, &CityIcon::function);
    return found == std::end(kCityIcons) ? nullptr : found;
}

bool isUnlocked(uint32_t function) {
    return UtilExt::canOpenGameUI(function, false);
}

// The first match wins. The guild map and the guild raid have messages of their own, even during a
// fight. Elsewhere a hero or mercenary in battle asks for the home position, and otherwise the
// major city is chosen. Without a hero no mercenary is looked up, so the city is the answer.
NormalNetMsg* createWayHome() {
    if (record().getMapType() == kMapTypeLegion) {
        return new LegionMapLeaveNetMsg;
    }
    if (record().getMapType() == kMapTypeLegionRaid) {
        return new LegionRaidExitMsg;
    }
    const User* hero = hud::hero();
    const auto* mercenary = hero ? GameWorld::current()->findUnit<UnitSprite>(hero->getMercenaryUnitId()) : nullptr;
    if ((hero && hero->isBattle()) || (mercenary && mercenary->isBattle())) {
        return new BackToHomeMapPosMsg;
    }
    return new GoBackMajorCityNetMsg;
}

}  // namespace

// Questions queued by `askToLeave` report to this bar, so it is struck off as their listener
// before it goes; otherwise an answer could reach a destroyed object.
MainUIShortcutBar::~MainUIShortcutBar() {
    if (TopLayer* top = TopLayer::existing()) {
        top->removeQueMessageListener(this);
    }
}

bool MainUIShortcutBar::init() {
    surface_ = hud::addLayout(this, kLayout, this);
    if (!surface_) {
        return false;
    }
    surface_->setEnabled("root", false);
    surface_->setEnabled("totalcontainers", false);
    hud::hangFromTop(this);
    // Moves the bar left by the small map's width less 10: a width of 200 gives x = -190.
    setPositionX(10 - TouchSmallMap::getContetntWidth());
    if (const Node* stones = surface_->getUECanvas(kBloodStones)) {
        // Must be read before `initFunctionIcon`, because showing icons can already shift the
        // panel through `keepPanelsClear`.
        bloodStonesHome_ = stones->getPosition();
    }
    initFunctionIcon();
    observeNotifications(this, &MainUIShortcutBar::onMainMenu, &MainUIShortcutBar::onBadge);
    return true;
}

// Number 8 looks up "bt8". The result can be null, so callers check it or pass it to `setShown`,
// which ignores null.
engine::Node* MainUIShortcutBar::icon(int number) const {
    return surface_->getUEButton(vl::stringFormat("bt{0%d}", number));
}

void MainUIShortcutBar::showIcon(int number, bool visible) {
    hud::setShown(icon(number), visible);
    keepPanelsClear();
}

// The icons keep their places, which the player learns; the map's panel gives way to them, as the blood stones of a
// guild raid to the automatic fight, whose place lies across theirs. Every change of what the bar shows passes here.
void MainUIShortcutBar::keepPanelsClear() {
    Node* stones = surface_->getUECanvas(kBloodStones);
    if (!stones || !stones->isVisible()) {
        return;
    }
    // Starting from home each time keeps shifts from adding up, and brings the panel back once the
    // icon in its way is hidden.
    stones->setPosition(bloodStonesHome_);
    Kept icons;
    for (int number = kDailyTasks; number <= kBoard; ++number) {
        // The range also takes in 4, which has no name in `Icon`, so the lookup may find nothing.
        if (const Node* shown = icon(number); shown && shown->isVisible()) {
            icons.controls.push_back(screenBoxOf(*shown));
        }
    }
    moveClearOf(*stones, *stones, icons);
}

void MainUIShortcutBar::initFunctionIcon() {
    for (int number = kDailyTasks; number <= kBoard; ++number) {
        // These two keep the state that the layout gives them, and only the temple map below hides
        // the world boss.
        if (number != kWorldBoss && number != kGuildAltar) {
            showIcon(number, false);
        }
    }
    for (const char* name : {kBloodStones, kStaminaGauge, kStaminaText}) {
        surface_->setShown(name, false);
    }
    record().getIsMajorCity() ? initCityIcons() : initFieldIcons();
    // Comes after the city or field icons so that it overrides what they have shown.
    if (record().getMapType() == kMapTypeUnderTemple) {
        showIcon(kDailyTasks, false);
        showIcon(kWorldBoss, false);
    }
    // Comes last, since a badge appears only on an icon that is already visible.
    initCornerInfo();
}

void MainUIShortcutBar::initCityIcons() {
    for (const CityIcon& entry : kCityIcons) {
        showIcon(entry.icon, isUnlocked(entry.function));
    }
    // A stamina of 0 is still written; only a negative one leaves the gauge and its text alone.
    if (record().getNowStrength() >= 0) {
        refreshPhysical(record().getNowStrength(), kFullStamina);
    }
    // Has to follow the loop, which would otherwise show both icons again wherever they are
    // unlocked.
    if (record().getMapType() == kMapTypeLegion) {
        showIcon(kDungeons, false);
        showIcon(kStamina, false);
    }
}

void MainUIShortcutBar::initFieldIcons() {
    const uint8_t mapType = record().getMapType();
    showIcon(kLeave, std::ranges::count(kMapsWithOwnExit, mapType) == 0);
    if (mapType == kMapTypeCommon) {
        showIcon(kDailyTasks, isUnlocked(kDailyTasksFunction));
        // The start button serves as the reference even while hidden; the leave button steps in
        // only if the layout lacks it. The decoration ends up one width to its left: 300 less a
        // width of 80 gives x = 220.
        const Node* beside = icon(kStartAutoFight) ? icon(kStartAutoFight) : icon(kLeave);
        if (Node* decoration = surface_->getUECanvas(kDecoration); decoration && beside) {
            decoration->setPosition(beside->getPositionX() - decoration->getContentSize().width,
                                    beside->getPositionY());
        }
    }
    if (std::ranges::count(kMapsWithAutoFight, mapType) > 0) {
        const bool on = engine::settings::getBool(kAutoFightSetting) && isUnlocked(kAutoFightFunction);
        // Only the first case starts the hero's AI. The second changes just the buttons, so a
        // saved "on" survives while the function is still locked.
        on ? setAutoFight(true) : showAutoFight(false);
    }
    if (mapType == kMapTypeLegionRaid) {
        surface_->setEnabled(kBloodStones, false);
        refreshBloodStone(0);
    }
}

void MainUIShortcutBar::showAutoFight(bool on) {
    showIcon(kStartAutoFight, !on);
    showIcon(kStopAutoFight, on);
}

// Keeps four things in step: the buttons, the hero's AI, the saved setting and the player's
// record. Without a hero the choice is still saved, and `initFieldIcons` takes it up on the next
// map with an automatic fight.
void MainUIShortcutBar::setAutoFight(bool on) {
    showAutoFight(on);
    if (User* hero = hud::hero()) {
        on ? hero->startAI() : hero->stopAI();
    }
    engine::settings::setBool(kAutoFightSetting, on);
    engine::settings::flush();
    record().setAutoAttack(on);
}

void MainUIShortcutBar::initCornerInfo() {
    for (const int type : {7, 8, 9, 10, 14, 35, 22, 32, 34}) {
        updateCornerInfo(type, record().getCornerInfo(type));
    }
}

// `value` counts only for badges of a single kind; grouped ones are added up from the record,
// which must therefore be up to date before the call.
void MainUIShortcutBar::updateCornerInfo(int type, int value) {
    for (const Badge& badge : kBadges) {
        if (std::ranges::count(badge.kinds, type) > 0) {
            const Node* button = icon(badge.icon);
            int count = badge.kinds.size() > 1 ? hud::sumBadges(badge.kinds) : value;
            // These two show a full badge rather than a count of their own.
            if (badge.icon == kStrengthen) {
                // Kind 10 outranks kind 105: if it is above 0 the badge shows 10, and otherwise
                // the count of 105, such as 2.
                count = record().getCornerInfo(10) > 0 ? kFullBadge : record().getCornerInfo(105);
            } else if (badge.icon == kDungeons && count >= 1) {
                count = kFullBadge;
            }
            // A hidden or missing button gets a count of 0, which hides its badge too.
            hud::showBadge(*surface_, badge.canvas, badge.label, button && button->isVisible() ? count : 0);
        }
    }
}

// Gives 0 for a function without an icon here. The world boss has one only on a common map outside
// the major cities.
int MainUIShortcutBar::getMenuIndex(int function) {
    switch (function) {
        case kAutoFightFunction:
            return kStartAutoFight;
        case kDailyGiftFunction:
            return kStamina;
        case kWorldBossFunction:
            return !record().getIsMajorCity() && record().getMapType() == kMapTypeCommon ? kWorldBoss : 0;
        default:
            return findCityIcon(function) ? findCityIcon(function)->icon : 0;
    }
}

// The icon is switched first, because `updateCornerInfo` gives a badge only to a visible button. A
// function without an icon changes nothing in the badges.
void MainUIShortcutBar::showCutBar(int function, bool visible) {
    showIcon(getMenuIndex(function), visible);
    if (const CityIcon* entry = findCityIcon(function); entry && visible) {
        updateCornerInfo(entry->badge, record().getCornerInfo(entry->badge));
    }
}

// A function whose button is not found counts as visible.
bool MainUIShortcutBar::isVisibleCutBar(int function) const {
    const Node* button = icon(getMenuIndex(function));
    return !button || button->isVisible();
}

// Gives the button's origin in world coordinates, or (0, 0) without a button, which a caller
// cannot tell from a real position there.
engine::Point MainUIShortcutBar::getIconPos(int function) const {
    const Node* button = icon(getMenuIndex(function));
    return button ? button->convertToWorldSpace({}) : engine::Point();
}

void MainUIShortcutBar::refreshPhysical(int value, int max) {
    if (Node* gauge = surface_->getUEGauge(kStaminaGauge)) {
        gauge->setAnchorPoint({0, 0.5f});
    }
    surface_->setGauge(kStaminaGauge, static_cast<float>(value), static_cast<float>(max));
    surface_->setText(kStaminaText, vl::stringFormat("{0%d}/{1%d}", value, max));
}

void MainUIShortcutBar::refreshBloodStone(int count) {
    surface_->setShown(kBloodStones, true);
    surface_->setText(kBloodStoneCount, count);
    // The panel must already be shown at this point, as `keepPanelsClear` skips a hidden one.
    keepPanelsClear();
}

void MainUIShortcutBar::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (record().isStoryMode() || !name.starts_with("bt")) {
        return;
    }
    // "bt12" gives 12. A name without digits after "bt" gives 0, which matches no branch.
    const int number = std::atoi(name.c_str() + 2);
    if (const auto found = kShortcuts.find(number); found != kShortcuts.end()) {
        const Shortcut& shortcut = found->second;
        if (shortcut.clearedBadge != 0) {
            // The badge is cleared even if the unlock check below then refuses to open the screen.
            record().setCornerInfo(shortcut.clearedBadge, 0, true);
        }
        if (shortcut.unlock == 0 || UtilExt::canOpenGameUI(shortcut.unlock)) {
            shortcut.open();
        }
    } else if (number == kLeave) {
        askToLeave(record().getMapType());
    } else if (number == kLeaveGuildMap) {
        // Asks the guild map's question whatever map the record names.
        askToLeave(kMapTypeLegion);
    } else if (number == kStartAutoFight && UtilExt::canOpenGameUI(kAutoFightFunction)) {
        setAutoFight(true);
    } else if (number == kStopAutoFight) {
        setAutoFight(false);
    }
}

// Only queues the question. Nothing is sent to the server until `messageAction` receives the
// answer.
void MainUIShortcutBar::askToLeave(uint8_t mapType) {
    const auto found = kLeaveQuestions.find(mapType);
    const LeaveQuestion& question = found == kLeaveQuestions.end() ? kGoBackQuestion : found->second;
    PopUpUI::createPopUpUI(question.ok, question.cancel, question.text.text(), this)->enqueue();
}

void MainUIShortcutBar::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string answer = actionName(event);
    if (answer == kLeaveDungeon) {
        NewSendHandler::sendNetMsg(new UnderCityExitNetMsg);
        record().getTaskData()->setCreateNewDetail(true);
    } else if (answer == kLeaveDefence) {
        NewSendHandler::sendNetMsg(new LegionDefenderBattleLeaveMsg);
    } else if (answer == kLeaveGuild) {
        NewSendHandler::sendNetMsg(new LegionMapLeaveNetMsg);
    } else if (answer == kGoBack) {
        // The message is chosen when the player answers, not when the question is asked, so a
        // fight that begins in between is taken into account.
        NewSendHandler::sendNetMsg(createWayHome());
    }
}

void MainUIShortcutBar::onMainMenu(NotificationShowMainMenuUI& menu) {
    // Hides the bar as a whole and leaves each icon's own state alone, so the same icons return
    // when the menu closes.
    setVisible(!menu.getVisible());
}

void MainUIShortcutBar::onBadge(NotificationCornerInfoUpdated& badge) {
    updateCornerInfo(badge.cornerType, badge.value);
}

}  // namespace velora
