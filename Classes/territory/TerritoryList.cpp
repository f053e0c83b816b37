/*
 * Shows the manor's buildings in a scrolling list, counts down their upgrades and sends the
 * player's orders to the manor's message hub. Creating the window asks for the list; the data must
 * then be stored with setListData before createList builds the rows, or updateList resizes them.
 * Rows are drawn from buildings_ by position, and touches find their building the same way,
 * through the tag. Once a second update lowers the remaining times, and asks for a new list when
 * one runs out. Orders that need a confirmation come back through messageAction.
 */
#include "Classes/territory/TerritoryList.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "Classes/territory/TerritoryProfitUI.h"
#include "Classes/territory/TerritoryUI.h"
#include "Classes/territory/records/TerritoryMessages.h"
#include "ui/Layout.h"
#include "ui/controls/UIComponent.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using Building = _TERRITORY_LIST;
using vl::Color;

constexpr const char* kLayout = "lingdi/ui_ld1.gui.xml";
constexpr const char* kPane = "xkk";
constexpr const char* kRow = "1";
constexpr const char* kIcon = "xk";
constexpr const char* kFinishPanel = "an";
constexpr const char* kFinishButton = "fh1";
constexpr const char* kUpgradePanel = "an2";
constexpr const char* kUpgradeButton = "fh2";
constexpr const char* kOpenButton = "vip1";
constexpr const char* kHintButton = "tssk";
constexpr const char* kFinishAction = "fastComplete";
constexpr float kTopMargin = 5;

constexpr MarkupTextId kFinishQuestion{TextTable::Territory, 74};
constexpr TextId kHint = territoryText(1010);
/// Plus the building's type.
constexpr TextId kNames = territoryText(1010);
constexpr TextId kNeedsLevel = territoryText(1039);
constexpr TextId kUpgradeTakes = territoryText(1040);
constexpr TextId kLevelWord = territoryText(1041);
constexpr TextId kAtHighestLevel = territoryText(1042);
constexpr TextId kNotOpen = territoryText(1053);
constexpr TextId kNothingToPreview = territoryText(1301);

bool isOpen(const Building& building) {
    return building.isOpen == 1;
}

bool isLevelReached(const Building& building) {
    // Before the hero object exists, the level in the account's data is used.
    const User* hero = User::getInstance();
    return building.needLevel <= (hero ? hero->getLevel() : MainController::userData->getLevel());
}

std::string duration(uint32_t seconds) {
    // The time is unsigned, so a value too large for an int is capped rather than turned negative.
    return UtilExt::secondToString(vl::clampTo<int>(seconds), kTimeUnitSecond, kTimeLanguageChinese, kTimeUnitDay);
}

/// `window` is the manor's screen that asks.
template <class Message, class... Args>
void sendThroughHub(const engine::Node* window, Args... args) {
    // The message is created only once the manor is found, so without a manor nothing is made or
    // sent.
    if (TerritoryUI* manor = TerritoryUI::getInstance()) {
        manor->getTerrMsg()->sendMessage(new Message(args...), window);
    }
}

}  // namespace

TerritoryList::TerritoryList() = default;

TerritoryList::~TerritoryList() = default;

TerritoryList* TerritoryList::create() {
    auto* list = engine::create<TerritoryList>();
    // Without the manor's screen no list is requested. The window is still returned, but stays
    // hidden, since only drawing a row shows it.
    if (TerritoryUI* manor = TerritoryUI::getInstance(); list && manor) {
        manor->getTerrMsg()->sendMessage(new TerritoryListNetMsg, list, list);
        manor->setTerrList(list);
    }
    return list;
}

void TerritoryList::sendRequest() {
    if (TerritoryUI* manor = TerritoryUI::getInstance()) {
        // Being static, this has no window of its own and names the list registered by create as
        // the one that asks.
        sendThroughHub<TerritoryListNetMsg>(manor->getTerrList());
    }
}

bool TerritoryList::init() {
    if (!openAtTouch(kLayout)) {
        return false;
    }
    // A change of VIP level makes onReceived ask for the list again.
    NewSendHandler::listenTo<VipLvChangeNotify>(this);
    drawPurse();
    setVisible(false);
    return true;
}

void TerritoryList::drawPurse() const {
    setText("sz", Money{MainController::userData->getMoney()});
    setText("sz1", Money{MainController::userData->getDiamond()});
}

void TerritoryList::setListData(const std::vector<Building>& buildings) {
    buildings_ = buildings;
    // True if any building has upgrade time left. This is worked out only when a list is stored,
    // so a countdown that ends in update doesn't clear it; the list requested at that moment does.
    anyUpgrading_ = std::ranges::any_of(buildings, &Building::upgradeSeconds);
}

engine::Node* TerritoryList::rowAt(int position) const {
    return rows_ ? rows_->rowAt(position) : nullptr;
}

const Building* TerritoryList::buildingAt(int position) const {
    // Gives null for any tag that is no position, such as the template's -1, so callers can pass a
    // touched component's tag unchecked.
    return position >= 0 && position < std::ssize(buildings_) ? &buildings_[position] : nullptr;
}

void TerritoryList::createList() {
    vl::UIScrollView* view = scrollView(kPane);
    // With no buildings, neither rows nor the timer are set up, and the window remains hidden.
    if (buildings_.empty() || !view) {
        return;
    }
    if (!rows_) {
        engine::Node* first = getUENode(kRow);
        const ui::Descendants pattern(first);
        // A row shown for another building starts from the template's panels, as a new copy would.
        for (const char* name : {kUpgradePanel, kFinishPanel, kHintButton}) {
            const engine::Node* panel = pattern.getUENode(name);
            templateShows_[name] = panel && panel->isVisible();
        }
        rows_ = std::make_unique<ui::RecycledRows>(
            view, engine::Point(first ? first->getPositionX() : 0, kTopMargin),
            [this](int tag) -> engine::Node* {
                engine::Node* row = copyTemplate(kRow, tag);
                if (row) {
                    const ui::Descendants parts(row);
                    if (auto* icon = parts.getUENode(kIcon)) {
                        icon->setEnable(true);
                    }
                    parts.setEnabled(kFinishPanel, false);
                }
                return row;
            },
            [this](engine::Node& row, int position) {
                // The position is looked up at the time of drawing, so the row shows the data
                // stored last, not that of the time the callback was made.
                if (const Building* building = buildingAt(position)) {
                    const ui::Descendants parts(&row);
                    // This has to come before drawRow, which doesn't set every panel in every
                    // case. A building at its highest level, for example, leaves the hint button
                    // alone, and a reused row would otherwise keep the hint of the building before
                    // it.
                    for (const auto& [name, shown] : templateShows_) {
                        parts.setShown(name, shown);
                    }
                    drawRow(parts, *building);
                }
            });
    }
    setShown(kRow, false);
    if (engine::Node* pattern = getUENode(kRow)) {
        pattern->setTag(-1);  // rows are found by their tags
    }
    rows_->setCount(static_cast<int>(buildings_.size()));
    // The interval of one second matches update, which takes one from each remaining time per
    // call.
    schedule(&TerritoryList::update, 1);
}

void TerritoryList::updateList() {
    // A later list may be longer or shorter than the first.
    if (rows_ && !buildings_.empty()) {
        rows_->setCount(static_cast<int>(buildings_.size()));
    }
}

void TerritoryList::drawRow(const ui::NamedComponents& row, const Building& building) {
    // Drawing any row shows the window that init has hidden.
    setVisible(true);
    if (isOpen(building)) {
        row.setText("t1", (kNames + building.type).format(kLevelWord.text(), building.level), vl::COLOR_WHITE);
    }
    // The name of a building that isn't open is written by drawStateText, in red.
    drawUpgradeControls(row, building);
    drawStateText(row, building);
    if (auto* icon = row.getUENode(kIcon)) {
        // A reused row still holds the picture of its last building, and a new one would be added
        // on top of it.
        icon->removeAllChildren();
    }
    addPicture(row, kIcon, vl::stringFormat("ui_edit/res/big_picture/ld/ld_icon_{0%d}.png", building.type));
}

void TerritoryList::drawUpgradeControls(const ui::NamedComponents& row, const Building& building) const {
    const auto showPanels = [&](bool upgrade, bool finish) {
        row.setShown(kUpgradePanel, upgrade);
        row.setShown(kFinishPanel, finish);
    };
    row.setShown("an3", false);
    row.setShown(kOpenButton, false);
    // The highest level is tested first, so it hides both panels whatever the other fields say.
    if (building.isMax) {
        showPanels(false, false);
    } else if (!isOpen(building)) {
        row.setShown(kHintButton, true);
        // These two types hide both panels while closed; for other types the panels stay as the
        // template has them.
        if (building.type == kTerritoryFishing || building.type == kTerritoryMine) {
            showPanels(false, false);
        }
    } else if (building.upgradeSeconds != 0) {
        row.setShown(kHintButton, false);
        showPanels(false, true);
        row.setText("hfs", Money{building.fastCost});
        row.setText("t2", duration(building.upgradeSeconds));
    } else {
        const bool reached = isLevelReached(building);
        row.setShown(kHintButton, !reached);
        // One running upgrade hides the upgrade panel of every other building. If the first has
        // 120 seconds left, the second shows neither panel even when its level is reached.
        showPanels(reached && !anyUpgrading_, false);
        if (reached) {
            row.setText("hfs2", Money{building.upgradeCost});
        }
    }
}

void TerritoryList::drawStateText(const ui::NamedComponents& row, const Building& building) {
    row.setShown("suo", !isOpen(building) && !building.isMax);
    // Without the name label the rest of the text is skipped; the lock above is set all the same.
    if (!row.getUENode("t1")) {
        return;
    }
    const Color colour = isOpen(building) ? vl::COLOR_WHITE : UtilExt::kTextRed;
    row.setText("lv2", building.level, colour);
    row.setTextColor("lv1", colour);

    // The countdown and the state text share the space: t2 and t3 show during an upgrade, t4 at
    // other times.
    const bool showsCountdown = !building.isMax && building.upgradeSeconds != 0;
    row.setShown("t2", showsCountdown);
    row.setShown("t3", showsCountdown);
    row.setShown("t4", !showsCountdown);
    row.setShown("mk3", false);
    if (!isOpen(building)) {
        row.setText("t1", kNotOpen.format((kNames + building.type).text()), UtilExt::kTextRed);
        // A closed building names the level that opens it, while an open one names the level its
        // next upgrade needs.
        row.setText("t4", kNeedsLevel.format(building.openLevel), UtilExt::kTextRed);
    } else if (building.isMax) {
        row.setText("t4", kAtHighestLevel.text(), vl::COLOR_WHITE);
    } else if (isLevelReached(building)) {
        row.setText("t4", kUpgradeTakes.format(duration(building.upgradeDuration)), vl::COLOR_WHITE);
    } else {
        row.setText("t4", kNeedsLevel.format(building.needLevel), UtilExt::kTextRed);
    }
}

void TerritoryList::update(float) {
    // Each record ticks, in view or not, and is drawn in its own row while that is shown.
    for (int position = 0; position < std::ssize(buildings_); ++position) {
        Building& building = buildings_[position];
        if (building.upgradeSeconds == 0) {
            continue;
        }
        if (engine::Node* row = rowAt(position)) {
            // The row is drawn before the time is lowered. A building with 2 seconds left shows 2,
            // then 1 on the next tick, and at that tick reaches 0 and asks for the list. From then
            // on it is skipped until new data comes.
            drawUpgradeControls(ui::Descendants(row), building);
            drawStateText(ui::Descendants(row), building);
        }
        if (--building.upgradeSeconds == 0) {
            sendRequest();
        }
    }
    // Money and diamonds are read again on each tick, so a change made elsewhere shows within
    // about a second.
    drawPurse();
}

void TerritoryList::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    // Every component of a row carries its position.
    const int position = touched->getTag();
    const Building* building = buildingAt(position);
    // Closing and the hint need no building, so they are handled before the check that ends the
    // touch for a tag without one.
    if (name == "close") {
        setClosed();
    } else if (name == kHintButton) {
        warn(kHint);
    } else if (!building) {
        return;
    } else if (name == kFinishButton) {
        offerToFinish(position);
    } else if (name == kUpgradeButton) {
        sendThroughHub<TerritoryUpNetMsg>(this, building->type, TerritoryUpNetMsg::kUpgrade);
    } else if (name == kOpenButton) {
        sendThroughHub<TerritoryOpenNetMsg>(this, building->type, 0);
    } else if (name == kIcon) {
        previewProfit(*building);
    }
}

void TerritoryList::offerToFinish(int position) {
    // The confirmation's answer doesn't carry the building, so its position is kept here for
    // finishChosenUpgrade.
    chosenPosition_ = position;
    const uint32_t fee = buildings_[position].fastCost;
    // With 30 diamonds and a fee of 50 the request goes out without a question; with 80 the player
    // is asked first.
    if (static_cast<uint32_t>(MainController::userData->getDiamond()) < fee) {
        // The server's answer tells the player what is missing.
        finishChosenUpgrade();
    } else {
        confirm(kFinishQuestion.format(UtilExt::getDiamondIconForText(), Money{fee}).text(), kFinishAction, "cancel");
    }
}

void TerritoryList::finishChosenUpgrade() {
    // Looked up again because the list may have been replaced while the question was open. If it
    // no longer has this position, nothing is sent.
    if (const Building* building = buildingAt(chosenPosition_)) {
        sendThroughHub<TerritoryUpNetMsg>(this, building->type, TerritoryUpNetMsg::kFinishNow);
    }
}

void TerritoryList::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kFinishAction) {
        finishChosenUpgrade();
    } else if (actionName(event) == "open") {
        // Here the building's type travels in the action's tag, not in chosenPosition_.
        sendThroughHub<TerritoryOpenNetMsg>(this, static_cast<uint8_t>(event->action->getTag()), 0);
    }
}

void TerritoryList::previewProfit(const Building& building) {
    if (building.isMax) {
        warn(kNothingToPreview);
    } else {
        // The reply arrives in onReceived, which opens the pop-up; nothing is shown until then.
        request(new NetMsgTEChildUIProfit(building.type, building.level));
    }
}

void TerritoryList::onReceived(NormalNetMsg* message) {
    if (!message) {
        return;
    }
    if (message->as<VipLvChangeNotify>()) {
        // The message's contents aren't used; it only tells that the list may be out of date.
        sendRequest();
    } else if (const auto* profit = message->as<NetMsgTEChildUIProfit>(); profit && profit->succeeded()) {
        showProfit(*profit);
    }
}

void TerritoryList::showProfit(const NetMsgTEChildUIProfit& profit) {
    // The two pop-ups are of different types, so a generic lambda serves both. Each is filled
    // before it is shown, and one that couldn't be created is skipped.
    const auto show = [&](auto* popUp) {
        if (popUp) {
            popUp->refreshContent(&profit);
            showChild(popUp);
        }
    };
    profit.type == kTerritoryExploration ? show(ExplorationProfitUI::create()) : show(TerritoryProfitUI::create());
}

engine::Node* TerritoryList::getPlayerHelpNode(const std::string& name) {
    int position = 0;
    // The name is a position counted from 0, so "2" means the third building. If it isn't a
    // number, or that row is out of view, there is no row to search and the result is null.
    const ui::Descendants row(vl::stringToInt(name, position) ? rowAt(position) : nullptr);
    for (const char* button : {kUpgradeButton, kFinishButton}) {
        if (auto* found = row.getUENode(button); found && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace velora
