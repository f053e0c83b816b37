/*
 * Collects an escort and a helping friend for one trade task and sends the request that starts the
 * caravan. Once the window has appeared, the guided flag opens the mercenary picker, and a choice
 * there opens the friend picker; each reports back through its listener method, which stores an id
 * and redraws its label. Outside that sequence the same pickers open by touch, one at a time. When
 * the server accepts the request, the trade page is asked to load its data again and the window
 * closes.
 */
#include "Classes/quests/trade/TradeTransportDetailUI.h"

#include <utility>

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/pickers/FeaturePickers.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/quests/records/TradeMessages.h"
#include "Classes/quests/trade/TradeMainUI.h"
#include "Classes/social/friends/SelectFriend.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr const char* kLayout = "paoshang/ui_paoshang1.gui.xml";
constexpr Sound kCaravanLeaves{37};

constexpr TextId kErrand{TextTable::Trade, 11};
constexpr TextId kNoFriend{TextTable::Trade, 14};
constexpr TextId kNoMercenary{TextTable::Trade, 17};
constexpr TextId kEscortNeeded{TextTable::Trade, 18};

}  // namespace

std::string TradeTransportDetailUI::travelTimeOf(const TradeTaskData& task) {
    return UtilExt::secondToString(vl::clampTo<int>(task.getTradeTime()), kTimeUnitHour, kTimeLanguageChinese,
                                   kTimeUnitHour);
}

bool TradeTransportDetailUI::createUI(const TradeTaskData& task, engine::Point origin) {
    if (!loadLayout(kLayout)) {
        return false;
    }
    growFrom(origin);
    taskId_ = task.getTaskId();
    setText("tx1", task.getTitleName());
    setText("hsts", kErrand.format(task.getTitleName()));
    setText("yshs1", travelTimeOf(task));
    setText("wcbc", Money{task.getAwardMoney()});
    // Both ids are still 0 here, so the two labels show their "none" texts whatever name is
    // passed.
    updateFriendHelpButton("");
    updateMercenaryHelpButton("");
    return true;
}

void TradeTransportDetailUI::updateFriendHelpButton(const std::string& name) const {
    setText("swxz", friendId_ == 0 ? kNoFriend.text() : name);
}

void TradeTransportDetailUI::updateMercenaryHelpButton(const std::string& name) const {
    setText("ybnc", mercenaryId_ == 0 ? kNoMercenary.text() : name);
}

void TradeTransportDetailUI::pickMercenary() {
    addComponent(TradeSelectMercenaryUI::createTradeSelectMercenaryUI(this));
}

void TradeTransportDetailUI::pickFriend() {
    addComponent(TradeSelectFriendUI::createTradeSelectFriendUI(this));
}

void TradeTransportDetailUI::appearDone(UIAppear*) {
    if (guided_) {
        pickMercenary();
    }
}

void TradeTransportDetailUI::mercenarySelected(MercenaryData* chosen) {
    // The flag is spent by the first answer, so a mercenary changed later by touch does not bring
    // up the friend picker again.
    const bool wasGuided = std::exchange(guided_, false);
    if (!chosen) {
        updateMercenaryHelpButton("");
        // An answer without a mercenary gives up the whole errand, even if one had been chosen
        // before.
        setClosed();
        return;
    }
    mercenaryId_ = chosen->getBaseInfo()->getUId();
    updateMercenaryHelpButton(chosen->getBaseInfo()->getName());
    if (wasGuided) {
        pickFriend();
    }
}

void TradeTransportDetailUI::friendSelected(SelectFriendData* chosen) {
    friendId_ = chosen ? static_cast<int32_t>(chosen->getId()) : 0;
    updateFriendHelpButton(chosen ? chosen->getName() : "");
    // Declining a friend leads back to the mercenary picker. With the flag set again, a choice
    // there goes on to the friend picker once more.
    if (!chosen) {
        pickMercenary();
        guided_ = true;
    }
}

void TradeTransportDetailUI::childRemoved(ui::VLFormBase* child) {
    MenuController::childRemoved(child);
    // A mercenary picker that goes while the id is still 0 was left without a choice, which ends
    // the guidance. After a choice the id is already set, and the flag is left as
    // mercenarySelected or friendSelected put it.
    if (mercenaryId_ == 0 && dynamic_cast<SelectMercenary*>(child)) {
        guided_ = false;
    }
}

void TradeTransportDetailUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == "titleshow") {
        pickMercenary();
    } else if (name == "titleshow1") {
        pickFriend();
    } else if (name == "titleshow2") {
        start();
    }
}

void TradeTransportDetailUI::start() {
    if (mercenaryId_ == 0) {
        warn(kEscortNeeded);
    } else {
        // Only the escort is required: a friend id of 0 goes out as it is.
        request(new TradeTaskNetMsg(taskId_, mercenaryId_, friendId_));
    }
}

void TradeTransportDetailUI::onReceived(NormalNetMsg* message) {
    // A refusal leaves the window open with its choices, ready to be sent again.
    if (message->as<TradeTaskNetMsg>() && message->succeeded()) {
        playSound(kCaravanLeaves);
        // Comes before closing, because the page is reached through this window's parent.
        updateTaskList();
        setClosed();
    }
}

void TradeTransportDetailUI::updateTaskList() const {
    if (auto* page = dynamic_cast<TradeMainUI*>(getParent())) {
        page->netGetData();
    }
}

}  // namespace velora
