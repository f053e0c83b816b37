/*
 * Carries mount requests out and their replies back to the screens. sendHorseData() notes who
 * asked, onReceived() looks that up, puts the reply into the store and then redraws the open
 * screens that the controller names. A reply that only confirms a change leads to a second request
 * for the data, and the screens are drawn when that one is answered. The controller makes its
 * store and hub on first use and is itself held by the login.
 */
#include "Classes/mounts/HorseController.h"

#include <algorithm>

#include "Classes/app/Session.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/mounts/HorseDeblockingDetail.h"
#include "Classes/mounts/HorseDeblockingStrenghen.h"
#include "Classes/mounts/HorseDeblockingUI.h"
#include "Classes/mounts/HorseUI.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/net/NewSendHandler.h"

namespace velora {

// A reply may still be on its way when the hub goes; the handler must not deliver it to a deleted
// listener.
HorseMessage::~HorseMessage() {
    NewSendHandler::removeNetMsgListener(this);
}

void HorseMessage::sendHorseData(NormalNetMsg* message, bool wait, const engine::Node* window, NetMsgListener* waiter) {
    // Requests that are gone read as null. Dropping them here keeps those that were never taken
    // from piling up.
    std::erase_if(asked_, [](const Asked& asked) { return asked.message.get() == nullptr; });
    // Noted before the sending, so that an answer finds its entry however soon it comes. Without
    // an overlay `waited` stays false even when `wait` is set, and onReceived() then shows the
    // refusal as a warning.
    asked_.push_back({message, const_cast<engine::Node*>(window), wait && TopMessage::existing() != nullptr});
    if (waiter == nullptr) {
        NewSendHandler::sendNetMsg(message, this, wait, true, window);
        return;
    }
    // The window's question: its wait ends when the window closes. The hub still stores the reply when it comes,
    // hearing it by its id.
    NewSendHandler::addNetMsgListener(message->getResponseType(), this);
    NewSendHandler::sendNetMsg(message, waiter, wait, true, window);
}

// A reply arrives in the object that was sent, so its address tells which request it answers, even
// with two of the same type under way.
HorseMessage::Asked HorseMessage::takeAsked(const NormalNetMsg* message) {
    const auto found = std::ranges::find_if(asked_, [&](const Asked& asked) { return asked.message.get() == message; });
    if (found == asked_.end()) {
        return {};
    }
    // Copied before the erase, which makes `found` invalid.
    Asked asked = *found;
    asked_.erase(found);
    return asked;
}

void HorseMessage::onUnanswered(NormalNetMsg* request) {
    takeAsked(request);
}

bool HorseMessage::isLockAtt(int pos) const {
    return std::ranges::any_of(locks_, [pos](uint32_t lock) { return static_cast<int>(lock) == pos; });
}

void HorseMessage::onReceived(NormalNetMsg* message) {
    // Taken before the success check, so that a refused request is forgotten too.
    const Asked asked = takeAsked(message);
    if (!message->succeeded()) {
        // What the spinner covered, the overlay tells as the warning of the screen that asked; a reply that the hub
        // did not ask for is told to whoever asked it.
        if (const std::string& reason = message->getWarningText();
            asked.message.get() != nullptr && !asked.waited && !reason.empty()) {
            asked.window ? warnAbout(*asked.window, reason) : warn(reason);
        }
        return;
    }
    // The store is filled whether or not a screen is open; a closed screen reads as null here and
    // is just not redrawn.
    HorseController& controller = *HorseController::getInstance();
    HorseData& store = *controller.getHorseData();
    HorseUI* main = controller.getHorseUI();
    HorseDeblockingUI* unlocking = controller.getDeblockingUI();
    if (auto* data = message->as<HorseDataNetMsg>()) {
        store.initData(data->getHorseData());
        if (main) {
            main->initUiData(data->getIsNeedPlaySound());
        }
        if (unlocking) {
            unlocking->initUiData(data->getIsNeedPlaySound());
        }
    } else if (message->as<HorseChangeSkinNetMsg>() || message->as<HorseChangeNetMsg>()) {
        // The sound flag set on the request is read from the same object when its reply comes, and
        // so reaches initUiData() of the open screen.
        auto* again = new HorseDataNetMsg;
        again->setIsNeedPlaySound(true);
        sendHorseData(again, true, asked.window);
    } else if (auto* trained = message->as<HorseTrainedUiNetMsg>()) {
        store.setTraUiData(trained->getHorseTrainedAtt());
        if (main) {
            main->updateTrainedUI(false);
        }
    } else if (message->as<HorseTrainedNetMsg>()) {
        // The new values must be in the store before the main screen redraws.
        setTraUpdateAtt(message);
        if (main) {
            main->updateUiData();
            main->updateTrainedUI(true);
        }
    } else if (auto* overview = message->as<HorseDeblockingHandleNetMsg>()) {
        store.setHorseDeblocking(overview->getHorseDeblocking());
        if (unlocking) {
            unlocking->initHorseDeblockingInfo();
        }
    } else if (auto* detail = message->as<HorseDeblockingDetailHandleNetMsg>()) {
        store.setHorseDeblockingDetail(detail->getHorseDeblockingDetail());
        if (HorseDeblockingDetail* screen = controller.getHorseDeblockingDetail()) {
            screen->updateUI();
        }
    } else if (message->as<HorseDeblockingReqHandleNetMsg>()) {
        // The confirmation brings no detail that is stored here. The reply to this second request
        // does, and redraws the detail screen; a warning still goes to the window that asked
        // first.
        sendHorseData(new HorseDeblockingDetailHandleNetMsg, true, asked.window);
    } else if (auto* reroll = message->as<HorseXiLianUIHandleNetMsg>()) {
        store.setHorseXiLianInfo(reroll->getHorseXiLianInfo());
        if (HorseDeblockingStrenghen* window = controller.getHorseDeblockingStrenghen()) {
            window->updateUI();
        }
    } else if (message->as<HorseXiLianReqHandleNetMsg>()) {
        sendHorseData(new HorseXiLianUIHandleNetMsg, true, asked.window);
    }
}

// The changes are made on a copy of the whole record, and only initData() at the end writes them
// back. That is why the early return for a reply without rows leaves even the new power and metal
// counts unstored.
void HorseMessage::setTraUpdateAtt(NormalNetMsg* message) {
    const auto* reply = message->as<HorseTrainedNetMsg>();
    if (!reply) {
        return;
    }
    HorseData& store = *HorseController::getInstance()->getHorseData();
    _HORSE_DATA data = store.getAllData();
    data.power = reply->getHorsePower();
    _HORSE_TRA_ATT& trained = data.traAtt;
    trained.canUseCommon = reply->getCanUseCommon();
    trained.canUseHigh = reply->getCanUseHigh();
    trained.highNeedDiamond = reply->getHighNeedDiamond();
    trained.isMaxQuality = reply->getIsMaxQuality();
    trained.commonMetalCount = reply->getCommonMetalCount();
    trained.highMetalCount = reply->getHighMetalCount();
    data.secondAtts = reply->getAttVec();
    if (reply->getAttId().empty() || reply->getUpdataVal().empty()) {
        return;
    }
    trained.newValues.clear();
    trained.critFlags.clear();
    const auto& ids = reply->getAttId();
    const auto& values = reply->getUpdataVal();
    const auto& critical = reply->getAttIsCrib();
    // Keeps the rows whose id is among the trained ones, in the order of the reply. Ids 3, 7, 9
    // with values 10, 20, 30 and flags 0, 1, 0 give, for trained ids 7 and 3, the values 10, 20
    // and the flags 0, 1. The two lists grow together, so one index fits both; a row without a
    // value or a flag is left out.
    for (size_t row = 0; row < ids.size(); ++row) {
        for (const uint32_t id : trained.attIds) {
            if (id == ids[row] && row < values.size() && row < critical.size()) {
                trained.newValues.push_back(values[row]);
                trained.critFlags.push_back(critical[row]);
            }
        }
    }
    store.initData(data);
}

HorseController* HorseController::getInstance() {
    // Held by the login, so that a logout ends it with its hub even when the mount menu never closed.
    return LoginSession::hold<HorseController>(LoginStore::mounts, [] { return new HorseController; });
}

bool HorseController::hasInstance() {
    return LoginSession::existing<HorseController>(LoginStore::mounts) != nullptr;
}

// An instance that the login no longer holds deletes itself. The pointer is dead after either
// branch.
void HorseController::release() {
    // The one place that ends the instance; the mount menu calls it on closing.
    if (LoginSession::existing<HorseController>(LoginStore::mounts) == this) {
        LoginSession::drop(LoginStore::mounts);
    } else {
        delete this;
    }
}

// Defined here because the header only declares HorseData, and a unique_ptr needs the full type to
// delete it.
HorseController::~HorseController() = default;

HorseData* HorseController::getHorseData() {
    if (!data_) {
        data_ = std::make_unique<HorseData>();
    }
    return data_.get();
}

HorseMessage* HorseController::getHorseMsg() {
    if (!hub_) {
        hub_ = std::make_unique<HorseMessage>();
    }
    return hub_.get();
}

// Clearing the other pointer does not close that screen; it only stops replies from being drawn
// there.
HorseUI* HorseController::createHorseUI() {
    unlocking_ = nullptr;
    if (!main_) {
        main_ = HorseUI::create();
    }
    return main_;
}

HorseDeblockingUI* HorseController::createHorseDeblockingUI() {
    main_ = nullptr;
    if (!unlocking_) {
        unlocking_ = HorseDeblockingUI::create();
    }
    return unlocking_;
}

HorseDeblockingDetail* HorseController::createHorseDeblockingDetail(int position) {
    if (!detail_) {
        detail_ = HorseDeblockingDetail::create(position);
    }
    return detail_;
}

HorseDeblockingStrenghen* HorseController::createHorseDeblockingStrenghen() {
    if (!reroll_) {
        reroll_ = HorseDeblockingStrenghen::create();
    }
    return reroll_;
}

// Asks the main screen directly, so that no controller is made just for the question.
uint32_t HorseController::selectedSkinId() {
    const HorseUI* main = HorseUI::getInstance();
    return main ? main->getHorseSkinId() : 0;
}

}  // namespace velora
